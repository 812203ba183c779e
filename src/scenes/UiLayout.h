#pragma once
// A screen layout from the designer data (data/ui/<name>.json): where widgets sit, anchored to
// their parent's edges or centre, and what the panels that own the screen do to what is behind
// them. The builders make the widgets (and bind them); a layout file then places those it names:
//
//   { "widgets": [
//       { "path": "HUD/GamePlayUI/PauseButton", "anchor": "topRight", "at": [-50, -50], "size": [80, 80] },
//       { "path": "Canvas/TalentPanel", "role": "screen" },
//       { "path": "Canvas/ExitPanel", "role": "dialog" },
//       { "path": "HUD/GamePlayUI/Zoom", "stacks": true } ] }
//
// `path` starts at a root object's name. `anchor` is the point of the parent's rectangle the
// widget keeps its place from (bottomLeft, bottom, bottomRight, left, center, right, topLeft,
// top, topRight), "stretch" (the parent's whole rectangle) or "topStretch"/"bottomStretch" (the
// parent's whole width along its top or bottom edge: a bar from edge to edge); `at` moves the
// widget's centre from that point (with a stretch: from the middle of what it stretches over),
// `size` is its size (along a stretched axis: its size less the parent's, so "stretch" with
// [-40, -40] leaves a 20-unit margin and "topStretch" with [0, 80] is an 80-unit bar), both in
// reference canvas units. `role`: "screen" hides everything behind it (an opaque backdrop),
// "dialog" dims it; either way it takes every pointer while it shows; "overlay" only comes in
// front of its siblings when it opens (over a screen opened before it). `stacks`: the widget is
// meant to lie over its siblings (the layout check lets it). `fontSize` sets a text's size
// (the widget's own Text, or its "Label" child's), `align` where its text sits in the box
// (upperLeft, upperCenter, upperRight, middleLeft, middleCenter, middleRight, lowerLeft,
// lowerCenter, lowerRight).
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace engine { class World; }

namespace scenes {

class UiLayout {
 public:
  enum class Role { None, Screen, Dialog, Overlay };
  struct Widget {
    std::string path;
    std::optional<engine::Vector2> anchorMin, anchorMax;  // set together, from "anchor"
    std::optional<engine::Vector2> at, size;
    std::optional<int> fontSize;
    std::optional<int> align;  // engine::ui::TextAnchor
    Role role = Role::None;
    bool stacks = false;
  };
  // The opaque colour of a full-screen screen's backdrop.
  static constexpr engine::Color kScreenColor{0.11f, 0.14f, 0.2f, 1};

  std::string file;
  std::vector<Widget> widgets;

  // data/ui (under $FPS_DATA_DIR when set).
  static std::string dir();
  static std::string pathOf(const std::string& name) { return dir() + "/" + name + ".json"; }
  // Reads and checks a layout file; false with "<file>: <field>: <what>".
  static bool load(const std::string& path, UiLayout& out, std::string& error);
  // Every file of data/ui, checked (the start-up data check); "" when all are sound.
  static std::string checkAll();

  // Places the widgets that exist in `w`; returns the paths it did not find.
  std::vector<std::string> apply(engine::World& w) const;
  // Loads data/ui/<name>.json and applies it; a bad file or a widget the scene lacks is logged
  // as an error (the start-up check and the layout tests keep both from shipping).
  static void applyShipped(engine::World& w, const std::string& name);
  // The paths that some shipped layout marks as stacking (the layout check), for `w`'s objects.
  static bool stacks(const std::string& path);
};

}  // namespace scenes
