#pragma once
// How a game component reaches another component: one way for each kind of partner.
//
//   a single instance of this world, in the caller's own folder or a folder below it (the driver
//   and the scene builders sit above every game folder):
//          its static per-world `instance` field       if (auto& d = MyNPCWaveManager::instance.get()) ...
//      (a component with several live copies keeps them in a static `instances` list instead:
//      cashPlusButton::instances. The components that live for the whole run keep their instance
//      behind `Instance()`, which also searches the loaded scenes: the in-house services, below
//      every game folder, RXSoundManager::Instance(), RXAdsManager::Instance(), ...; and the top
//      bar, the settings panel, the store screens and the popup, which only their own folder,
//      the driver and tests reach that way.)
//   a role across folders that may not include each other (mission, actors, hud) or upwards, or
//   a persistent component of another game folder (the top bar, the popup, the store screens):
//          Partner<Role>, below                        if (auto* cash = Partner<CashText>::get()) ...
//   a service of the platform (an SDK, the kit's data tables, the recorder of a test):
//          engine::World::service<T>()                 world().service<sdk::Analytics>()
//   FindObjectOfType is for a component's own lookup of a kit object in the scene (one a
//   reference left unset stands for, "found in the scene at creation"), for the persistent
//   components' own instance search, for the driver and for tests; never to reach a partner one
//   of the ways above reaches.
//
// Partner<Role>, the way across folders:
//   1. The partner's role is a small interface (a class of pure virtual operations) declared in the
//      lowest folder that calls it: in roles/ when callers sit in several folders. A caller never
//      includes the partner's own header, so a lower folder never includes a higher one.
//   2. The partner's single instance registers itself while it is the instance:
//          Partner<CashText>::claim(this, this);      // in Awake, after it won the instance claim
//      The slot holds a weak reference to the owning component, so it reads empty as soon as the
//      owner is destroyed; Partner<CashText>::release(this) in OnDestroy is optional and only ever
//      clears the slot its caller holds.
//   3. A caller tests that the instance exists, then calls it, and skips the call when it does not:
//          if (auto* cash = Partner<CashText>::get()) cash->RefreshCashText();
//
// The slot lives in the current engine::World (like every static of the game), so each test's
// world starts with no partner registered. A later claim replaces an earlier live one: the claimer
// is the instance by then (the single-instance rule destroyed the loser before it could claim).
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/WorldStatic.h"

namespace game {

template <class Role>
class Partner {
 public:
  // The registered live partner, or null.
  static Role* get() {
    Slot& s = slot_.get();
    return s.owner ? s.role : nullptr;
  }

  // `owner` is the live component that implements `role` (usually both are `this`).
  static void claim(engine::Component* owner, Role* role) {
    Slot& s = slot_.get();
    s.owner = owner;
    s.role = owner ? role : nullptr;
  }
  // Clears the slot only when `owner` holds it; a no-op for anyone else.
  static void release(const engine::Component* owner) {
    Slot& s = slot_.get();
    if (s.owner.get() == owner) {
      s.owner = nullptr;
      s.role = nullptr;
    }
  }

 private:
  struct Slot {
    engine::Ref<engine::Component> owner;
    Role* role = nullptr;
  };
  static inline engine::WorldStatic<Slot> slot_;
};

}  // namespace game
