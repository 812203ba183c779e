#pragma once
// A named object in a scene: tag, layer, active flag, a Transform and an ordered list of
// components. Owned by the World; refer to it with Ref<GameObject>.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace engine {

class World;

class GameObject final : public Object {
 public:
  ~GameObject() override;
  GameObject(const GameObject&) = delete;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  Transform& transform() const { return *transform_; }
  World& world() const { return *world_; }

  bool activeSelf() const { return activeSelf_; }
  // Active and every parent active.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Activation wakes and enables components now; deactivation disables them and stops their
  // routines now.
  void SetActive(bool on);
  bool CompareTag(std::string_view t) const { return tag == t; }
  // A template (prototype) object never wakes, updates or shows up in searches; Instantiate copies it.
  bool isTemplate() const { return template_; }
  bool survivesSceneLoad() const;

  // Adds a component. On a live object outside a build scope it wakes at once (Awake, OnEnable).
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c), componentTypeOf<T>());
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = castTo<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = castTo<T>(c.get())) out.push_back(t);
    return out;
  }
  // Depth first, this object first. Inactive objects are skipped unless includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* ch : transform_->children())
      if (auto* t = ch->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent())
      if (auto* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Copies a component onto this object (Instantiate uses it through ComponentType::clone).
  template <class T>
  T& AddComponentCopy(const T& src) {
    auto c = std::make_unique<T>(src);
    T& ref = *c;
    attach(std::move(c), componentTypeOf<T>());
    return ref;
  }

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  explicit GameObject(World& w, std::string n);
  void attach(std::unique_ptr<Component> c, const ComponentType& type);
  static std::size_t nextCastSlot();
  template <class T>
  static std::size_t castSlotOf() {
    static const std::size_t slot = nextCastSlot();
    return slot;
  }
  // dynamic_cast<T*>(c), asked of the runtime only once per component class and T: a miss is
  // remembered in the class's type record (the most derived class, as AddComponent made it).
  template <class T>
  static T* castTo(Component* c) {
    const ComponentType* ty = c->type_;
    if (!ty) return dynamic_cast<T*>(c);
    const std::size_t slot = castSlotOf<T>();
    std::vector<unsigned char>& memo = ty->castMemo;
    if (slot < memo.size() && memo[slot] != 0) {
      if (memo[slot] == 2) return nullptr;
      if constexpr (requires { static_cast<T*>(std::declval<Component*>()); }) return static_cast<T*>(c);
      else return dynamic_cast<T*>(c);
    }
    T* t = dynamic_cast<T*>(c);
    if (memo.size() <= slot) memo.resize(slot + 1, 0);
    memo[slot] = t ? 1 : 2;
    return t;
  }
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (Transform* ch : transform_->children()) ch->gameObject().collectInChildren<T>(out, includeInactive);
  }

  World* world_;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;  // [0] is the Transform
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool live_ = false;         // callbacks flow: active in hierarchy, woken, not a template
  bool deferWake_ = false;    // built inside a build scope that has not closed yet
  bool template_ = false;
  bool survives_ = false;     // root marked to survive scene loads
  bool destroyQueued_ = false;
  bool destroyed_ = false;
  std::size_t slot_ = 0;      // index in the world's object table
};

template <class T>
const ComponentType& componentTypeOf() {
  static const ComponentType t = [] {
    ComponentType ct;
    std::string n = demangleTypeName(typeid(T));
    auto p = n.rfind("::");
    ct.name = p == std::string::npos ? n : n.substr(p + 2);
    if constexpr (std::is_copy_constructible_v<T> && !std::is_same_v<T, Transform>) {
      ct.clone = [](const Component& src, GameObject& dst) -> Component* {
        return &dst.AddComponentCopy<T>(static_cast<const T&>(src));
      };
    }
    unsigned m = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= kLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= kFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnGUI), void (Component::*)()>) m |= kOnGUI;
    if constexpr (!std::is_same_v<decltype(&T::OnAnimatorIK), void (Component::*)(int)>) m |= kAnimatorIK;
    ct.callbacks = m;
    return ct;
  }();
  return t;
}

template <class T> T* Component::GetComponent() const { return go_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool inc) const { return go_->GetComponentInChildren<T>(inc); }
template <class T> T* Component::GetComponentInParent() const { return go_->GetComponentInParent<T>(); }

}  // namespace engine
