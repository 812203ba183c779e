#include "scenes/ChapterScene.h"

#include <algorithm>
#include <cmath>

#include "actors/CustomCharacterController.h"
#include "actors/DestroyFadeImage.h"
#include "mission/CutSceneScript.h"
#include "mission/EnemyCounter.h"
#include "mission/GameStat.h"
#include "mission/MyNPCWaveManager.h"
#include "mission/OnObjectives.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"
#include "kit/fpskit/EnemyRegistry.h"
#include "kit/fpskit/KitPhysics.h"
#include "kit/fpskit/LookControl.h"
#include "kit/fpskit/MissionHooks.h"
#include "kit/fpskit/NavMeshSystem.h"
#include "kit/fpskit/Player.h"
#include "kit/fpskit/Weapon.h"
#include "kit/fpskit/Weapons.h"
#include "platform/engine/Camera.h"
#include "scenes/CameraPath.h"
#include "scenes/ChapterMissionHooks.h"
#include "scenes/UiFactory.h"
#include "scenes/HudBuilder.h"
#include "scenes/ImageFadeOut.h"
#include "scenes/PanelsBuilder.h"
#include "scenes/UiLayout.h"
#include "scenes/Templates.h"
#include "scenes/ServicesBootstrap.h"
#include "scenes/StoreObjects.h"

