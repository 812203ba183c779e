/*
 * Builds game objects around a Transform and reports activation changes and added components to
 * the world.
 */
#include "platform/engine/GameObject.h"

#include <atomic>

#include "platform/engine/World.h"

namespace engine {

GameObject::GameObject(World& w, std::string n) : name(std::move(n)), world_(&w) {
  auto t = std::make_unique<Transform>();
  transform_ = t.get();
  // Wired by hand: attach() would notify the world while this object is still being constructed.
  t->go_ = this;
  t->type_ = &componentTypeOf<Transform>();
  t->awoken_ = true;
  t->started_ = true;
  components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

std::size_t GameObject::nextCastSlot() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  world_->activeChanged(*this);
}

bool GameObject::survivesSceneLoad() const {
  // The root's mark decides; one set on a child is ignored.
  const Transform* t = transform_;
  while (t->parent()) t = t->parent();
  return t->gameObject().survives_;
}

void GameObject::attach(std::unique_ptr<Component> c, const ComponentType& type) {
  Component& ref = *c;
  // Owner and type come first, as the world may wake the component at once.
  ref.go_ = this;
  ref.type_ = &type;
  components_.push_back(std::move(c));
  world_->attachComponent(*this, ref);
}

}  // namespace engine
