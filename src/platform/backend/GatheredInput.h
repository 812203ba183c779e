#pragma once
// What a window backend's events said since the last frame about moving, looking, the wheel and
// the fire and zoom buttons (the mouse, a game controller's sticks and triggers, and the movement
// keys the backend reads), handed to the frame's input by one rule for every backend (the
// desktop's, the page's). The fingers go their own way (ScreenPointer).
#include "platform/engine/Input.h"

namespace backend {

struct GatheredInput {
  float mouseDx = 0, mouseDy = 0;  // pixels of mouse travel since the last frame (mouse look), y down
  float wheel = 0;                 // wheel notches and shoulder presses since the last frame, + up
  float padMoveX = 0, padMoveY = 0, padLookX = 0, padLookY = 0;  // the sticks now, -1..1, y up
  bool padFire = false, padZoom = false;      // the triggers held now
  bool mouseFire = false, mouseZoom = false;  // the mouse buttons held now (while playing)

  // A stick's travel (-1..1) with the dead zone taken out.
  static float stick(float travel);

  // Writes the frame's axes ("Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse
  // ScrollWheel") and buttons ("Fire", "Zoom"); `keysX`, `keysY` are the movement keys held
  // (-1, 0 or 1 each). Each is written while it is at work and zeroed (released) once when it
  // stops, so another source (the bot, the touch pads) keeps it otherwise. The mouse travel and
  // the wheel are used up.
  void sample(engine::InputState& in, float keysX, float keysY);

 private:
  bool wroteMove_ = false, wroteLook_ = false, wroteWheel_ = false, wroteFire_ = false, wroteZoom_ = false;
};

}  // namespace backend
