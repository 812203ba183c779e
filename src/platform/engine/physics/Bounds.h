#pragma once
// An axis-aligned box in world space, as a centre and half-sizes (metres).
#include "platform/engine/Math.h"

namespace engine {

struct Bounds {
  Vector3 center;
  Vector3 extents;  // half the size on each axis, never negative

  Bounds() = default;
  Bounds(Vector3 c, Vector3 e) : center(c), extents(e) {}
  static Bounds FromMinMax(Vector3 lo, Vector3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }

  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  Vector3 size() const { return extents * 2.0f; }
  // Inclusive of the faces.
  bool Contains(Vector3 p) const {
    Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  bool Intersects(const Bounds& o) const {
    Vector3 d = center - o.center, e = extents + o.extents;
    return std::fabs(d.x) <= e.x && std::fabs(d.y) <= e.y && std::fabs(d.z) <= e.z;
  }
  void Encapsulate(const Bounds& o) { *this = FromMinMax(Vector3::Min(min(), o.min()), Vector3::Max(max(), o.max())); }
  void Expand(float amount) { extents += Vector3{amount, amount, amount} * 0.5f; }  // grows the size by amount
};

}  // namespace engine
