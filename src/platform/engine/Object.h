#pragma once
// Base of everything a Ref<T> can point at (game objects and components).
// Each object owns a small shared handle; the handle's target is cleared when the object is
// destroyed, which is how every reference reads as empty afterwards.
#include <cstdint>
#include <memory>

namespace engine {

class Object;

struct ObjectHandle {
  Object* target = nullptr;  // null once the object is destroyed
};

class Object {
 public:
  virtual ~Object();
  Object& operator=(const Object&) = delete;

  const std::shared_ptr<ObjectHandle>& handle() const { return handle_; }
  uint64_t instanceId() const { return id_; }
  // False from the moment the object is destroyed (deferred destroys: at the end of the frame).
  bool alive() const { return handle_->target != nullptr; }

 protected:
  Object();
  Object(const Object&);  // a copy is a new object with a new identity
  void invalidate() { handle_->target = nullptr; }  // every Ref to this reads empty from now on
  friend class World;

 private:
  std::shared_ptr<ObjectHandle> handle_;
  uint64_t id_;
};

}  // namespace engine
