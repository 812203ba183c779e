#pragma once
// A camera: the scene is drawn from its object's world pose (looking along +z, y up). Several
// may exist (the menu's, the player's); the one drawn is Camera::main(), the enabled camera
// active in the hierarchy with the highest depth. Inert headless: nothing reads it but the
// game and the desktop renderer.
#include "platform/engine/Component.h"

namespace engine {

class World;

class Camera : public Component {
 public:
  float depth = 0;            // the highest enabled one is drawn; ties: first in hierarchy order
  float fieldOfView = 60;     // vertical, degrees
  float nearClipPlane = 0.1f; // metres
  float farClipPlane = 300;   // metres

  // The camera drawn now, or null when no enabled camera is active.
  static Camera* main(World& w);

  void reflect(FieldVisitor& v) override;
};

}  // namespace engine
