#pragma once
// The store overlay opened from the main menu's store button and the top bar's cash "+": the free
// claim, two rewarded-video cash offers and the catalogue's products. Persistent: the first one is
// the instance and survives scene loads; a later copy destroys its object. It is the grant of the
// products it sells (InAppBtnClick, wired as its purchase buttons' success actions) and of the
// offers bought through the message popup (it plays the CashBundles role while it is the instance).
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/WorldStatic.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "roles/CashBundlesRole.h"

namespace game {

class CashBundlesScreen : public engine::Component, public CashBundles {
 public:
  static engine::WorldStatic<engine::Ref<CashBundlesScreen>> _instance;
  static CashBundlesScreen* Instance();

  // --- scene data ---
  engine::Ref<engine::GameObject> _UIRoot;
  engine::Ref<engine::ui::Button> _UnlockAllWeaponsBtn;
  engine::Ref<engine::ui::Button> _UnlockStarterBtn;
  engine::Ref<engine::ui::Button> _RemoveAdsBtn;
  engine::Ref<engine::ui::Button> _ClaimFreeBtn;
  engine::Ref<engine::ui::Button> _3VideosBtn;
  engine::Ref<engine::ui::Button> _UnlockAllBtn;
  // The three-videos offer's label (optional): it counts the videos watched toward the offer, so
  // each one shows its answer before the third pays.
  engine::Ref<engine::ui::Text> _3VideosText;

  // --- state for this run (not stored) ---
  int videosCount = 0;  // rewarded videos watched toward the three-videos offer

  static inline const int kThreeVideos = 3;  // videos the three-videos offer pays after

  void ShowCashBundleScreen() override;
  void HideCashBundleScreen();
  void ShowIcon() override;
  void CheckScene();
  void ClaimFreeBtnClick();
  void ThreeVideosBtnClick();
  // The three-videos label for `videosCount`: the offer, then the videos watched of three.
  static std::string threeVideosLabel(int watched);
  void WatchVideoCoinsBtnClick();
  void InAppBtnClick(const std::string& id);
  void UnlockALLSuccess();
  void UnlockAllWeaponsSuccess();
  void UnlockAllLevelSuccess();
  void InAppFailedCallback();
  // CashBundles: an offer bought through the message popup or the mission outcome.
  void UnlockThroughCashBundles(const std::string& type) override;

  // The grant of a bought product id by the catalogue table; `screen` (may be null) also updates
  // its buttons. Unknown ids do nothing.
  static void dispatch(const std::string& id, CashBundlesScreen* screen);
  static bool isDispatched(const std::string& id);  // the table holds `id`
  static bool paysFromEconomy(const std::string& id);  // one of its packs: pays the economy's purchase of `id`

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void reflect(engine::FieldVisitor& v) override;
  void operations(engine::OperationList& ops) override;
};

}  // namespace game
