/*
 * Builds the three kinds of world-space shape, measures their axis-aligned boxes and shifts them.
 * Spheres and boxes store their centre in both a and b, so the code that moves or bounds a core
 * needs no case of its own for a sphere.
 */
#include "platform/engine/physics/ColliderShape.h"

namespace engine {

ColliderShape ColliderShape::Sphere(Vector3 c, float r) {
  ColliderShape s;
  s.kind = Kind::Sphere;
  s.a = s.b = c;
  s.radius = r;
  return s;
}

ColliderShape ColliderShape::Capsule(Vector3 p, Vector3 q, float r) {
  ColliderShape s;
  s.kind = Kind::Capsule;
  s.a = p;
  s.b = q;
  s.radius = r;
  return s;
}

ColliderShape ColliderShape::Box(Vector3 c, Quaternion rot, Vector3 halfSize) {
  ColliderShape s;
  s.kind = Kind::Box;
  s.a = s.b = c;
  s.rotation = rot;
  s.half = halfSize;
  return s;
}

Bounds ColliderShape::aabb() const {
  if (kind == Kind::Box) {
    // Extent on each world axis = sum of |axis component| * half-size.
    Vector3 ax = rotation * Vector3{half.x, 0, 0}, ay = rotation * Vector3{0, half.y, 0}, az = rotation * Vector3{0, 0, half.z};
    // A cube with half-sizes of 1 turned 45 degrees about y reaches 0.707 + 0.707 = 1.414 along x
    // and z, and still 1 along y.
    Vector3 e{std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x), std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
              std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};
    return {a, e};
  }
  Vector3 r{radius, radius, radius};
  return Bounds::FromMinMax(Vector3::Min(a, b) - r, Vector3::Max(a, b) + r);
}

ColliderShape ColliderShape::translated(Vector3 d) const {
  ColliderShape s = *this;
  s.a += d;
  s.b += d;
  return s;
}

}  // namespace engine
