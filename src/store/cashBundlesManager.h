#pragma once
// The cash kit's manager (persistent, one per process): owns the stored cash value and the
// cash-bundles canvas. Every change of cash made through the kit refreshes every registered
// counter with a count-up, plays the coin sound and runs the refresh callbacks.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/WorldStatic.h"
#include "platform/engine/audio/AudioSource.h"
#include "progress/StoredKeys.h"

namespace game {

class IN_APP_GameCont;

class cashBundlesManager : public engine::Component {
 public:
  static engine::WorldStatic<engine::Ref<cashBundlesManager>> instance;
  // The stored key that holds the cash: the progress store's keys::Cash, which the counters, the top
  // bar and every grant use (the products file's CASH_STR_ASSIGN is checked to say the same).
  static engine::WorldStatic<std::string> CASH_STR;
  static inline const std::string CONST_NON_CONSUMABLE_BUTTON = keys::kNonConsButtonPrefix;
  static engine::WorldStatic<std::vector<std::function<void()>>> refreshDelegate;  // run after every change

  // --- scene data ---
  std::string CASH_STR_ASSIGN = keys::Cash.name;
  std::vector<int> cashRewards_Videos;  // cash paid by the video rewards, by option (economy.json's cashKitVideoCash)
  engine::Ref<engine::GameObject> bundlesCanvas;    // its first child is the bundles panel
  engine::Ref<engine::GameObject> TOPBAR;
  engine::Ref<engine::AudioSource> coinRefreshSound;
  engine::Ref<IN_APP_GameCont> InAppScript;
  bool testingIAPS = false;
  engine::Ref<engine::GameObject> iapButtons;  // holds the purchase buttons as children

  static int getCash();
  static void addCash(int cashi);  // saturates at the 32-bit limits
  static void setCash(int cashi);
  static void showCashBundle();
  static void hideCashBundleS();
  void hideCashBundle();
  static void setRefreshDelegate(std::function<void()> callback);
  void unlockAll_Button(int i);
  static void IAP_BUTTON(int i);
  static void popub_message(const std::string& msg);
  static bool enableDisable_NON_CONS_BUTTON(int i);  // true: unlock i is not owned
  // The cash video reward of option i, or -1 when the list has no entry for it.
  static int videoReward(int i);

  void allRefreshes();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void reflect(engine::FieldVisitor& v) override;
  void operations(engine::OperationList& ops) override;
};

}  // namespace game
