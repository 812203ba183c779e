#pragma once
// A collider reduced to world space: a core (point, segment or oriented box) grown by a radius.
// Spheres are a point core, capsules a segment core, boxes an oriented box with radius 0.
#include "platform/engine/Math.h"
#include "platform/engine/physics/Bounds.h"

namespace engine {

struct ColliderShape {
  enum class Kind { Sphere, Capsule, Box };
  Kind kind = Kind::Sphere;
  Vector3 a;            // sphere and box: the centre; capsule: one end of the core segment
  Vector3 b;            // capsule: the other end; sphere and box: equal to a
  float radius = 0;     // metres around the core (0 for boxes)
  Quaternion rotation;  // box orientation
  Vector3 half;         // box half-sizes, metres

  static ColliderShape Sphere(Vector3 c, float r);
  static ColliderShape Capsule(Vector3 p, Vector3 q, float r);
  static ColliderShape Box(Vector3 c, Quaternion rot, Vector3 halfSize);

  Bounds aabb() const;
  ColliderShape translated(Vector3 d) const;
};

}  // namespace engine
