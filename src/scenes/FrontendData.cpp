/*
 * Turns the front end's JSON document into one FrontendData value and answers label look-ups from
 * it. loadShipped() picks the path and logs a failure, load() reads the text and asks the
 * parsed-file cache, and loadUncached() does the field-by-field work. The caller's object is
 * replaced as a whole after a sound read and left alone otherwise. checkDailyRewards() compares
 * the result with the economy, so it needs both loaded first.
 */
#include "scenes/FrontendData.h"

#include "platform/engine/ParsedFileCache.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/engine/World.h"
#include "scenes/ChapterData.h"
#include "platform/engine/DataReader.h"

namespace scenes {
namespace {

using json = nlohmann::json;

// Looks at the lower-case scheme alone; what follows it is not checked.
bool isWebAddress(std::string_view s) { return s.starts_with("https://") || s.starts_with("http://"); }

}  // namespace

// The reference is to the stored text or, for an unknown widget, to the argument itself, so it
// must not outlive a temporary passed in.
const std::string& FrontendData::text(const std::string& widget) const {
  auto it = texts.find(widget);
  return it == texts.end() ? widget : it->second;
}

// With the label "{amount} Cash" and an amount of 500 the result is "500 Cash".
std::string FrontendData::dailyRewardLabel(const game::Economy::DayReward& day) const {
  auto it = dailyRewardLabels.find(day.key);
  return it == dailyRewardLabels.end() ? std::string() : game::Economy::withAmount(it->second, day.amount);
}

std::string FrontendData::checkDailyRewards(const game::Economy& economy) const {
  for (std::size_t i = 0; i < economy.dailyRewards.size(); ++i) {
    const std::string& key = economy.dailyRewards[i].key;
    // A day with an empty key needs no label and is passed over. The index in the message counts
    // from 0, so the third day is dailyRewards[2].
    if (!key.empty() && !dailyRewardLabels.count(key))
      return pathFor() + ": dailyRewardLabels." + key + ": is missing (" + game::Economy::defaultPath() + " dailyRewards[" +
             std::to_string(i) + "] pays it)";
  }
  return {};
}

std::string FrontendData::pathFor() { return ChapterData::dataDir() + "/frontend.json"; }

namespace {
bool loadUncached(const std::string& path, FrontendData& out, std::string& error) {
  std::string raw;
  if (!engine::DataReader::readFile(path, raw, error)) return false;
  std::optional<json> parsed = engine::DataReader::parseObject(raw, path, error, "not a JSON object", "not a JSON object");
  if (!parsed) return false;
  const json& doc = *parsed;
  // This file was always read with the object checked before its key and the text problems
  // worded apart.
  engine::DataReader r(path, {.objectBeforeKey = true, .textApart = true});
  // Filled field by field and moved to out at the end, so a problem halfway leaves no mixture of
  // old and new values.
  FrontendData d;
  if (const json* splash = r.member(doc, "", "splash")) d.splashSprite = r.text(*splash, "splash", "sprite");
  if (const json* loading = r.member(doc, "", "loading")) {
    d.loadingBackgrounds = r.texts(*loading, "loading", "backgrounds", false);
    d.tips = r.texts(*loading, "loading", "tips", true);
  }
  if (const json* links = r.member(doc, "", "links")) {
    d.privacyLink = r.textThat(*links, "links", "privacy", isWebAddress, "must be an http or https address");
    d.moreGamesLink = r.textThat(*links, "links", "moreGames", isWebAddress, "must be an http or https address");
    d.storeHost = r.text(*links, "links", "storeHost", true);
    // A slash would start a path and a colon a port or scheme; a single such character, or a
    // space, refuses the text.
    if (r.ok() && d.storeHost.find_first_of("/:?#@ ") != std::string::npos)
      r.fail("links.storeHost", "must be a host name only (no scheme, path or port)");
  }
  std::vector<std::string> quality = r.texts(doc, "", "qualityLabels", false);
  if (r.ok() && quality.size() != 3) r.fail("qualityLabels", "must hold three texts (low, medium, high)");
  // Both bounds matter: after a failed size check the list may be shorter or longer than the three
  // slots.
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
        FrontendData::Rival rv;
        rv.name = r.text((*rivals)[i], p, "name");
        rv.icon = r.text((*rivals)[i], p, "icon");
        rv.rank = r.text((*rivals)[i], p, "rank");
        d.rivals.push_back(rv);
      }
      // An empty list skips the loop above without an error, so it is refused here.
      if (r.ok() && d.rivals.empty()) r.fail("ranking.rivals", "must hold at least one rival");
    }
    d.rivalNames = r.texts(*ranking, "ranking", "playerNames", false);
  }
  if (const json* labels = r.object(doc, "", "dailyRewardLabels"))
    for (auto it = labels->begin(); it != labels->end() && r.ok(); ++it)
      d.dailyRewardLabels[it.key()] = r.text(*labels, "dailyRewardLabels", it.key().c_str());
  if (!r.ok()) {
    error = r.error();
    return false;
  }
  out = std::move(d);
  return true;
}
}  // namespace

bool FrontendData::load(const std::string& path, FrontendData& out, std::string& error) {
  // Read at start-up for the check and again by every build of the menu: parsed once per text.
  std::string raw;
  if (!engine::DataReader::readFile(path, raw, error)) return false;
  // The lambda parses into its own object and hands back nullopt on failure, with the reason in e.
  std::optional<FrontendData> d = engine::ParsedFileCache<FrontendData>::get(path, raw, error, [&](std::string& e) {
    FrontendData parsed;
    return loadUncached(path, parsed, e) ? std::optional<FrontendData>(std::move(parsed)) : std::nullopt;
  });
  if (!d) return false;
  out = std::move(*d);
  return true;
}

bool FrontendData::loadShipped(engine::World& w, FrontendData& out) {
  std::string error;
  if (load(pathFor(), out, error)) return true;
  w.log().error(error);
  return false;
}

}  // namespace scenes
