#include "scenes/FrontendData.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/engine/World.h"
#include "scenes/ChapterData.h"

namespace scenes {
namespace {

using json = nlohmann::json;

// Reads one document, keeping the first problem with the path of its field.
class Reader {
 public:
  explicit Reader(std::string file) : file_(std::move(file)) {}
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  void fail(const std::string& path, const std::string& problem) {
    if (error_.empty()) error_ = file_ + ": " + path + ": " + problem;
  }

  const json* member(const json& obj, const std::string& path, const char* key) {
    if (!ok()) return nullptr;
    if (!obj.is_object()) {
      fail(path, "must be an object");
      return nullptr;
    }
    auto it = obj.find(key);
    if (it == obj.end()) {
      fail(join(path, key), "is missing");
      return nullptr;
    }
    return &*it;
  }
  std::string text(const json& obj, const std::string& path, const char* key, bool allowEmpty = false) {
    const json* v = member(obj, path, key);
    if (!v) return {};
    if (!v->is_string()) {
      fail(join(path, key), "must be a text");
      return {};
    }
    std::string s = v->get<std::string>();
    if (!allowEmpty && s.empty()) fail(join(path, key), "must not be empty");
    return s;
  }
  int integer(const json& obj, const std::string& path, const char* key, long long lo, long long hi) {
    const json* v = member(obj, path, key);
    if (!v) return 0;
    if (!v->is_number_integer()) {
      fail(join(path, key), "must be a whole number");
      return 0;
    }
    long long n = v->get<long long>();
    if (n < lo || n > hi) fail(join(path, key), "must be from " + std::to_string(lo) + " to " + std::to_string(hi) + " (is " + std::to_string(n) + ")");
    return int(n);
  }
  const json* array(const json& obj, const std::string& path, const char* key) {
    const json* v = member(obj, path, key);
    if (v && !v->is_array()) {
      fail(join(path, key), "must be a list");
      return nullptr;
    }
    return v;
  }
  std::vector<std::string> texts(const json& obj, const std::string& path, const char* key, bool allowEmptyEntries) {
    std::vector<std::string> out;
    const json* a = array(obj, path, key);
    if (!a) return out;
    for (std::size_t i = 0; i < a->size() && ok(); ++i) {
      const json& e = (*a)[i];
      std::string p = join(path, key) + "[" + std::to_string(i) + "]";
      if (!e.is_string()) fail(p, "must be a text");
      else if (!allowEmptyEntries && e.get<std::string>().empty()) fail(p, "must not be empty");
      else out.push_back(e.get<std::string>());
    }
    return out;
  }
  static std::string join(const std::string& path, const char* key) { return path.empty() ? key : path + "." + key; }

 private:
  std::string file_;
  std::string error_;
};

bool isWebAddress(const std::string& s) { return s.rfind("https://", 0) == 0 || s.rfind("http://", 0) == 0; }

}  // namespace

const std::string& FrontendData::text(const std::string& widget) const {
  auto it = texts.find(widget);
  return it == texts.end() ? widget : it->second;
}

std::string FrontendData::pathFor() { return ChapterData::dataDir() + "/frontend.json"; }

bool FrontendData::load(const std::string& path, FrontendData& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  json doc = json::parse(ss.str(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = path + ": not a JSON object";
    return false;
  }
  Reader r(path);
  FrontendData d;
  if (const json* splash = r.member(doc, "", "splash")) d.splashSprite = r.text(*splash, "splash", "sprite");
  if (const json* loading = r.member(doc, "", "loading")) {
    d.loadingBackgrounds = r.texts(*loading, "loading", "backgrounds", false);
    d.tips = r.texts(*loading, "loading", "tips", true);
  }
  if (const json* links = r.member(doc, "", "links")) {
    d.privacyLink = r.text(*links, "links", "privacy");
    if (r.ok() && !isWebAddress(d.privacyLink)) r.fail("links.privacy", "must be an http or https address");
    d.moreGamesLink = r.text(*links, "links", "moreGames");
    if (r.ok() && !isWebAddress(d.moreGamesLink)) r.fail("links.moreGames", "must be an http or https address");
    d.storeHost = r.text(*links, "links", "storeHost", true);
    if (r.ok() && d.storeHost.find_first_of("/:?#@ ") != std::string::npos)
      r.fail("links.storeHost", "must be a host name only (no scheme, path or port)");
  }
  std::vector<std::string> quality = r.texts(doc, "", "qualityLabels", false);
  if (r.ok() && quality.size() != 3) r.fail("qualityLabels", "must hold three texts (low, medium, high)");
  for (std::size_t i = 0; i < 3 && i < quality.size(); ++i) d.qualityLabels[i] = quality[i];
  if (const json* texts = r.member(doc, "", "texts")) {
    if (!texts->is_object()) r.fail("texts", "must be an object");
    else
      for (auto it = texts->begin(); it != texts->end() && r.ok(); ++it) d.texts[it.key()] = r.text(*texts, "texts", it.key().c_str(), true);
  }
  if (const json* profile = r.member(doc, "", "profile")) d.playerNameLimit = r.integer(*profile, "profile", "nameLimit", 1, 64);
  if (const json* ranking = r.member(doc, "", "ranking")) {
    if (const json* rivals = r.array(*ranking, "ranking", "rivals")) {
      for (std::size_t i = 0; i < rivals->size() && r.ok(); ++i) {
        std::string p = "ranking.rivals[" + std::to_string(i) + "]";
        Rival rv;
        rv.name = r.text((*rivals)[i], p, "name");
        rv.icon = r.text((*rivals)[i], p, "icon");
        rv.rank = r.text((*rivals)[i], p, "rank");
        d.rivals.push_back(rv);
      }
      if (r.ok() && d.rivals.empty()) r.fail("ranking.rivals", "must hold at least one rival");
    }
    d.rivalNames = r.texts(*ranking, "ranking", "playerNames", false);
  }
  if (const json* days = r.array(doc, "", "dailyRewards")) {
    if (r.ok() && days->size() != std::size_t(kDays)) r.fail("dailyRewards", "must hold seven days (holds " + std::to_string(days->size()) + ")");
    for (std::size_t i = 0; i < days->size() && r.ok(); ++i) {
      std::string p = "dailyRewards[" + std::to_string(i) + "]";
      kits::DayReward day;
      day.key = r.text((*days)[i], p, "key", true);
      day.amount = r.integer((*days)[i], p, "amount", 0, 2147483647LL);
      day.label = r.text((*days)[i], p, "label", true);
      d.dailyRewards.push_back(day);
    }
  }
  if (!r.ok()) {
    error = r.error();
    return false;
  }
  out = std::move(d);
  return true;
}

bool FrontendData::loadShipped(engine::World& w, FrontendData& out) {
  std::string error;
  if (load(pathFor(), out, error)) return true;
  w.log().error(error);
  return false;
}

}  // namespace scenes
