/*
 * Answers ray hits, nearest points and signed separation for spheres, capsules and boxes. Round
 * shapes are a core segment a to b plus a radius, so a sphere needs b equal to a; boxes are worked
 * in their own frame and results rotated back. Separation sends two round shapes to
 * ClosestSegmentSegment, a round one and a box to the nearest-segment-point routines, and two
 * boxes to a separating-axis test. Nothing is kept between calls.
 */
#include "platform/engine/physics/ShapeGeometry.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

using Kind = ColliderShape::Kind;

constexpr float kTiny = 1e-9f;

// Takes the nearer root of t² + 2bt + cc = 0, a form that needs a unit d. From (-3, 0, 0) along +x
// to a unit sphere at the origin, b = -3, cc = 8, disc = 1 and t = 2. An origin inside gives a
// negative t, so no hit.
bool raySphere(Vector3 c, float r, Vector3 o, Vector3 d, float& t) {
  Vector3 oc = o - c;
  float b = Vector3::Dot(oc, d);
  float cc = oc.sqrMagnitude() - r * r;
  float disc = b * b - cc;
  if (disc < 0) return false;
  t = -b - std::sqrt(disc);
  return t >= 0;
}

Vector3 clampToBoxLocal(Vector3 p, Vector3 h) {
  return {Mathf::Clamp(p.x, -h.x, h.x), Mathf::Clamp(p.y, -h.y, h.y), Mathf::Clamp(p.z, -h.z, h.z)};
}

float get(Vector3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }
Vector3 axisVec(int i, float s) { return i == 0 ? Vector3{s, 0, 0} : (i == 1 ? Vector3{0, s, 0} : Vector3{0, 0, s}); }

// Point of segment pq (box-local) nearest to the box: distance to a convex set is convex along
// the segment, so a ternary search finds the minimum; the ends are checked exactly.
Vector3 segmentPointNearestBoxBySearch(Vector3 p, Vector3 q, Vector3 h) {
  auto f = [&](float t) {
    Vector3 x = p + (q - p) * t;
    return (x - clampToBoxLocal(x, h)).sqrMagnitude();
  };
  if ((q - p).sqrMagnitude() < kTiny) return p;
  float lo = 0, hi = 1;
  // Each step keeps two thirds, so 28 steps leave about 1.2e-5 of the segment.
  for (int i = 0; i < 28; ++i) {
    float m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
    // A tie drops the upper third, so a segment passing through the box settles where it enters,
    // nearest p.
    if (f(m1) <= f(m2)) hi = m2; else lo = m1;
  }
  float best = (lo + hi) * 0.5f, fb = f(best);
  if (float f0 = f(0); f0 <= fb) { best = 0; fb = f0; }
  // Tested after f(0) so that q wins a tie; the shortcut's f(1) <= f(0) relies on the same order.
  if (float f1 = f(1); f1 <= fb) best = 1;
  return p + (q - p) * best;
}

// The same point without the search when the squared distance, as computed in floats, is
// monotonic along the segment: each axis either keeps both ends well inside the box's slab (its
// term is exactly zero all along) or, for at most one axis, well outside on one side (its term
// moves one way only). The search then always ends on an end: 1 when f(1) <= f(0), else 0.
Vector3 segmentPointNearestBox(Vector3 p, Vector3 q, Vector3 h) {
  if ((q - p).sqrMagnitude() < kTiny) return p;
  int outside = 0;
  for (int i = 0; i < 3; ++i) {
    float a = get(p, i), b = get(q, i), e = get(h, i);
    // Grows with the sizes involved, as float rounding does: e = 1 and a = b = 0.5 give 3e-4.
    float margin = 1e-4f * (1.0f + e + std::fabs(a) + std::fabs(b));
    bool in = std::fabs(a) <= e - margin && std::fabs(b) <= e - margin;
    bool above = a >= e + margin && b >= e + margin;
    bool below = a <= -e - margin && b <= -e - margin;
    if (in) continue;
    // With two axes outside, one term can fall while the other rises and put the minimum between
    // the ends.
    if (!(above || below) || ++outside > 1) return segmentPointNearestBoxBySearch(p, q, h);
  }
  auto f = [&](float t) {
    Vector3 x = p + (q - p) * t;
    return (x - clampToBoxLocal(x, h)).sqrMagnitude();
  };
  float best = f(1) <= f(0) ? 1.0f : 0.0f;
  return p + (q - p) * best;
}

