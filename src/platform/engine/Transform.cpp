/*
 * Computes world values by folding local ones up the parent chain; the world setters go the other
 * way, converting into the parent's space and writing only local fields. Changes to the hierarchy
 * keep parent_ and the parent's children_ in step, then notify the world.
 */
#include "platform/engine/Transform.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace engine {

namespace {
// A scale axis within 1e-12 of zero inverts to 0, so a flattened axis yields 0 instead of infinity
// or NaN.
Vector3 safeInverse(Vector3 s) {
  auto inv = [](float v) { return std::fabs(v) < 1e-12f ? 0.0f : 1.0f / v; };
  return {inv(s.x), inv(s.y), inv(s.z)};
}
}  // namespace

Vector3 Transform::position() const {
  Vector3 p = localPosition;
  // Scale, then rotate, then translate: local (1,0,0) under an unrotated parent at (10,0,0) with
  // scale 2 ends at (12,0,0).
  for (const Transform* t = parent_; t; t = t->parent_) p = t->localRotation * Vector3::Scale(t->localScale, p) + t->localPosition;
  return p;
}

void Transform::SetPosition(Vector3 p) { localPosition = parent_ ? parent_->InverseTransformPoint(p) : p; }

Quaternion Transform::rotation() const {
  Quaternion q = localRotation;
  for (const Transform* t = parent_; t; t = t->parent_) q = t->localRotation * q;
  return q;
}

void Transform::SetRotation(Quaternion q) {
  // Cancels the parent's world rotation, so that parent times local gives q again; normalizing
  // stops rounding errors from building up.
  localRotation = parent_ ? (parent_->rotation().inverse() * q).normalized() : q;
}

// Multiplies axis by axis and ignores rotation, so the skew of a rotated child under a non-uniform
// scale is not represented.
Vector3 Transform::lossyScale() const {
  Vector3 s = localScale;
  for (const Transform* t = parent_; t; t = t->parent_) s = Vector3::Scale(t->localScale, s);
  return s;
}

void Transform::worldPose(Vector3& p, Quaternion& q, Vector3& s) const {
  p = localPosition;
  q = localRotation;
  s = localScale;
  for (const Transform* t = parent_; t; t = t->parent_) {
    p = t->localRotation * Vector3::Scale(t->localScale, p) + t->localPosition;
    q = t->localRotation * q;
    s = Vector3::Scale(t->localScale, s);
  }
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  return position() + rotation() * Vector3::Scale(lossyScale(), local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  // Undoes TransformPoint in reverse order: translation, rotation, scale.
  return Vector3::Scale(safeInverse(lossyScale()), rotation().inverse() * (world - position()));
}

void Transform::Translate(Vector3 delta, bool worldSpace) {
  SetPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::Rotate(Vector3 e, bool worldSpace) {
  // Multiplying on the left turns about the world axes, on the right about the object's own.
  if (worldSpace) SetRotation(Quaternion::Euler(e) * rotation());
  else localRotation = (localRotation * Quaternion::Euler(e)).normalized();
}

void Transform::LookAt(Vector3 target, Vector3 upDir) {
  Vector3 d = target - position();
  // A target closer than about 1e-6 units gives no usable direction, so the rotation stays.
  if (d.sqrMagnitude() > 1e-12f) SetRotation(Quaternion::LookRotation(d, upDir));
}

bool Transform::IsChildOf(const Transform& t) const {
  for (const Transform* p = this; p; p = p->parent_)
    if (p == &t) return true;
  return false;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

// Descends one name per segment, the first matching child winning, without backtracking. "a/b"
// looks for a here, then b below it; an empty path gives null.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view seg = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->gameObject().name == seg) { next = c; break; }
    if (!next) return nullptr;
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return cur == this ? nullptr : const_cast<Transform*>(cur);
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
  if (p == parent_) return;
  World& w = gameObject().world();
  if (!gameObject().alive() || gameObject().destroyed_ || (p && p->gameObject().destroyed_)) {
    w.log().error("SetParent: '" + gameObject().name + "' or its new parent is being destroyed");
    return;
  }
  // A cycle would make every walk up the parents endless. IsChildOf is true for the transform
  // itself, so self-parenting is refused too.
  if (p && p->IsChildOf(*this)) {
    w.log().error("SetParent: '" + gameObject().name + "' cannot become a child of its own descendant '" +
                  p->gameObject().name + "'");
    return;
  }
  // Read before relinking, since these values depend on the old parent chain.
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = p;
  if (p) p->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    // World scale 3 under a parent of scale 2 becomes local 1.5.
    localScale = p ? Vector3::Scale(ws, safeInverse(p->lossyScale())) : ws;
  }
  w.reparented(gameObject());
}

int Transform::GetSiblingIndex() const {
  if (parent_) {
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return int(it - parent_->children_.begin());
  }
  auto roots = gameObject().world().roots();
  auto it = std::find(roots.begin(), roots.end(), &gameObject());
  return it == roots.end() ? 0 : int(it - roots.begin());
}

void Transform::SetSiblingIndex(int i) {
  if (!parent_) return;  // root order is creation order
  auto& v = parent_->children_;
  std::erase(v, this);
  // Clamped after the removal, so with three children an index of 9 becomes 2, the last place.
  i = std::clamp(i, 0, int(v.size()));
  v.insert(v.begin() + i, this);
  gameObject().world().hierarchyChanged();
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(int(parent_->children_.size()));
}

}  // namespace engine
