#pragma once
// The refresh-after-grant signal behind GameConfiguration::isGrenadeMediBuy.
//
// A grenade or medical-kit grant raises the flag. Every live component that shows one of those
// stocks (mission enemy counter, player controller, grenade and medical-kit shop) is a consumer:
//
//   void OnEnable() override  { GameConfiguration::grantSignal->registerConsumer(*this); }
//   void OnDisable() override { GameConfiguration::grantSignal->unregisterConsumer(*this); }
//   void Update() override {
//     if (GameConfiguration::grantSignal->shouldReload(*this)) {
//       ...reread keys::TotalGernades / keys::TotalMedicKits...;
//       GameConfiguration::grantSignal->reloaded(*this);
//     }
//   }
//
// Rules: each registered consumer reloads once per grant, in the first frame it asks after the
// grant, whichever consumer runs first. The flag clears only when every live consumer has reloaded
// the latest grant; with no consumer alive it stays set, and the first consumers that appear reload
// once. A consumer that goes away (unregistered or destroyed) no longer holds the flag up. A grant
// that arrives while some consumers have reloaded and others have not makes all of them reload again
// (once). Asking without registering registers the consumer from then on, but only registered
// consumers are waited for by the others, so register in OnEnable. Writes of the flag made directly
// (without raise) are adopted as a grant the next time the signal is consulted.
// Lifetime: one per world (a WorldStatic of GameConfiguration). Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Object.h"

namespace game {

class GrantSignal {
 public:
  // A grant happened: sets the flag and makes every consumer due for one reload.
  void raise();

  void registerConsumer(const engine::Object& consumer);    // idempotent
  void unregisterConsumer(const engine::Object& consumer);  // idempotent; may clear the flag
  // True when this consumer has not yet reloaded the latest grant while the flag is set.
  bool shouldReload(const engine::Object& consumer);
  // The consumer has reread the stocks; clears the flag when it was the last one due.
  void reloaded(const engine::Object& consumer);

  bool isSet() const;                 // the flag, GameConfiguration::isGrenadeMediBuy
  std::size_t consumerCount() const;  // live registered consumers

 private:
  struct Entry {
    std::shared_ptr<engine::ObjectHandle> handle;  // reads empty once the consumer is destroyed
    std::uint64_t seenGrant;                        // the last grant this consumer reloaded
  };
  Entry* find(const engine::Object& consumer);
  void adoptFlag();       // a direct write of the flag counts as a grant
  void pruneDestroyed();
  void clearIfAllReloaded();

  std::uint64_t grant_ = 0;   // grants raised so far in this world
  bool knownFlag_ = false;    // the flag as this signal last saw or wrote it
  std::vector<Entry> consumers_;
};

}  // namespace game