Vector3 anyPerpendicular(Vector3 v) {
  Vector3 c = Vector3::Cross(v, Vector3::up());
  if (c.sqrMagnitude() < 1e-8f) c = Vector3::Cross(v, Vector3::right());
  return c.normalized();
}

// Core shape (point or segment with radius) against an oriented box.
float roundVsBox(const ColliderShape& s, const ColliderShape& box, Vector3& normal, Vector3& point) {
  Quaternion inv = box.rotation.inverse();
  Vector3 p = inv * (s.a - box.a), q = inv * (s.b - box.a);
  Vector3 x = segmentPointNearestBox(p, q, box.half);
  Vector3 cp = clampToBoxLocal(x, box.half);
  Vector3 d = x - cp;
  float dist = d.magnitude();
  // Closer than this, d has no reliable direction, so the face branch takes over.
  if (dist > 1e-6f) {
    normal = box.rotation * (d / dist);
    point = box.a + box.rotation * cp;
    return dist - s.radius;
  }
  // The core point is inside the box: leave through the nearest face.
  int axis = 0;
  float pen = std::numeric_limits<float>::max();
  for (int i = 0; i < 3; ++i) {
    float pi = get(box.half, i) - std::fabs(get(x, i));
    if (pi < pen) { pen = pi; axis = i; }
  }
  float sign = get(x, axis) >= 0 ? 1.0f : -1.0f;
  normal = box.rotation * axisVec(axis, sign);
  Vector3 onFace = x;
  if (axis == 0) onFace.x = sign * box.half.x; else if (axis == 1) onFace.y = sign * box.half.y; else onFace.z = sign * box.half.z;
  point = box.a + box.rotation * onFace;
  // With half (1, 2, 3), x = (0.8, 0, 0) and radius 0.5, pen is 0.2 through the +x face and the
  // result is -0.7.
  return -(pen + s.radius);
}

// Projects both boxes on up to 15 axes: three face directions of each and the nine edge cross
// products. A gap on one axis proves them apart; otherwise the axis of least overlap gives the
// normal.
float boxVsBox(const ColliderShape& A, const ColliderShape& B, Vector3& normal, Vector3& point) {
  Vector3 ua[3] = {A.rotation * Vector3::right(), A.rotation * Vector3::up(), A.rotation * Vector3::forward()};
  Vector3 ub[3] = {B.rotation * Vector3::right(), B.rotation * Vector3::up(), B.rotation * Vector3::forward()};
  float ha[3] = {A.half.x, A.half.y, A.half.z}, hb[3] = {B.half.x, B.half.y, B.half.z};
  Vector3 t = A.a - B.a;
  float bestOverlap = std::numeric_limits<float>::max(), worstGap = -std::numeric_limits<float>::max();
  Vector3 bestAxis = Vector3::up();
  auto test = [&](Vector3 L, float bias) {
    float m = L.magnitude();
    // Parallel edges have no usable cross product; the face axes cover that case.
    if (m < 1e-5f) return;
    L = L / m;
    float ra = 0, rb = 0;
    for (int i = 0; i < 3; ++i) {
      ra += std::fabs(Vector3::Dot(L, ua[i])) * ha[i];
      rb += std::fabs(Vector3::Dot(L, ub[i])) * hb[i];
    }
    float dist = Vector3::Dot(t, L);
    float overlap = ra + rb - std::fabs(dist);
    if (-overlap > worstGap) worstGap = -overlap;
    // Edge axes get a small handicap so resting contacts keep a face normal.
    if (overlap * bias < bestOverlap) {
      bestOverlap = overlap * bias;
      bestAxis = dist >= 0 ? L : -L;
    }
  };
  for (int i = 0; i < 3; ++i) test(ua[i], 1.0f);
  for (int i = 0; i < 3; ++i) test(ub[i], 1.0f);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) test(Vector3::Cross(ua[i], ub[j]), 1.05f);
  normal = bestAxis;
  point = ShapeGeometry::ClosestPoint(B, A.a);
  if (worstGap > 0) return worstGap;
  // Recompute the true overlap on the chosen axis (without the handicap).
  float ra = 0, rb = 0;
  for (int i = 0; i < 3; ++i) {
    ra += std::fabs(Vector3::Dot(normal, ua[i])) * ha[i];
    rb += std::fabs(Vector3::Dot(normal, ub[i])) * hb[i];
  }
  // Aligned boxes of half size 1 with centres 1.5 apart along x give -(1 + 1 - 1.5) = -0.5.
  return -(ra + rb - std::fabs(Vector3::Dot(t, normal)));
}

}  // namespace

