/*
 * Reads widget placements from JSON files and applies them to objects that already exist in a
 * world. load() reads one file and has parseLayout() check it, collecting failures in a
 * DataReader. apply() then finds each widget by path, changes only what the file specifies and
 * returns the paths it could not place. applyShipped() joins the two for one named layout and logs
 * the problems, checkAll() validates the files without touching a world, and stacks() answers from
 * flags gathered once per process.
 */
#include "scenes/UiLayout.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>

#include "platform/engine/GameObject.h"
#include "platform/engine/ParsedFileCache.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Backdrop.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InFront.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "scenes/ChapterData.h"
#include "platform/engine/DataReader.h"

namespace scenes {
namespace {

// Equal min and max on an axis pin the widget to a point and keep its size; 0 to 1 stretches it
// with the parent.
struct AnchorName {
  const char* name;
  engine::Vector2 min, max;
};
// y grows upwards, so the top names have y = 1. The names are repeated in parseLayout()'s error
// message and must be kept in step with it.
constexpr AnchorName kAnchors[] = {
    {"bottomLeft", {0, 0}, {0, 0}},     {"bottom", {0.5f, 0}, {0.5f, 0}},   {"bottomRight", {1, 0}, {1, 0}},
    {"left", {0, 0.5f}, {0, 0.5f}},     {"center", {0.5f, 0.5f}, {0.5f, 0.5f}}, {"right", {1, 0.5f}, {1, 0.5f}},
    {"topLeft", {0, 1}, {0, 1}},        {"top", {0.5f, 1}, {0.5f, 1}},      {"topRight", {1, 1}, {1, 1}},
    {"stretch", {0, 0}, {1, 1}},        {"topStretch", {0, 1}, {1, 1}},     {"bottomStretch", {0, 0}, {1, 0}},
};
// The order matters: parseLayout() stores the index in this table and apply() casts it to
// engine::ui::TextAnchor, so it must follow that enum.
constexpr const char* kAligns[] = {"upperLeft", "upperCenter", "upperRight", "middleLeft", "middleCenter",
                                   "middleRight", "lowerLeft", "lowerCenter", "lowerRight"};
constexpr float kLimit = 4000;  // reference units; nothing sits further from its anchor

// Returns nullopt both for an absent key and for a bad value, but only the bad value records a
// failure on `r`. Callers therefore tell the two apart by r.ok(), not by the result.
std::optional<engine::Vector2> pair(engine::DataReader& r, const engine::DataReader::json& obj, const std::string& path, const char* key,
                                    float lo, float hi) {
  auto it = obj.find(key);
  if (it == obj.end()) return std::nullopt;
  std::string p = engine::DataReader::join(path, key);
  if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
    r.fail(p, "must be [x, y]");
    return std::nullopt;
  }
  engine::Vector2 v{(*it)[0].get<float>(), (*it)[1].get<float>()};
  // Written as a negated in-range test so that NaN, which fails every comparison, would be
  // rejected as well.
  if (!(v.x >= lo && v.x <= hi && v.y >= lo && v.y <= hi)) {
    r.fail(p, "must be from " + engine::DataReader::fmt(lo) + " to " + engine::DataReader::fmt(hi));
    return std::nullopt;
  }
  return v;
}

// The shipped files, read once per process for stacks(): path -> stacks.
const std::map<std::string, bool>& shippedStacks() {
  // Filled on the first call, so later changes to the files are not seen by stacks(). A directory
  // that cannot be opened gives an empty map instead of an exception.
  static const std::map<std::string, bool> all = [] {
    std::map<std::string, bool> m;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(UiLayout::dir(), ec)) {
      if (e.path().extension() != ".json") continue;
      UiLayout l;
      std::string error;
      // A file that does not load is passed over without a message here; checkAll() is the one
      // that reports it.
      if (!UiLayout::load(e.path().string(), l, error)) continue;
      // Only true flags are stored, so being present in the map is the whole answer. A path marked
      // in one file counts whichever layout is in use.
      for (const auto& wd : l.widgets)
        if (wd.stacks) m[wd.path] = true;
    }
    return m;
  }();
  return all;
}

}  // namespace

std::string UiLayout::dir() { return ChapterData::dataDir() + "/ui"; }

