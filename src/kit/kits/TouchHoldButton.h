#pragma once
// An on-screen control held by a finger: while a finger that went down on this object's button
// stays down, the engine input button `buttonName` ("Fire", "Jump", "Crouch", "Reload", "Zoom",
// "Throw Grenade") is held, so the touch controls and the kit read it as they read a key. A
// finger only gets here through the UI's hit path: a button hidden or covered by a screen takes
// no finger. Writes the input button only when the finger comes or goes, so a key or the mouse
// keeps it otherwise. Runs in the world's input sampling.
#include <string>

#include "kit/kits/TouchFinger.h"
#include "platform/engine/Component.h"
#include "platform/engine/Input.h"

namespace kits {

class TouchHoldButton : public engine::Component, public engine::InputSource {
 public:
  std::string buttonName = "Fire";

  // --- runtime ---
  bool held = false;

  TouchHoldButton() = default;
  TouchHoldButton(const TouchHoldButton& o) : Component(o), InputSource(o), buttonName(o.buttonName) {}

  void OnEnable() override;
  void OnDisable() override;
  void sample(engine::InputState& input, float unscaledDeltaTime) override;
  void reflect(engine::FieldVisitor& v) override;

 private:
  TouchFinger finger_;
  bool registered_ = false;
};

}  // namespace kits
