#pragma once
// Position, rotation and scale of a game object, relative to its parent, and the hierarchy.
// World values are computed from the parent chain on every read (no caches to go stale).
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class Transform final : public Component {
 public:
  Transform() = default;
  Transform(const Transform& o) : Component(o), localPosition(o.localPosition), localRotation(o.localRotation), localScale(o.localScale) {}

  Vector3 localPosition;
  Quaternion localRotation;
  Vector3 localScale = Vector3::one();

  Transform* parent() const { return parent_; }
  // worldPositionStays keeps the world pose (the default, also for SetParent(nullptr)).
  void SetParent(Transform* p, bool worldPositionStays = true);
  int childCount() const { return int(children_.size()); }
  Transform* GetChild(int i) const { return children_.at(std::size_t(i)); }
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int i);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // A direct child by name, or a path "a/b/c" of names below this transform.
  Transform* Find(std::string_view path) const;
  Transform& root();
  bool IsChildOf(const Transform& t) const;  // true for itself too

  Vector3 position() const;
  void SetPosition(Vector3 p);
  Quaternion rotation() const;
  void SetRotation(Quaternion q);
  Vector3 lossyScale() const;
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  Vector3 localEulerAngles() const { return localRotation.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { localRotation = Quaternion::Euler(e); }
  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  void SetPositionAndRotation(Vector3 p, Quaternion q) { SetPosition(p); SetRotation(q); }

  // position(), rotation() and lossyScale() from one walk up the parents (the same values).
  void worldPose(Vector3& position, Quaternion& rotation, Vector3& scale) const;
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const { return rotation().inverse() * world; }
  void Translate(Vector3 delta, bool worldSpace = false);
  void Rotate(Vector3 eulerDegrees, bool worldSpace = false);
  void LookAt(Vector3 target, Vector3 up = Vector3::up());

 private:
  friend class World;
  friend class GameObject;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace engine
