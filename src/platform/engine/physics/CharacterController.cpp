#include "platform/engine/physics/CharacterController.h"

#include <cmath>
#include <functional>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/physics/ShapeGeometry.h"

namespace engine {

namespace {

struct Mover {
  CharacterController& cc;
  PhysicsWorld& pw;
  Vector3 offset;     // world offset of the capsule centre from the object's position
  float halfCore;     // half length of the core segment, metres
  float cosSlope;
  bool standOnEdges = false;  // the step's down pass: a ledge under the feet holds them up...
  float edgeLimitY = 0;       // ...when its edge is no higher than this (world y, metres)

  ColliderShape at(Vector3 pos) const {
    Vector3 c = pos + offset;
    return ColliderShape::Capsule(c - Vector3{0, halfCore, 0}, c + Vector3{0, halfCore, 0}, cc.radius);
  }

  // Pushes the capsule at pos out of the solids it overlaps; flags what it touched (within skin).
  CollisionFlags depenetrate(Vector3& pos) const {
    CollisionFlags flags = CollisionFlags::None;
    const Transform& self = cc.transform();
    for (int iter = 0; iter < 4; ++iter) {
      ColliderShape shape = at(pos);
      Bounds box = shape.aabb();
      box.Expand(cc.skinWidth * 2);
      bool pushed = false;
      auto visit = [&](Collider& other, const ColliderShape& os) {
        if (&other == &cc || other.transform().IsChildOf(self)) return;
        Vector3 n, p;
        float sep = ShapeGeometry::Separation(shape, os, n, p);
        if (sep > cc.skinWidth) return;
        float coreTop = shape.b.y;
        bool ground = n.y >= cosSlope || (standOnEdges && n.y > 0.05f && p.y < shape.a.y && p.y <= edgeLimitY);
        if (ground) flags |= CollisionFlags::Below;
        else if (n.y < -0.01f && p.y >= coreTop) flags |= CollisionFlags::Above;
        else flags |= CollisionFlags::Sides;
        if (sep >= 0) return;
        float depth = -sep;
        Vector3 push;
        if (ground) {
          push = {0, depth / n.y, 0};  // stand: straight up, so slopes do not creep
        } else if (n.y > 0) {
          // Too steep to stand on: push sideways only, so a ledge's edge is no ramp.
          Vector3 h{n.x, 0, n.z};
          float m = h.magnitude();
          push = m > 1e-4f ? h / m * (depth / m) : n * depth;
        } else {
          push = n * depth;
        }
        pos += push;
        shape = at(pos);
        pushed = true;
      };
      // By reference: a std::function holding the lambda itself would allocate on every pass.
      pw.forEachSolidIn(box, std::ref(visit));
      if (!pushed) break;
    }
    return flags;
  }

  CollisionFlags slide(Vector3& pos, Vector3 motion) const {
    float len = motion.magnitude();
    int n = std::clamp(int(std::ceil(len / std::max(cc.radius * 0.5f, 0.01f))), 1, 64);
    CollisionFlags flags = CollisionFlags::None;
    Vector3 step = motion / float(n);
    for (int k = 0; k < n; ++k) {
      pos += step;
      flags |= depenetrate(pos);
    }
    return flags;
  }
};

}  // namespace

CollisionFlags CharacterController::Move(Vector3 motion) {
  Transform& t = transform();
  PhysicsWorld& pw = PhysicsWorld::of(world());
  Vector3 start = t.position();
  Vector3 offset = t.rotation() * center;
  float halfCore = std::max(height * 0.5f - radius, 0.0f);
  Mover mv{*this, pw, offset, halfCore, std::cos(slopeLimit * Mathf::Deg2Rad)};
  bool wasGrounded = isGrounded();

  Vector3 pos = start;
  CollisionFlags f = mv.slide(pos, motion);

  // Blocked sideways while on the ground: try the ledge as a step (up, across, down).
  Vector3 across{motion.x, 0, motion.z};
  if (Has(f, CollisionFlags::Sides) && stepOffset > 0 && across.sqrMagnitude() > 1e-10f &&
      (wasGrounded || Has(f, CollisionFlags::Below))) {
    Vector3 p2 = start;
    CollisionFlags up = mv.slide(p2, {0, stepOffset, 0});
    float lifted = p2.y - start.y;
    CollisionFlags side = mv.slide(p2, across);
    mv.standOnEdges = true;
    mv.edgeLimitY = start.y + offset.y - halfCore - radius + stepOffset + skinWidth;
    CollisionFlags down = mv.slide(p2, {0, -lifted + std::min(motion.y, 0.0f) - skinWidth, 0});
    Vector3 dir = across.normalized();
    float gainStep = Vector3::Dot(p2 - start, dir), gainPlain = Vector3::Dot(pos - start, dir);
    if (Has(down, CollisionFlags::Below) && gainStep > gainPlain + 1e-4f && p2.y <= start.y + stepOffset + skinWidth) {
      pos = p2;
      f = (up & CollisionFlags::Above) | (side & CollisionFlags::Sides) | down;
    }
  }

  t.SetPosition(pos);
  pw.colliderMoved(*this);
  float dt = world().time().deltaTime;
  velocity_ = dt > 0 ? (pos - start) / dt : Vector3{};
  flags_ = f;
  return f;
}

bool CharacterController::SimpleMove(Vector3 speed) {
  float dt = world().time().deltaTime;
  float g = -PhysicsWorld::of(world()).gravity.y;
  fallSpeed_ = isGrounded() ? g * dt : fallSpeed_ + g * dt;
  Move({speed.x * dt, -fallSpeed_ * dt, speed.z * dt});
  if (isGrounded()) fallSpeed_ = 0;
  return isGrounded();
}

ColliderShape CharacterController::worldShape() const {
  const Transform& t = transform();
  Vector3 c = t.position() + t.rotation() * center;
  float halfCore = std::max(height * 0.5f - radius, 0.0f);
  return ColliderShape::Capsule(c - Vector3{0, halfCore, 0}, c + Vector3{0, halfCore, 0}, radius);
}

void CharacterController::reflect(FieldVisitor& v) {
  Collider::reflect(v);
  v.field("radius", radius);
  v.field("height", height);
  v.field("stepOffset", stepOffset);
  v.field("slopeLimit", slopeLimit);
  v.field("skinWidth", skinWidth);
}

}  // namespace engine
