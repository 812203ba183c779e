#pragma once
// The opening shot of a chapter's first level: its object (the cut-scene camera) flies through
// `points` in order over `duration` seconds of game time, always looking at `target`. It starts
// over each time its object is enabled and rests on the last point once the time is up.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace scenes {

class CameraPath : public engine::Component {
 public:
  std::vector<engine::Vector3> points;  // world positions, at least one
  engine::Vector3 target;               // what the camera looks at
  float duration = 1;                   // seconds of game time from the first point to the last

  void OnEnable() override;
  void LateUpdate() override;

  // Where the camera stands `t` seconds in (clamped to the path).
  engine::Vector3 PositionAt(float t) const;

 private:
  void place(float t);
  float elapsed_ = 0;
};

}  // namespace scenes