namespace {
// The layout one file's text gives; nullopt with "<file>: <field>: <what>".
std::optional<UiLayout> parseLayout(const std::string& path, const std::string& text, std::string& error) {
  using Widget = UiLayout::Widget;
  using Role = UiLayout::Role;
  auto doc = engine::DataReader::parseObject(text, path, error);
  if (!doc) return std::nullopt;
  engine::DataReader r(path);
  UiLayout out;
  out.file = path;
  const auto* list = r.array(*doc, "", "widgets", 1);
  // Stops after the first widget that fails, so later entries are not examined.
  for (std::size_t i = 0; list && i < list->size() && r.ok(); ++i) {
    const auto& e = (*list)[i];
    std::string p = engine::DataReader::at("widgets", i);
    if (!e.is_object()) {
      r.fail(p, "must be an object");
      break;
    }
    Widget wd;
    wd.path = r.text(e, p, "path");
    if (auto a = e.find("anchor"); a != e.end()) {
      std::string name = a->is_string() ? a->get<std::string>() : "";
      auto known = std::find_if(std::begin(kAnchors), std::end(kAnchors), [&](const AnchorName& n) { return name == n.name; });
      if (known == std::end(kAnchors)) {
        r.fail(engine::DataReader::join(p, "anchor"), "must be one of bottomLeft, bottom, bottomRight, left, center, right, topLeft, top, topRight, stretch, topStretch, bottomStretch");
        break;
      }
      wd.anchorMin = known->min;
      wd.anchorMax = known->max;
    }
    wd.at = pair(r, e, p, "at", -kLimit, kLimit);
    // A stretched axis's size is what it adds to the parent's (so it may be negative); a fixed one's
    // is the widget's own.
    const bool stretchX = wd.anchorMin && wd.anchorMax->x > wd.anchorMin->x;
    // With no anchor in the file neither axis counts as stretched, whatever anchors the scene gave
    // the widget, so both sizes must be at least 1.
    const bool stretchY = wd.anchorMin && wd.anchorMax->y > wd.anchorMin->y;
    // pair() holds both numbers to one range, so a single stretched axis loosens the lower limit
    // for both, and the next check restores it on the fixed one. With topStretch, [-80, 60] passes
    // as 80 narrower than the parent and 60 high, while [-80, 0] fails.
    wd.size = pair(r, e, p, "size", stretchX || stretchY ? -kLimit : 1, kLimit);
    if (wd.size && stretchX != stretchY && (stretchX ? wd.size->y : wd.size->x) < 1) {
      r.fail(engine::DataReader::join(p, "size"), "must be at least 1 across the axis the anchor does not stretch");
      break;
    }
    if (e.contains("fontSize")) wd.fontSize = r.integer(e, p, "fontSize", 6, 200);
    if (auto al = e.find("align"); al != e.end()) {
      std::string name = al->is_string() ? al->get<std::string>() : "";
      auto known = std::find_if(std::begin(kAligns), std::end(kAligns), [&](const char* n) { return name == n; });
      if (known == std::end(kAligns)) {
        r.fail(engine::DataReader::join(p, "align"), "must be one of upperLeft, upperCenter, upperRight, middleLeft, middleCenter, middleRight, lowerLeft, lowerCenter, lowerRight");
        break;
      }
      wd.align = int(known - std::begin(kAligns));
    }
    if (auto ro = e.find("role"); ro != e.end()) {
      std::string role = ro->is_string() ? ro->get<std::string>() : "";
      if (role == "screen") wd.role = Role::Screen;
      else if (role == "dialog") wd.role = Role::Dialog;
      else if (role == "overlay") wd.role = Role::Overlay;
      else r.fail(engine::DataReader::join(p, "role"), "must be \"screen\", \"dialog\" or \"overlay\"");
    }
    if (auto st = e.find("stacks"); st != e.end()) {
      if (!st->is_boolean()) r.fail(engine::DataReader::join(p, "stacks"), "must be true or false");
      else wd.stacks = st->get<bool>();
    }
    // Unknown keys are errors, so a misspelt field is reported instead of being ignored. A new
    // field has to be added to kKeys and to the message.
    for (auto it = e.begin(); it != e.end() && r.ok(); ++it) {
      static const char* kKeys[] = {"path", "anchor", "at", "size", "fontSize", "align", "role", "stacks"};
      if (std::none_of(std::begin(kKeys), std::end(kKeys), [&](const char* k) { return it.key() == k; }))
        r.fail(engine::DataReader::join(p, it.key().c_str()), "is not a layout field (path, anchor, at, size, fontSize, align, role, stacks)");
    }
    // The current widget is pushed only afterwards, so it cannot match itself.
    if (r.ok() && std::any_of(out.widgets.begin(), out.widgets.end(), [&](const Widget& o) { return o.path == wd.path; }))
      r.fail(engine::DataReader::join(p, "path"), "\"" + wd.path + "\" is placed twice");
    out.widgets.push_back(std::move(wd));
  }
  // A widget that failed a check may already be in `out`; this drops the whole layout, so a partly
  // valid file places nothing.
  if (!r.ok()) {
    error = r.error();
    return std::nullopt;
  }
  return out;
}
}  // namespace

