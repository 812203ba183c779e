#pragma once
// Narrow-phase geometry over ColliderShape: rays, closest points and signed separation.
#include "platform/engine/Math.h"
#include "platform/engine/physics/ColliderShape.h"

namespace engine {

class ShapeGeometry {
 public:
  // First entry of the ray (dir unit length) into the shape within maxDistance. A ray that starts
  // inside the shape does not hit it (a shot fired from inside a body leaves it unhurt).
  static bool Raycast(const ColliderShape& s, Vector3 origin, Vector3 dir, float maxDistance, float& t, Vector3& normal);
  // The point of the shape (surface or inside) nearest to p; p itself when p is inside.
  static Vector3 ClosestPoint(const ColliderShape& s, Vector3 p);
  // Signed distance between two shapes: positive apart, negative overlapping (the depth).
  // `normal` (unit) is the direction to move `a` to separate it from `b`; `point` is the contact
  // point on b's surface. Box against box is exact when overlapping and a lower bound when apart.
  static float Separation(const ColliderShape& a, const ColliderShape& b, Vector3& normal, Vector3& point);
  // Closest points between segments p1q1 and p2q2, as parameters s and t in [0, 1].
  static void ClosestSegmentSegment(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, float& s, float& t);
  static Vector3 ClosestPointOnSegment(Vector3 p, Vector3 a, Vector3 b);
  // Point of segment pq nearest to the box of the given half sizes centred at the origin (all in
  // the box's frame), as capsule against box uses it; BySearch always runs the general search,
  // the other skips it where the answer is known to be the same, bit for bit.
  static Vector3 SegmentPointNearestBox(Vector3 p, Vector3 q, Vector3 halfSize);
  static Vector3 SegmentPointNearestBoxBySearch(Vector3 p, Vector3 q, Vector3 halfSize);
};

}  // namespace engine