Vector3 ShapeGeometry::ClosestPointOnSegment(Vector3 p, Vector3 a, Vector3 b) {
  Vector3 ab = b - a;
  float l2 = ab.sqrMagnitude();
  if (l2 < kTiny) return a;
  return a + ab * Mathf::Clamp01(Vector3::Dot(p - a, ab) / l2);
}

// Finds s for the endless lines, clamps it, derives t, and if t leaves [0, 1] clamps it and finds
// s again. With p1 = (0, 0, 0), q1 = (2, 0, 0), p2 = (3, 1, 0), q2 = (3, 3, 0), s comes to 1.5 and
// is cut to 1; t comes to -0.5 and becomes 0, and s stays 1.
void ShapeGeometry::ClosestSegmentSegment(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, float& s, float& t) {
  Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  float a = d1.sqrMagnitude(), e = d2.sqrMagnitude(), f = Vector3::Dot(d2, r);
  if (a < kTiny && e < kTiny) { s = t = 0; return; }
  if (a < kTiny) { s = 0; t = Mathf::Clamp01(f / e); return; }
  float c = Vector3::Dot(d1, r);
  if (e < kTiny) { t = 0; s = Mathf::Clamp01(-c / a); return; }
  float b = Vector3::Dot(d1, d2), denom = a * e - b * b;
  // Parallel lines have no single answer: s starts at 0 and the t clamps below correct it.
  s = denom > kTiny ? Mathf::Clamp01((b * f - c * e) / denom) : 0.0f;
  t = (b * s + f) / e;
  if (t < 0) { t = 0; s = Mathf::Clamp01(-c / a); }
  else if (t > 1) { t = 1; s = Mathf::Clamp01((b - c) / a); }
}

