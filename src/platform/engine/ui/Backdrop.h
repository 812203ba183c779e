#pragma once
// What a screen does to the screen behind it while it shows: a full-screen screen hides it (an
// opaque colour), a dialog dims it (a see-through dark colour). The backdrop covers the whole
// screen, past the safe area and its object's own rectangle, and is drawn just before the object
// itself; every pointer that reaches it stops there, so nothing behind can be pressed meanwhile.
// A screen or dialog that opens comes in front of its siblings (the last opened is on top), so a
// screen opened over another hides it whatever order the two were built in.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine::ui {

class Backdrop : public Component {
 public:
  static constexpr Color kDim{0, 0, 0, 0.6f};

  Color color = kDim;

  void OnEnable() override;
  void reflect(FieldVisitor& v) override { v.field("color", color); }
};

}  // namespace engine::ui