// `out` is written only on success, so a failed load leaves the caller's layout as it was. The
// file is read on every call; the cache saves only the parsing.
bool UiLayout::load(const std::string& path, UiLayout& out, std::string& error) {
  std::string text;
  if (!engine::DataReader::readFile(path, text, error)) return false;
  // Each scene build places its widgets from the same few files: parsed once per text.
  std::optional<UiLayout> layout = engine::ParsedFileCache<UiLayout>::get(
      path, text, error, [&](std::string& e) { return parseLayout(path, text, e); });
  if (!layout) return false;
  out = std::move(*layout);
  return true;
}

std::string UiLayout::checkAll() {
  std::error_code ec;
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(dir(), ec))
    if (e.path().extension() == ".json") files.push_back(e.path().string());
  if (ec) return dir() + ": cannot be read";
  // Directory order is unspecified; sorting makes the same file the first one reported on each
  // run.
  std::sort(files.begin(), files.end());
  for (const auto& f : files) {
    UiLayout l;
    std::string error;
    if (!load(f, l, error)) return error;
  }
  return {};
}

std::vector<std::string> UiLayout::apply(engine::World& w) const {
  std::vector<std::string> missing;
  for (const Widget& wd : widgets) {
    // Inactive objects are searched too, so hidden panels are laid out before they are first
    // shown.
    engine::GameObject* go = w.FindIncludingInactive(wd.path);
    auto* rt = go ? go->GetComponent<engine::ui::RectTransform>() : nullptr;
    // An object without a RectTransform is reported in the same way as one that does not exist;
    // the remaining widgets are still placed.
    if (!rt) {
      missing.push_back(wd.path);
      continue;
    }
    // A new anchor changes what the position is measured from, so the old position is cleared
    // unless `at` replaces it. The size is not cleared: a widget 220 wide given "stretch" without
    // `size` becomes 220 wider than its parent.
    if (wd.anchorMin) {
      rt->anchorMin = *wd.anchorMin;
      rt->anchorMax = *wd.anchorMax;
      rt->pivot = {0.5f, 0.5f};
      if (!wd.at) rt->anchoredPosition = {};
    }
    if (wd.at) rt->anchoredPosition = *wd.at;
    if (wd.size) rt->sizeDelta = *wd.size;
    if (wd.fontSize || wd.align) {
      // The object's own text comes first, then the child "Label" that UiFactory::button() makes,
      // so a button's path can restyle its caption. If neither exists, the font size and alignment
      // are skipped without being reported.
      engine::ui::Text* t = go->GetComponent<engine::ui::Text>();
      if (!t)
        if (engine::Transform* label = go->transform().Find("Label")) t = label->gameObject().GetComponent<engine::ui::Text>();
      if (t && wd.fontSize) t->fontSize = *wd.fontSize;
      if (t && wd.align) t->alignment = engine::ui::TextAnchor(*wd.align);
    }
    // Components are added only when absent, so applying a layout again does not stack up
    // duplicates.
    if (wd.role == Role::Overlay && !go->GetComponent<engine::ui::InFront>()) go->AddComponent<engine::ui::InFront>();
    if (wd.role == Role::Screen || wd.role == Role::Dialog) {
      auto* b = go->GetComponent<engine::ui::Backdrop>();
      if (!b) b = &go->AddComponent<engine::ui::Backdrop>();
      b->color = wd.role == Role::Screen ? kScreenColor : engine::ui::Backdrop::kDim;
      // A screen's own panel colour would only darken its backdrop.
      if (wd.role == Role::Screen)
        if (auto* img = go->GetComponent<engine::ui::Image>()) img->color.a = 0;
    }
  }
  return missing;
}

// Call this once the scene's widgets exist. If the file does not load, the error is logged and the
// widgets keep the placement they were built with.
void UiLayout::applyShipped(engine::World& w, const std::string& name) {
  UiLayout l;
  std::string error;
  if (!load(pathOf(name), l, error)) {
    w.log().error(error);
    return;
  }
  for (const auto& p : l.apply(w)) w.log().error(l.file + ": no widget \"" + p + "\" in the scene");
}

// Compares the exact path text used in the files; a path that is not flagged, or not listed, gives
// false.
bool UiLayout::stacks(const std::string& path) {
  const auto& m = shippedStacks();
  return m.count(path) > 0;
}

}  // namespace scenes
