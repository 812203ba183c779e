#pragma once
// A camera: what a backend draws the scene from. Enabled cameras on active objects are drawn in
// ascending depth (the highest last, on top); a disabled camera, or one whose object is inactive,
// draws nothing. The main camera is the first such camera tagged "MainCamera".
#include <vector>

#include "platform/engine/Component.h"

namespace engine {

class World;

class Camera : public Component {
 public:
  float depth = 0;            // drawing order among cameras
  float fieldOfView = 60;     // vertical, degrees
  float nearClipPlane = 0.3f; // world units
  float farClipPlane = 1000;

  // Enabled and on an object active in the hierarchy.
  bool drawing() const { return isActiveAndEnabled(); }

  // The first drawing camera tagged "MainCamera" in hierarchy order, or null.
  static Camera* main(World& w);
  static Camera* main();
  // Every drawing camera, in drawing order (ascending depth, ties in hierarchy order).
  static std::vector<Camera*> allCameras(World& w);

  void reflect(FieldVisitor& v) override;
};

}  // namespace engine
