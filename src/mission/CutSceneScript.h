#pragma once
// The introductory cut-scene of a mission scene. It plays only on the first level (index 0) of
// the environment and only where the scene has one; every other start switches the gameplay
// interface on at once.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WorldStatic.h"
#include "progress/MissionRequest.h"

namespace game {

class CutSceneScript : public engine::Component {
 public:
  static engine::WorldStatic<engine::Ref<CutSceneScript>> instance;

  MissionRequest request;  // what this mission plays (its level); set by the scene builder

  // --- cut-scene ---
  bool OnCutscene = false;                             // the scene has a cut-scene
  engine::Ref<engine::GameObject> BankCutscene;        // active while it plays (optional)
  float CutTime = 0;                                   // seconds of game time it lasts
  engine::Ref<engine::GameObject> CutSceneObject;      // further content, off at gameplay start (optional)

  // --- switched on at gameplay start ---
  engine::Ref<engine::GameObject> GamePlayUI;
  engine::Ref<engine::GameObject> FadeImage2;
  engine::Ref<engine::GameObject> FireButton;          // scale set to 1 on all axes
  engine::Ref<engine::GameObject> LevelAssetGroup;

  // --- second camera (scene events) ---
  std::vector<engine::Ref<engine::GameObject>> Camera1OfLevels;  // by level index
  std::vector<engine::Ref<engine::GameObject>> Camera2OfLevels;  // by level index
  engine::Ref<engine::GameObject> FadeImage;

  // --- runtime ---
  int SelectedLevel = 0;  // the current level index

  void Start() override;

  // Keeps the first live component; a second one destroys its own object. False when this one
  // was the second.
  bool SingleTon();
  engine::Routine PlayBankCut();
  void OnGamePlay();
  void OnSecondCamera();

  void reflect(engine::FieldVisitor& v) override;
  void operations(engine::OperationList& ops) override;
};

}  // namespace game
