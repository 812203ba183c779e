/*
 * Decides at scene start whether to play an introduction or go straight to gameplay. Both ways end
 * in OnGamePlay, at once or after the timed coroutine, and that is where the interface and level
 * objects are switched on. Changing to the second camera is a separate operation that relies on
 * the level index stored by Start.
 */
#include "mission/CutSceneScript.h"

#include <string>

#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"
#include "progress/GameConfiguration.h"
#include "progress/SingleInstance.h"
#include "progress/StoredIndex.h"

namespace game {

engine::WorldStatic<engine::Ref<CutSceneScript>> CutSceneScript::instance;

bool CutSceneScript::SingleTon() { return claimInstance(instance, *this); }

void CutSceneScript::Start() {
  // A duplicate stops here, before it can start a second cut-scene or switch on the interface.
  if (!SingleTon()) return;
  SelectedLevel = request.level;
  // Level 0 with OnCutscene set is the one case that falls through to the coroutine; level 3, or
  // level 0 without a cut-scene, starts gameplay now.
  if (SelectedLevel != 0 || !OnCutscene) {
    OnGamePlay();
    return;
  }
  StartCoroutine(PlayBankCut());
}

engine::Routine CutSceneScript::PlayBankCut() {
  if (BankCutscene) BankCutscene->SetActive(true);
  co_await engine::WaitForSeconds{CutTime};
  // Tested again because the object may have been destroyed during the wait.
  if (BankCutscene) BankCutscene->SetActive(false);
  OnGamePlay();
  world().log().info("CutSceneDone!");
}

// Sets fixed states only, so a repeat gives the same result. That matters because a scene event
// can call it during the cut-scene; the coroutine is not stopped by that and calls it again when
// its time is up.
void CutSceneScript::OnGamePlay() {
  if (CutSceneObject) CutSceneObject->SetActive(false);
  if (GamePlayUI) GamePlayUI->SetActive(true);
  if (FadeImage2) FadeImage2->SetActive(true);
  if (FireButton) FireButton->transform().localScale = engine::Vector3::one();
  if (LevelAssetGroup) LevelAssetGroup->SetActive(true);
}

void CutSceneScript::OnSecondCamera() {
  // A level index past the scene's camera lists (the outcome stores level 20 after the last
  // level) uses the last entry instead of reading outside the list.
  auto pick = [this](std::vector<engine::Ref<engine::GameObject>>& list, const char* name) -> engine::GameObject* {
    // Has to precede the clamp, whose upper bound would be -1 for an empty list.
    if (list.empty()) {
      world().log().warning(std::string("CutSceneScript: ") + name + " is empty");
      return nullptr;
    }
    const int i = clampIndex(SelectedLevel, 0, int(list.size()) - 1, "CutSceneScript", std::string(name) + " level");
    return list[std::size_t(i)].get();
  };
  // Each list is clamped by its own size, so the two may differ in length. Level 20 in a list of
  // 20 picks entry 19.
  if (auto* cam1 = pick(Camera1OfLevels, "Camera1OfLevels")) cam1->SetActive(false);
  if (auto* cam2 = pick(Camera2OfLevels, "Camera2OfLevels")) cam2->SetActive(true);
  if (FadeImage) FadeImage->SetActive(true);
}

void CutSceneScript::reflect(engine::FieldVisitor& v) {
  v.field("OnCutscene", OnCutscene);
  v.field("BankCutscene", BankCutscene);
  v.field("CutTime", CutTime);
  v.field("CutSceneObject", CutSceneObject);
  v.required("GamePlayUI", GamePlayUI);
  v.required("FadeImage2", FadeImage2);
  v.required("FireButton", FireButton);
  v.required("LevelAssetGroup", LevelAssetGroup);
  v.field("Camera1OfLevels", Camera1OfLevels);
  v.field("Camera2OfLevels", Camera2OfLevels);
  v.field("FadeImage", FadeImage);
  v.field("SelectedLevel", SelectedLevel);
}

void CutSceneScript::operations(engine::OperationList& ops) {
  ops.add("OnGamePlay", [this](const engine::OperationArg&) { OnGamePlay(); });
  ops.add("OnSecondCamera", [this](const engine::OperationArg&) { OnSecondCamera(); });
}

}  // namespace game
