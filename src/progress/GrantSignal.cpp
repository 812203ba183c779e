/*
 * Gives each raised grant a number and notes, per consumer, the last number it reloaded; a
 * consumer is due while the two differ. Registering, asking and reporting first take in a flag
 * written from outside and drop destroyed consumers, because a dead entry left one grant behind
 * would keep the flag up. The flag itself lives in GameConfiguration, so this class keeps its own
 * copy to notice outside writes.
 */
#include "progress/GrantSignal.h"

#include <algorithm>

#include "progress/GameConfiguration.h"

namespace game {

namespace {
bool& flag() { return GameConfiguration::isGrenadeMediBuy.get(); }
}  // namespace

// Only a change from false to true counts as a grant; writing true over a raised flag adds none. A
// flag lowered from outside is copied too, so the next rise is noticed.
void GrantSignal::adoptFlag() {
  if (flag() && !knownFlag_) ++grant_;
  knownFlag_ = flag();
}

void GrantSignal::pruneDestroyed() {
  std::erase_if(consumers_, [](const Entry& e) { return !e.handle || !e.handle->target; });
}

GrantSignal::Entry* GrantSignal::find(const engine::Object& consumer) {
  for (auto& e : consumers_)
    if (e.handle == consumer.handle()) return &e;
  return nullptr;
}

// Lowering knownFlag_ together with the flag lets a later direct write register as a new rise.
void GrantSignal::clearIfAllReloaded() {
  if (!flag() || consumers_.empty()) return;  // nobody alive yet: keep it for the first ones
  for (const auto& e : consumers_)
    if (e.seenGrant != grant_) return;
  flag() = false;
  knownFlag_ = false;
}

void GrantSignal::raise() {
  ++grant_;
  flag() = true;
  knownFlag_ = true;
}

// A known consumer keeps its seenGrant, so registering twice changes nothing. With the flag up at
// grant 3, a newcomer is stored with 2 and is due at once; adoptFlag has run, so grant_ is at
// least 1 and the subtraction cannot wrap.
void GrantSignal::registerConsumer(const engine::Object& consumer) {
  adoptFlag();
  pruneDestroyed();
  if (find(consumer)) return;
  // A consumer arriving while the flag is up has not shown the granted stock yet.
  consumers_.push_back({consumer.handle(), flag() ? grant_ - 1 : grant_});
}

void GrantSignal::unregisterConsumer(const engine::Object& consumer) {
  adoptFlag();
  std::erase_if(consumers_, [&](const Entry& e) { return e.handle == consumer.handle(); });
  pruneDestroyed();
  clearIfAllReloaded();
}

bool GrantSignal::shouldReload(const engine::Object& consumer) {
  adoptFlag();
  pruneDestroyed();
  clearIfAllReloaded();  // a consumer that went away unannounced may have been the last one due
  if (!flag()) return false;
  Entry* e = find(consumer);
  if (!e) {
    registerConsumer(consumer);
    // Looked up again because the entry now exists; it was entered one grant behind, so the answer
    // is true.
    e = find(consumer);
  }
  return e->seenGrant != grant_;
}

void GrantSignal::reloaded(const engine::Object& consumer) {
  adoptFlag();
  pruneDestroyed();
  if (Entry* e = find(consumer)) e->seenGrant = grant_;
  else consumers_.push_back({consumer.handle(), grant_});
  clearIfAllReloaded();
}

bool GrantSignal::isSet() const { return GameConfiguration::isGrenadeMediBuy.get(); }

std::size_t GrantSignal::consumerCount() const {
  return std::size_t(std::count_if(consumers_.begin(), consumers_.end(),
                                   [](const Entry& e) { return e.handle && e.handle->target; }));
}

}  // namespace game
