#pragma once
// An on-screen cash counter or cash-bundle button of the cash kit. Counters register at creation
// and rewrite their label from the stored keys::Cash every frame; a change of cash made through the kit
// runs a count-up from the label's number. A counter with an unlock type shows itself only while
// that unlock is not owned.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/WorldStatic.h"
#include "platform/engine/ui/Text.h"

namespace game {

class cashPlusButton : public engine::Component {
 public:
  enum class type_ { none = 0, IAP_UNLOCK_ALL = 1, IAP_UNLOCK_LEVELS = 2, IAP_UNLOCK_ITEMS = 3 };

  static engine::WorldStatic<std::vector<engine::Ref<cashPlusButton>>> instances;

  // --- scene data ---
  engine::Ref<engine::ui::Text> cashText;  // optional; shows the cash and one space
  std::string message_to_show;             // the video reward's message; "<cash> cash!" when empty
  engine::Ref<engine::GameObject> popup_confirmation;  // optional
  type_ buttonType = type_::none;

  // Count-up timing, scaled seconds.
  static inline const float kCountUpDelay = 2.7f;
  static inline const float kCountUpStep = 0.025f;
  static inline const int kCountUpSteps = 20;
  static inline const float kCountUpHold = 1.0f;

  static void refreshSt(bool val);
  void refreshCash(bool val);
  static void refresh_IAP_afterSuccess();
  void zCashBundles();
  void zIAP_Unlock_button(int i);
  void zWatchVideo();
  void giveReward();
  void panelOff();

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnApplicationQuit() override;
  void reflect(engine::FieldVisitor& v) override;
  void operations(engine::OperationList& ops) override;

 private:
  engine::Routine countUp(long long from, long long to);
  void showOwnedState();
};

}  // namespace game
