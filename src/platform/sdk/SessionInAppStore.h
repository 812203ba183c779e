#pragma once
// The in-app store as a recorded session sees it: every store the game uses stands behind this
// one (SandboxStoreTicker::install puts it there). What the store answers is an outside answer
// (engine/SessionTap.h) taken at the frame it reaches the game: its callbacks on channel "iap"
// (initialised, initialisation failed, a purchase to process with its token, a failure, a
// pending purchase, a restore's end), its answers to the game's questions on "iap?product" and
// "iap?initialized". A recording notes them as they pass; a replay hands the game the recorded
// ones, at the same frames, and drops what the store behind says (the game's calls still go to
// it, so a sandbox behind follows the game: its ledger ends as the recorded one did). With no
// session the calls and answers pass straight through.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/InAppStore.h"

namespace engine {
class World;
}

namespace sdk {

class SessionInAppStore final : public InAppStore, private InAppStore::Listener {
 public:
  // `tickInner` advances the store behind by real seconds (its answers come from there).
  SessionInAppStore(engine::World& w, std::shared_ptr<InAppStore> inner, std::function<void(double)> tickInner);
  ~SessionInAppStore() override;  // the store behind (it may outlive this) calls it no more
  SessionInAppStore(const SessionInAppStore&) = delete;
  SessionInAppStore& operator=(const SessionInAppStore&) = delete;

  InAppStore& inner() { return *inner_; }
  // The store behind `service` when it is one of these, else `service` itself.
  static InAppStore* innerOf(InAppStore* service);

  // Advances the store behind; in a replay, then hands the game this frame's recorded answers.
  void tick(double realSeconds);

  // Whether `payload` is a sound answer of channel "iap", "iap?product" or "iap?initialized".
  static bool validAnswer(std::string_view channel, std::string_view payload, std::string& why);

  // InAppStore
  void initialize(const std::vector<std::string>& productIds, ProductKind kind, InAppStore::Listener* listener) override;
  void setListener(InAppStore::Listener* listener) override { game_ = listener; }
  bool isInitialized() const override;
  const StoreProduct* product(const std::string& productId) const override;
  void initiatePurchase(const std::string& productId) override { inner_->initiatePurchase(productId); }
  void confirmPendingPurchase(const std::string& token) override { inner_->confirmPendingPurchase(token); }
  void restoreTransactions(std::function<void(bool ok)> done) override;

 private:
  // Listener: what the store behind answers.
  void OnInitialized() override;
  void OnInitializeFailed(InitializationFailureReason reason) override;
  void ProcessPurchase(const StorePurchase& purchase) override;
  void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) override;
  void OnPurchasePending(const StorePurchase& purchase) override;

  bool replaying() const;
  // A callback of the store behind: noted when recording, then handed to the game; dropped in a
  // replay (the file answers).
  void arrived(const std::string& text);
  // Hands one recorded (or live) callback to the game.
  void deliver(const std::string& text);
  // One question's answer: `live` when recording or with no session, the recorded one in a replay.
  std::string ask(std::string_view channel, std::string live) const;

  engine::World& world_;
  std::shared_ptr<InAppStore> inner_;
  std::function<void(double)> tickInner_;
  InAppStore::Listener* game_ = nullptr;
  std::deque<std::function<void(bool)>> restores_;  // a replay's restores waiting for their end
  mutable std::map<std::string, StoreProduct> answered_;  // products as a replay answered them
};

}  // namespace sdk
