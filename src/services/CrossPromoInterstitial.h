#pragma once
// The cross-promotion interstitial, the ads manager's fallback when no ad interstitial is ready.
// Loaded whenever there is a promoted application to show; each show advertises the next one in
// turn. Keeps and logs what it shows. A persistent single instance, like the icons controller.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/WorldStatic.h"

namespace game {

class CrossPromoInterstitial : public engine::Component {
 public:
  static engine::WorldStatic<engine::Ref<CrossPromoInterstitial>> _instance;
  static CrossPromoInterstitial* Instance();  // the live instance or null

  std::vector<std::string> shown;  // package names advertised, oldest first

  bool isInterstitialLoaded() const;
  void showInterstitial();  // nothing when not loaded

  void Awake() override;
  void operations(engine::OperationList& ops) override;

 private:
  std::size_t next_ = 0;  // the promoted application shown next
};

}  // namespace game
