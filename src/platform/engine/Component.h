#pragma once
// ============================================================================================
// Component lifecycle and the frame, the contract every game component relies on.
//
// Per component:
//   Awake        once, when its object is first active in the hierarchy. A component added to
//                an inactive object (or to an object built inside a World::BuildScope, such as a
//                scene being built or a copy being instantiated) wakes only when the object is
//                first live: activated, or the scope closed. Fields set by builders are in place
//                by then.
//   OnEnable     right after Awake (if enabled), and every time it becomes enabled and active.
//   Start        once, before its first Update: in the frame after the one in which it woke when
//                it woke during a frame; before the first frame for objects of a freshly loaded
//                scene. A component that is disabled then starts when first enabled.
//   Update, LateUpdate   every frame while enabled and active (after Start).
//   FixedUpdate  per fixed step while enabled and active (after Start).
//   OnDisable    when disabled or deactivated (only if it had been enabled).
//   OnDestroy    when destroyed (only if it had woken).
//   Also OnTriggerEnter/Stay/Exit, OnCollisionEnter (physics), OnGUI (immediate-mode labels),
//   OnAnimatorIK, OnApplicationPause, OnApplicationQuit.
//
// The frame, in this order (World::Step):
//   1. the clock advances; a pending scene load is applied (flush store, tell the systems the
//      scene unloads, destroy every object not marked to survive, build the new scene, wake it,
//      tell the systems it loaded)
//   2. Start for components due
//   3. fixed steps of fixedDeltaTime scaled seconds (none while the time scale is 0), each:
//      FixedUpdate, then the systems' fixed step (physics with its contact callbacks), then
//      routines waiting for the fixed update
//   4. input sampled
//   5. Update
//   6. routines resumed
//   7. delayed calls (Invoke) due
//   8. animator IK passes (OnAnimatorIK)
//   9. LateUpdate
//  10. the systems' late frame (WorldSystem::lateFrame, in the order the systems were added:
//      the immediate-mode labels cleared, navigation agents moved, the simulated ad network's
//      events delivered, ...)
//  11. OnGUI
//  12. deferred destroys applied (delayed ones once due); destroyed components leave the update
//      lists, ended routines the routine table, and destroyed objects are freed
//  13. store flushed (changed keys in one transaction)
// Update passes walk the list as it was when the pass began and skip what was destroyed mid-pass.
//
// Lifecycle overrides must be public, so the world can tell which callbacks a class has.
// ============================================================================================
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <variant>
#include <vector>

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider;
struct Collision;

// What the driver may pass to an operation a component lists for it.
using OperationArg = std::variant<std::monostate, int, float, std::string>;

class OperationList {
 public:
  void add(std::string name, std::function<void(const OperationArg&)> fn) {
    ops_.push_back({std::move(name), std::move(fn)});
  }
  const std::function<void(const OperationArg&)>* find(std::string_view name) const {
    for (auto& o : ops_)
      if (o.first == name) return &o.second;
    return nullptr;
  }
  const std::vector<std::pair<std::string, std::function<void(const OperationArg&)>>>& all() const { return ops_; }

 private:
  std::vector<std::pair<std::string, std::function<void(const OperationArg&)>>> ops_;
};

// Which per-frame callbacks a class overrides; only those are put on the world's update lists.
enum CallbackMask : unsigned {
  kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4, kOnGUI = 8, kAnimatorIK = 16,
};

struct ComponentType {
  std::string name;  // class name without namespace, e.g. "RXAdsManager"
  Component* (*clone)(const Component& src, GameObject& dst) = nullptr;  // null: not copyable
  unsigned callbacks = 0;
  // GameObject::GetComponent's memo, by cast target slot: 0 not known yet, 1 this class is one,
  // 2 it is not (the answer is the same for every object of the class).
  mutable std::vector<unsigned char> castMemo;
};

std::string demangleTypeName(const std::type_info& ti);

class Component : public Object {
 public:
  ~Component() override;

  // --- lifecycle (override the ones you need; keep them public) ---
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(Collision&) {}
  virtual void OnGUI() {}
  virtual void OnAnimatorIK(int layerIndex) { (void)layerIndex; }
  virtual void OnApplicationPause(bool paused) { (void)paused; }
  virtual void OnApplicationQuit() {}

  // --- reflection ---
  virtual void reflect(FieldVisitor&) {}
  virtual void operations(OperationList&) {}  // operations the driver may call

  // --- identity ---
  const std::string& typeName() const;
  const ComponentType& type() const { return *type_; }
  GameObject& gameObject() const { return *go_; }
  Transform& transform() const;
  World& world() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view t) const;

  // --- enabled state ---
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);  // OnEnable/OnDisable as the state changes
  bool isActiveAndEnabled() const;
  bool awoken() const { return awoken_; }
  bool ticking() const { return ticking_; }  // receives per-frame callbacks now
  bool started() const { return started_; }

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;

  // --- routines ---
  RoutineHandle StartCoroutine(Routine r);
  void StopCoroutine(RoutineHandle& h) { h.stop(); }
  void StopAllCoroutines();

  // --- delayed calls, in game (scaled) time; cancelled by CancelInvoke or destruction only ---
  void Invoke(std::string name, float seconds, std::function<void()> fn);
  void InvokeRepeating(std::string name, float seconds, float rate, std::function<void()> fn);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;

 protected:
  Component() = default;
  Component(const Component& o) : Object(o), enabled_(o.enabled_) {}

 private:
  friend class World;
  friend class GameObject;
  GameObject* go_ = nullptr;
  const ComponentType* type_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyed_ = false;  // OnDestroy has run
  bool enableNotified_ = false;  // OnEnable ran and OnDisable has not yet
  bool ticking_ = false;    // enabled, woken, object live, not destroyed: what the update passes test
};

// componentTypeOf<T>() is defined in GameObject.h, where components can be copied.
template <class T>
const ComponentType& componentTypeOf();

}  // namespace engine
