#pragma once
// A sprite as the game refers to it: a name, where its picture lives (empty: no file, the
// backend draws a plain quad) and a colour the backend multiplies in. A sprite with an empty name
// is "no sprite". Plain value: images and designer fields hold copies.
#include <string>

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Math.h"
#include "platform/engine/FieldVisitor.h"

namespace engine::ui {

struct Sprite {
  std::string name;
  std::string assetPath;  // relative to the assets folder; empty when the sprite has no file
  Color color = Color::white();

  bool empty() const { return name.empty(); }
  explicit operator bool() const { return !empty(); }
  bool operator==(const Sprite&) const = default;

  void reflect(FieldVisitor& v) {
    v.field("name", name);
    v.field("assetPath", assetPath);
    v.field("color", color);
  }
};

}  // namespace engine::ui