// Use tOut and normal only after true: a capsule met beyond maxDistance has already written
// normal.
bool ShapeGeometry::Raycast(const ColliderShape& s, Vector3 o, Vector3 d, float maxDistance, float& tOut, Vector3& normal) {
  switch (s.kind) {
    case Kind::Sphere: {
      if ((o - s.a).sqrMagnitude() < s.radius * s.radius) return false;
      float t;
      if (!raySphere(s.a, s.radius, o, d, t) || t > maxDistance) return false;
      tOut = t;
      normal = (o + d * t - s.a).normalized();
      return true;
    }
    case Kind::Capsule: {
      float r = s.radius;
      if ((o - ClosestPointOnSegment(o, s.a, s.b)).sqrMagnitude() < r * r) return false;
      float best = std::numeric_limits<float>::max();
      Vector3 ba = s.b - s.a;
      float baba = ba.sqrMagnitude();
      if (baba > kTiny) {
        // Side of the cylinder: solve in the plane perpendicular to the axis.
        Vector3 oa = o - s.a;
        Vector3 dp = d - ba * (Vector3::Dot(d, ba) / baba);
        Vector3 op = oa - ba * (Vector3::Dot(oa, ba) / baba);
        // dp is d without its part along the axis, so A can be under 1 and is near 0 for a ray
        // along the axis, which only the end spheres can stop.
        float A = dp.sqrMagnitude(), B = Vector3::Dot(op, dp), C = op.sqrMagnitude() - r * r;
        float disc = B * B - A * C;
        if (A > kTiny && disc >= 0) {
          float t = (-B - std::sqrt(disc)) / A;
          float y = Vector3::Dot(oa + d * t, ba) / baba;
          if (t >= 0 && y >= 0 && y <= 1) { best = t; normal = (op + dp * t).normalized(); }
        }
      }
      // Whole spheres will do: their inner halves lie inside the capsule, so a ray from outside
      // meets its surface first.
      for (Vector3 c : {s.a, s.b}) {
        float t;
        if (raySphere(c, r, o, d, t) && t < best) { best = t; normal = (o + d * t - c).normalized(); }
      }
      // Nothing met (best untouched) is a miss also for a ray without end.
      if (best == std::numeric_limits<float>::max() || best > maxDistance) return false;
      tOut = best;
      return true;
    }
    case Kind::Box: {
      Quaternion inv = s.rotation.inverse();
      Vector3 lo = inv * (o - s.a), ld = inv * d;
      float tmin = -std::numeric_limits<float>::max(), tmax = std::numeric_limits<float>::max();
      int enterAxis = -1;
      bool inside = true;
      for (int i = 0; i < 3; ++i) {
        float oi = get(lo, i), di = get(ld, i), hi = get(s.half, i);
        if (std::fabs(oi) >= hi) inside = false;
        if (std::fabs(di) < 1e-12f) {
          if (std::fabs(oi) > hi) return false;
          continue;
        }
        float t1 = (-hi - oi) / di, t2 = (hi - oi) / di;
        if (t1 > t2) std::swap(t1, t2);
        // The box is entered at the latest slab entry and left at the earliest exit; an entry
        // after the exit is a miss.
        if (t1 > tmin) { tmin = t1; enterAxis = i; }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
      }
      if (inside || enterAxis < 0 || tmin < 0 || tmin > maxDistance) return false;
      tOut = tmin;
      normal = s.rotation * axisVec(enterAxis, get(ld, enterAxis) > 0 ? -1.0f : 1.0f);
      return true;
    }
  }
  return false;
}

Vector3 ShapeGeometry::ClosestPoint(const ColliderShape& s, Vector3 p) {
  if (s.kind == Kind::Box) {
    Vector3 l = s.rotation.inverse() * (p - s.a);
    return s.a + s.rotation * clampToBoxLocal(l, s.half);
  }
  Vector3 c = ClosestPointOnSegment(p, s.a, s.b);
  Vector3 d = p - c;
  float m = d.magnitude();
  // Also keeps m = 0 from reaching the division below.
  if (m <= s.radius) return p;
  return c + d / m * s.radius;
}

float ShapeGeometry::Separation(const ColliderShape& a, const ColliderShape& b, Vector3& normal, Vector3& point) {
  bool aBox = a.kind == Kind::Box, bBox = b.kind == Kind::Box;
  if (aBox && bBox) return boxVsBox(a, b, normal, point);
  if (bBox) return roundVsBox(a, b, normal, point);
  if (aBox) {
    float sep = roundVsBox(b, a, normal, point);
    // roundVsBox points the normal out of the box, here a, so it is reversed to move a.
    normal = -normal;
    return sep;
  }
  float s, t;
  ClosestSegmentSegment(a.a, a.b, b.a, b.b, s, t);
  Vector3 pa = a.a + (a.b - a.a) * s, pb = b.a + (b.b - b.a) * t;
  Vector3 d = pa - pb;
  float dist = d.magnitude();
  // Cores that meet give no direction, so one across b's segment is used.
  normal = dist > 1e-6f ? d / dist : anyPerpendicular(b.b - b.a);
  point = pb + normal * b.radius;
  // Spheres of radius 1 and 0.5 with centres 1.2 apart give -0.3.
  return dist - a.radius - b.radius;
}

Vector3 ShapeGeometry::SegmentPointNearestBox(Vector3 p, Vector3 q, Vector3 halfSize) {
  return segmentPointNearestBox(p, q, halfSize);
}

Vector3 ShapeGeometry::SegmentPointNearestBoxBySearch(Vector3 p, Vector3 q, Vector3 halfSize) {
  return segmentPointNearestBoxBySearch(p, q, halfSize);
}

}  // namespace engine