namespace scenes {

namespace {

using UF = UiFactory;

constexpr float kCutSceneCameraDepth = 10;  // above the player's camera while the shot plays
constexpr float kFadeSeconds = 0.5f;         // the opening fade has cleared as the objectives come

}  // namespace

void ChapterScene::buildCutScene(engine::World& w, Parts& p) {
  const ChapterData& d = *p.data;
  game::CutSceneScript& cut = *p.cutScene;
  // The camera circles the arena from above, looking at its centre, three quarters of a turn.
  engine::GameObject& bank = w.CreateGameObject("BankCutscene");
  auto& camera = bank.AddComponent<engine::Camera>();
  camera.depth = kCutSceneCameraDepth;
  auto& path = bank.AddComponent<CameraPath>();
  const float radius = d.halfSize * 0.9f, height = d.wallHeight + d.halfSize * 0.5f;
  for (int i = 0; i <= 6; ++i) {
    const float a = float(i) * 0.25f * 3.14159265f;
    path.points.push_back({radius * std::cos(a), height - float(i) * 0.5f, radius * std::sin(a)});
  }
  path.target = {0, 0, 0};
  path.duration = d.cutTime;
  bank.SetActive(false);
  cut.BankCutscene = &bank;
  // The chapter's title over the shot; gone when the gameplay starts.
  engine::GameObject& title = UiFactory::canvas(w, "CutSceneCanvas", 5);
  UiFactory::text(w, title, "Title", {640, 600, 900, 80}, d.levelName, 48);
  cut.CutSceneObject = &title;
}

bool ChapterScene::build(engine::World& w, int environment) {
  game::MissionRequest request = game::MissionRequest::receive("ChapterScene");
  std::string error;
  auto data = ChapterData::load(ChapterData::pathFor(environment), error);
  if (data && data->environment != environment)
    error = data->file + ": environment: is " + std::to_string(data->environment) + ", the file of environment " +
            std::to_string(environment) + " must say " + std::to_string(environment);
  std::optional<ChapterLook> look;
  if (error.empty()) look = ChapterLook::load(ChapterLook::path(), error);
  if (!error.empty()) {
    w.log().error(sceneName(environment) + " not built: " + error);
    return false;
  }
  build(w, *data, std::move(request), &*look);
  return true;
}

void ChapterScene::build(engine::World& w, const ChapterData& d, game::MissionRequest request, const ChapterLook* look) {
  // The persistent services, for a mission started without the menu (tests, the driver).
  std::string serviceError;
  if (!game::ServicesBootstrap::Start(w, serviceError)) w.log().error("services not started: " + serviceError);
  if (!StoreObjects::ensure(w, serviceError)) w.log().error("store not started: " + serviceError);
  fpskit::MissionHooks::install(w, std::make_shared<ChapterMissionHooks>());
  // Builds the mesh from the arena once the scene has loaded. The walkers' paths leave the
  // moving characters and debris out of it (NavPath), so the build on load does the same and
  // the first path does not have to build it again.
  fpskit::NavMeshSystem::of(w).layerMask &= uint32_t(fpskit::KitPhysics::kNavGeometryMask);

  Parts p;
  p.data = &d;
  request.settleMode("ChapterScene");
  p.request = request;
  p.level = std::min(request.levelIndex("ChapterScene"), int(d.levels.size()) - 1);
  p.endless = request.endless();
  const ChapterData::Level& level = d.levels[std::size_t(p.level)];

  p.arena = ArenaBuilder::build(w, d);
  p.registry = &w.CreateGameObject("EnemyRegistry").AddComponent<fpskit::EnemyRegistry>();

  // --- templates ---
  std::vector<engine::Ref<engine::GameObject>> enemies;
  for (auto& type : d.enemyTypes) enemies.emplace_back(&Templates::enemy(w, type, level, p.endless));
  std::vector<engine::Ref<engine::GameObject>> team;
  for (auto& m : d.teamMembers) team.emplace_back(&Templates::companion(w, m));
  engine::GameObject& grenade = Templates::grenade(w);
  engine::GameObject& missile = Templates::missile(w);

  // --- the player ---
  HudBuilder::begin(w, p);
  p.rig = PlayerRig::build(w, *p.hudRect, missile, grenade);
  p.rig.root->transform().SetPosition(d.spawnPoints[0].position);

  // --- the mission's components ---
  engine::GameObject& manager = w.CreateGameObject("GameManager");
  p.manager = &manager;
  auto& director = manager.AddComponent<game::MyNPCWaveManager>();
  auto& counter = manager.AddComponent<game::EnemyCounter>();
  auto& outcome = manager.AddComponent<game::GameStat>();
  auto& cut = manager.AddComponent<game::CutSceneScript>();
  // The level's content wakes when the gameplay starts (at once, or after the cut-scene): the
  // objectives, on it, come 0.5 s after that.
  engine::GameObject& assets = w.CreateGameObject("LevelAssets", &p.arena.environment->transform());
  assets.SetActive(false);
  cut.LevelAssetGroup = &assets;
  auto& objectives = w.CreateGameObject("Objectives", &assets.transform()).AddComponent<game::OnObjectives>();
  p.director = &director;
  p.counter = &counter;
  p.outcome = &outcome;
  p.objectives = &objectives;
  p.cutScene = &cut;

  director.request = request;
  counter.request = request;
  outcome.request = request;
  cut.request = request;
  p.rig.controller->request = request;

  director.environments = {p.arena.environment};
  director.fps_Player = &p.rig.root->transform();
  director.lookControl = p.rig.look;
  director.enemyRegistry = p.registry;
  game::MyNPCWaveManager::EnvironmentLogic logic;
  logic.level_Name = d.levelName;
  logic.total_Levels = int(d.levels.size());
  logic.enemies_PerLevel_AtStart = d.enemies_PerLevel_AtStart;
  for (auto& l : d.levels) logic.enemies_ToBe_Killed_PerLevel.push_back(p.endless ? kEndlessQuota : l.quota);
  while (int(logic.enemies_ToBe_Killed_PerLevel.size()) <= p.level)
    logic.enemies_ToBe_Killed_PerLevel.push_back(logic.enemies_ToBe_Killed_PerLevel.back());
  logic.spawnPoints_Parent = p.arena.spawnPoints;
  logic.enemyPatrolPointsParent = p.arena.patrolPoints;
  director.env_Enem_Player_SP_Array = {logic};
  director.typesOfNPC = enemies;
  director.teamMembers = team;
  for (auto& m : d.teamMembers) director.teamMemberSprites.push_back({m.portrait, "", {}});
  director.time_BTW_NPC_Spawn = d.time_BTW_NPC_Spawn;
  director.min = d.clock.min;
  director.sec = d.clock.sec;

  counter.m64PickUp_Weapon = p.rig.weapons->weapon(8);
  counter.scriflePickUp_Weapon = p.rig.weapons->weapon(5);
  counter.grenadeWeapon = p.rig.grenadeWeapon;
  counter.flagDisableTime = d.flagDisableTime;
  counter.levelFlags = p.arena.flags;
  // Endless: 0 from the start (the counter counts kills up), so the flag indicator shows at once,
  // and no flag timer ends the run: it ends by time or by death.
  counter.isDisableFlagIndicator = false;
  for (std::size_t i = 0; i < director.env_Enem_Player_SP_Array[0].enemies_ToBe_Killed_PerLevel.size(); ++i)
    counter.LevelEnemies.push_back(p.endless ? 0 : director.env_Enem_Player_SP_Array[0].enemies_ToBe_Killed_PerLevel[i]);

  outcome.player = p.rig.player;

  // --- cut-scene: on the first level, a flight over the arena before the gameplay starts ---
  cut.OnCutscene = true;
  cut.CutTime = d.cutTime;
  buildCutScene(w, p);
  cut.GamePlayUI = &p.hudRect->transform().parent()->gameObject();
  HudBuilder::build(w, p);
  // The fades over the field and the HUD (the panels' canvas is in front): switched on, each
  // shows black and clears in a moment, then DestroyFadeImage switches it off. The gameplay opens
  // through one (after the cut-scene's flight, or as the level comes in); taps pass through.
  engine::GameObject& fades = UF::panel(w, *p.hudCanvas, "Fades", {640, 360, 1280, 720}, false);
  auto fade = [&](const char* name) -> engine::GameObject* {
    auto& image = UF::image(w, fades, name, {640, 360, 1280, 720}, "", false);
    image.color = {0, 0, 0, 0};
    image.raycastTarget = false;
    image.gameObject().AddComponent<ImageFadeOut>().seconds = kFadeSeconds;
    image.gameObject().AddComponent<game::DestroyFadeImage>();
    return &image.gameObject();
  };
  cut.FadeImage2 = fade("FadeImage2");
  cut.FadeImage = fade("FadeImage");

  PanelsBuilder::build(w, p);
  UiLayout::applyShipped(w, "hud");
  UiLayout::applyShipped(w, "panels");

  // --- what is drawn (inert headless) ---
  if (look) {
    look->applyEnvironment(w, d.environment);
    look->dressArena(w, *p.arena.environment, d.environment);
    for (auto& t : enemies) look->dressActor(w, *t, false);
    for (std::size_t i = 0; i < team.size(); ++i) look->dressActor(w, *team[i], true, int(i));
    HudBuilder::dressPortrait(w, p, *look);
    look->dressArms(w, *p.rig.weapons, grenade, missile);
  }
}

}  // namespace scenes
