#pragma once
// The persistent overlay that reports purchase and reward results ("Success" / "Failed" with a
// short text) and shows the three upgrade offers. One instance for the whole run: the first wins
// and survives scene loads; a later copy destroys its object. While it is the instance it plays the
// MessagePopup role (the grants' results, the mission outcome's offer).
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/WorldStatic.h"
#include "platform/engine/ui/Text.h"
#include "roles/MessagePopupRole.h"

namespace game {

class GenericPopup : public engine::Component, public MessagePopup {
 public:
  static engine::WorldStatic<engine::Ref<GenericPopup>> _instance;
  static GenericPopup* Instance();  // the live instance or null

  // --- scene data ---
  engine::Ref<engine::ui::Text> messageText;
  engine::Ref<engine::GameObject> genericPopup;           // the message panel
  engine::Ref<engine::GameObject> unlockAllWeaponsPopup;  // offer panels
  engine::Ref<engine::GameObject> unlockAllLevelsPopup;
  engine::Ref<engine::GameObject> unlockAllGamePopup;
  bool IsFromPauseOrFail = false;  // the offer was opened from the pause or fail screen; set by the opener

  static inline const float kHideSeconds = 3.0f;  // game time the message stays up
  static inline const engine::Color kFailedColor = engine::Color::red();

  // The level-complete panel comes back through the MissionOutcome role, the cash-bundles icon
  // and the offers bought through the CashBundles role; either absent: skipped (an offer is then
  // granted directly).
  void SetMessageText(const std::string& type, const std::string& msg) override;
  void OfferPopupActive(const std::string& type) override;
  void OfferPopupFromPauseOrFail(const std::string& type) override;
  void OfferBuyBtnClick(const std::string& type);
  void PanelActive();
  void ShowIcon();

  void Awake() override;
  void OnDestroy() override;
  void reflect(engine::FieldVisitor& v) override;
  void operations(engine::OperationList& ops) override;

 private:
  engine::Ref<engine::GameObject> offerPanel(const std::string& type) const;
  engine::Color normalColor_ = engine::Color::black();  // the label's colour as the scene set it
};

}  // namespace game
