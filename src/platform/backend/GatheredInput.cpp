/*
 * Adds up mouse, stick and key input into one set of axes and buttons per call, with flags carried
 * between calls so that a source's last write is its zero or release.
 */
#include "platform/backend/GatheredInput.h"

#include <algorithm>
#include <cmath>

namespace backend {
namespace {

constexpr float kMouseUnitsPerPixel = 0.15f;  // look axis units per pixel of mouse travel
constexpr float kStickUnitsPerFrame = 2.5f;   // look axis units per frame at full right stick
constexpr float kStickDeadZone = 0.2f;

}  // namespace

float GatheredInput::stick(float travel) {
  // Travel past the dead zone is not rescaled: 0.19 gives 0, but 0.2 gives 0.2.
  if (std::fabs(travel) < kStickDeadZone) return 0;
  return std::clamp(travel, -1.0f, 1.0f);
}

void GatheredInput::sample(engine::InputState& in, float keysX, float keysY) {
  const float h = keysX + padMoveX, v = keysY + padMoveY;
  // Tested before clamping; a key at 1 against a stick at -1 sums to 0 and counts as no movement.
  const bool move = h != 0 || v != 0;
  if (move || wroteMove_) {
    in.setAxis("Horizontal", std::clamp(h, -1.0f, 1.0f));
    in.setAxis("Vertical", std::clamp(v, -1.0f, 1.0f));
  }
  wroteMove_ = move;
  const float lx = mouseDx * kMouseUnitsPerPixel + padLookX * kStickUnitsPerFrame;
  const float ly = -mouseDy * kMouseUnitsPerPixel + padLookY * kStickUnitsPerFrame;
  const bool look = lx != 0 || ly != 0;
  if (look || wroteLook_) {
    in.setAxis("Mouse X", lx);
    in.setAxis("Mouse Y", ly);
  }
  wroteLook_ = look;
  // Travel adds up between frames, so it restarts here; the stick fields hold positions and stay.
  mouseDx = mouseDy = 0;
  const bool turned = wheel != 0;
  if (turned || wroteWheel_) in.setAxis("Mouse ScrollWheel", wheel);
  wroteWheel_ = turned;
  wheel = 0;
  const bool fire = mouseFire || padFire, zoom = mouseZoom || padZoom;
  if (fire || wroteFire_) in.setButton("Fire", fire);
  if (zoom || wroteZoom_) in.setButton("Zoom", zoom);
  wroteFire_ = fire;
  wroteZoom_ = zoom;
}

}  // namespace backend
