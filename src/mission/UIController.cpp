/*
 * Runs the on-screen side of a mission: panels, counters, the head-shot notice, the camera switch
 * and the way into a level. Awake claims the shared instance and the LevelListUi role, then ties
 * three buttons to their methods. ShowObjectivePanel stops the clock until OnOkBtnCick restarts
 * it. That method either opens play at once or shows a cut-scene, after which StartHidingScene and
 * HideCutscene hand control over behind a fade. Scene references may be empty, so they are tested
 * before use.
 */
#include "mission/UIController.h"

#include <algorithm>

#include "mission/GameController.h"
#include "mission/LevelController.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "kit/fpskit/PlayerCamera.h"
#include "kit/fpskit/Weapons.h"
#include "roles/Partner.h"
#include "progress/SingleInstance.h"
#include "services/PlaceholderName.h"
#include "services/RXAdsManager.h"
#include "services/RXSoundManager.h"

namespace game {

engine::WorldStatic<engine::Ref<UIController>> UIController::instance;

namespace {
void clickSound() {
  if (auto* sound = RXSoundManager::Instance()) sound->PlayBtnClickSound();
}
void playSound(const char* clip) {
  if (auto* sound = RXSoundManager::Instance()) sound->PlaySound(clip);
}
void interstitial(PlaceholderName where) {
  if (auto* ads = RXAdsManager::Instance()) ads->ShowInterstitial(where);
}
void show(engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
}  // namespace

void UIController::Awake() {
  // A component that does not get the slot stops here, before it takes the role or binds a button.
  if (!claimInstance(instance, *this)) return;
  Partner<LevelListUi>::claim(this, this);
  engine::Ref<UIController> self(this);
  auto bind = [&self](engine::Ref<engine::ui::Button>& b, void (UIController::*fn)()) {
    if (!b) return;
    // The handler holds its own reference to this component and tests it at each click before
    // calling the method.
    b->onClick.AddListener([self, fn] {
      if (self) (self.get()->*fn)();
    });
  };
  bind(pauseBtn, &UIController::ShowPausePanel);
  bind(changeViewBtn, &UIController::OnChangeViewClick);
  bind(OkBtn, &UIController::OnOkBtnCick);
  // A camera wired in the scene wins over the search; if neither gives one, OnChangeViewClick does
  // nothing.
  if (!playerCamera) playerCamera = world().FindObjectOfType<fpskit::PlayerCamera>();
  show(LoadingPanel, false);
  // The controls stay hidden until OnOkBtnCick or, after a cut-scene, HideCutscene shows them.
  ShowPlayerCOntrols(false);
}

void UIController::OnDestroy() {
  // Gives back Awake's two claims in reverse order.
  Partner<LevelListUi>::release(this);
  releaseInstance(instance, *this);
}

void UIController::ShowPlayerCOntrols(bool on) {
  show(playerControlsObj, on);
  show(gamePlayUIObj, on);
}

void UIController::SHowEnemyCountObj(bool on) { show(EnemyCountObj, on); }

void UIController::EnemyCountUpdate(int count) {
  if (enemyCountTxt) enemyCountTxt->text = std::to_string(count);
}

void UIController::SelectWeapon() {
  // The weapons component known to the game controller comes first; the world is searched only
  // when there is no controller or it has none.
  auto& gc = GameController::instance.get();
  fpskit::Weapons* weapons = gc && gc->playerWeaponComponent ? gc->playerWeaponComponent.get()
                                                             : world().FindObjectOfType<fpskit::Weapons>();
  if (weapons) weapons->SelectWeapon(kSceneWeapon);
}

void UIController::OnChangeViewClick() {
  if (playerCamera) playerCamera->thirdPerson = !playerCamera->thirdPerson;
}

void UIController::ShowHeadshotTxt() {
  // The head-shot is counted even when no notice text is wired.
  if (auto& gc = GameController::instance.get()) gc->headshotCount += 1;
  if (headshotTxt) headshotTxt->gameObject().SetActive(true);
  Invoke("hideHeadshotTxt", kHeadshotShown, [this] { hideHeadshotTxt(); });
}

void UIController::hideHeadshotTxt() {
  if (headshotTxt) headshotTxt->gameObject().SetActive(false);
}

void UIController::ShowLevelCompletePanel() {
  // The clock stops before the panel appears, so play is frozen behind it; in this class only
  // OnOkBtnCick sets the scale back to 1.
  engine::Time::SetTimeScale(0);
  playSound("LevelCOmplete");
  show(LevelCompletePanel, true);
  interstitial(PlaceholderName::GamePlayComplete);
}

void UIController::ShowLevelFailedPanel() {
  engine::Time::SetTimeScale(0);
  playSound("Failed");
  show(LevelFailedPanel, true);
  interstitial(PlaceholderName::GamePlayFail);
}

void UIController::ShowPausePanel() {
  clickSound();
  engine::Time::SetTimeScale(0);
  show(PausePanel, true);
  interstitial(PlaceholderName::PauseBtn);
}

void UIController::ShowObjectivePanel(const std::string& text) {
  if (ObjectivesTxt) ObjectivesTxt->text = text;
  show(ObjectivePanel, true);
  // The level waits for the player's OK: no clock, no enemies moving.
  engine::Time::SetTimeScale(0);
}

void UIController::OnOkBtnCick() {
  clickSound();
  auto& gc = GameController::instance.get();
  if (LevelController* lc = gc ? gc->currentController() : nullptr) {
    // With a cut-scene, waves and controls are both held back. Counting from OK, the fade starts
    // at 5 s, the controls come at 5 + 2 = 7 s, and the picture is clear again at about 9 s.
    if (lc->hasCutScene) {
      show(lc->cutSceneObj, true);
      Invoke("StartHidingScene", kCutSceneLength, [this] { StartHidingScene(); });
    } else {
      // There is nothing to wait for here, so the waves and the controls start together.
      if (lc->levelType == LevelType::WaveMode) show(lc->WaveManagerObj, true);
      ShowPlayerCOntrols(true);
    }
  }
  // This runs even when no level controller was found, so OK always closes the panel and restarts
  // the clock.
  engine::Time::SetTimeScale(1);
  show(ObjectivePanel, false);
}

void UIController::StartHidingScene() {
  StartCoroutine(FadeIn());
  // The 2 s delay matches the fade: at 0.5 opacity per second the screen is fully covered after 2
  // s, which hides the switch from cut-scene to play. Changing kFadeRate or kHideCutSceneDelay
  // alone breaks that match.
  Invoke("HideCutscene", kHideCutSceneDelay, [this] { HideCutscene(); });
}

void UIController::HideCutscene() {
  // Controls come back before the level is looked up, so they return even without a level
  // controller.
  ShowPlayerCOntrols(true);
  auto& gc = GameController::instance.get();
  if (LevelController* lc = gc ? gc->currentController() : nullptr) {
    if (lc->hasCutScene) show(lc->cutSceneObj, false);
    // A wave level that opens with a cut-scene starts its waves when the cut-scene ends;
    // otherwise nothing would ever complete it.
    if (lc->levelType == LevelType::WaveMode) show(lc->WaveManagerObj, true);
  }
}

void UIController::ShowLoadingPanel() { show(LoadingPanel, true); }

void UIController::setFaderAlpha(float a) {
  if (FaderImg) FaderImg->color.a = a;
}

engine::Routine UIController::FadeIn() {
  if (FaderImg) FaderImg->gameObject().SetActive(true);
  const double start = world().time().time;
  for (;;) {
    // Opacity comes from the time elapsed, not from a count of steps, so a slow frame does not
    // lengthen the fade: 0.5 s in gives 0.25, and from 2 s on the cap holds it at exactly 1, which
    // ends the loop.
    const float a = std::min(1.0f, float(world().time().time - start) * kFadeRate);
    setFaderAlpha(a);
    if (a >= 1) break;
    co_await engine::WaitForSeconds{kFadeStep};
  }
  // The fade back is started only once the cover is complete, and it measures from its own start
  // time.
  StartCoroutine(FadeOut());
}

engine::Routine UIController::FadeOut() {
  const double start = world().time().time;
  for (;;) {
    // Mirror of FadeIn: 1 s in gives 0.5, and from 2 s on the floor holds it at exactly 0.
    const float a = std::max(0.0f, 1.0f - float(world().time().time - start) * kFadeRate);
    setFaderAlpha(a);
    if (a <= 0) break;
    co_await engine::WaitForSeconds{kFadeStep};
  }
  // Switches off the image that FadeIn switched on, once it is fully transparent.
  if (FaderImg) FaderImg->gameObject().SetActive(false);
}

void UIController::reflect(engine::FieldVisitor& v) {
  v.field("playerControlsObj", playerControlsObj);
  v.field("gamePlayUIObj", gamePlayUIObj);
  v.field("pauseBtn", pauseBtn);
  v.field("changeViewBtn", changeViewBtn);
  v.field("OkBtn", OkBtn);
  v.field("playerCamera", playerCamera);
  v.field("headshotTxt", headshotTxt);
  v.field("TimePanel", TimePanel);
  v.field("timeTxt", timeTxt);
  v.field("EnemyCountObj", EnemyCountObj);
  v.field("enemyCountTxt", enemyCountTxt);
  v.field("LevelCompletePanel", LevelCompletePanel);
  v.field("LevelFailedPanel", LevelFailedPanel);
  v.field("PausePanel", PausePanel);
  v.field("ObjectivePanel", ObjectivePanel);
  v.field("LoadingPanel", LoadingPanel);
  v.field("ObjectivesTxt", ObjectivesTxt);
  v.field("FaderImg", FaderImg);
}

void UIController::operations(engine::OperationList& ops) {
  // The first three names run the same methods as the bound buttons, so both routes behave alike;
  // SelectWeapon has no button in Awake. The operation's argument is ignored.
  ops.add("ShowPausePanel", [this](const engine::OperationArg&) { ShowPausePanel(); });
  ops.add("OnOkBtnCick", [this](const engine::OperationArg&) { OnOkBtnCick(); });
  ops.add("OnChangeViewClick", [this](const engine::OperationArg&) { OnChangeViewClick(); });
  ops.add("SelectWeapon", [this](const engine::OperationArg&) { SelectWeapon(); });
}

}  // namespace game
