/*
 * Builds the level-list mission's world from its checked data. The first build() receives the
 * request, loads the data and the look, and refuses to start on an error; the second creates
 * everything: arena, HUD and player, game controller, one inactive object per level, then the
 * panels and the level interface. The parts find each other through pointers set here, so an
 * object has to exist before the one that refers to it is filled in. Without a look the same world
 * is built with nothing dressed.
 */
#include "scenes/GamePlayScene.h"

#include "progress/Economy.h"

#include "actors/CustomCharacterController.h"
#include "actors/RocketLauncher.h"
#include "actors/ItemRotationScript.h"
#include "actors/OnAnimationOnStart.h"
#include "hud/GamePlayPanel.h"
#include "mission/AutomateLevelManager.h"
#include "mission/LevelSettings.h"
#include "mission/GameController.h"
#include "mission/LevelController.h"
#include "mission/MissionHooksImpl.h"
#include "mission/PlayerTalents.h"
#include "mission/UIController.h"
#include "platform/engine/Animator.h"
#include "platform/engine/World.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/SphereCollider.h"
#include "kit/fpskit/Bot.h"
#include "kit/fpskit/EnemyRegistry.h"
#include "kit/fpskit/KitPhysics.h"
#include "kit/fpskit/NavMeshSystem.h"
#include "kit/fpskit/Npc.h"
#include "kit/fpskit/WaveSpawner.h"
#include "kit/fpskit/Weapons.h"
#include "kit/kits/TouchControls.h"
#include "scenes/ArenaBuilder.h"
#include "scenes/LevelClock.h"
#include "scenes/PanelsBuilder.h"
#include "scenes/PlayerRig.h"
#include "scenes/ServicesBootstrap.h"
#include "scenes/Templates.h"
#include "scenes/UiFactory.h"
#include "scenes/UiLayout.h"

namespace scenes {
namespace {

using UF = UiFactory;
using game::GamePlayPanel;

constexpr float kDestinationRadius = 1.5f;  // metres: how close the player must come
constexpr float kDestinationHeight = 0.5f;  // metres: the goal's centre above the floor
constexpr const char* kControls[] = {"Fire", "LeftFire", "Throw Grenade", "MediKit", "Reload", "Zoom", "Jump", "Crouch"};

// Parsed data holds one of three words, so the last line stands for "simple"; data made in another
// way falls back to it too.
game::LevelType levelType(const std::string& type) {
  if (type == "wave") return game::LevelType::WaveMode;
  if (type == "destination") return game::LevelType::DestinationMode;
  return game::LevelType::SimpleMode;
}

engine::Quaternion facing(float yaw) { return engine::Quaternion::Euler(0, yaw, 0); }


// Creates the solid arena as colliders alone; dressArena gives it its looks at the end of the
// build, through the returned root.
engine::GameObject& buildArena(engine::World& w, const GamePlayData& d) {
  engine::GameObject& env = w.CreateGameObject("Environment");
  engine::GameObject& geo = w.CreateGameObject("Geometry", &env.transform());
  const char* names[] = {"Floor", "WallNorth", "WallSouth", "WallEast", "WallWest"};
  auto bounds = ArenaBuilder::solidBounds(d.arena);
  // Relies on solidBounds giving the floor, the north, south, east and west walls, then the boxes
  // in data order. With two boxes there are seven bounds, and index 6 takes the name of boxes[1].
  for (std::size_t i = 0; i < bounds.size(); ++i) {
    engine::GameObject& go = w.CreateGameObject(i < 5 ? names[i] : d.arena.boxes[i - 5].name, &geo.transform());
    go.transform().SetPosition(bounds[i].center);
    go.AddComponent<engine::BoxCollider>().size = bounds[i].size();
  }
  return env;
}

}  // namespace

// Compares two files that are each valid alone: six levels with five rewards give "needs exactly 6
// entries" and "has 5". An empty result means they agree.
std::string GamePlayScene::checkEconomy(const GamePlayData& data, const game::Economy& economy) {
  const std::size_t has = economy.listLevelRewards.size();
  if (has == data.levels.size()) return {};
  return game::Economy::defaultPath() + ": levelList.levelRewards: needs exactly " + std::to_string(data.levels.size()) +
         " entries, one per level of " + GamePlayData::path() + " (has " + std::to_string(has) + ")";
}

bool GamePlayScene::build(engine::World& w) {
  game::MissionRequest request = game::MissionRequest::receive(kName);
  std::string error;
  auto data = GamePlayData::load(GamePlayData::path(), error);
  // Runs only on loaded data, and its empty result lets the next step go on; a load error stays in
  // place and skips both this check and the look.
  if (data) error = checkEconomy(*data, game::Economy::current());
  std::optional<ChapterLook> look;
  if (error.empty()) look = ChapterLook::load(ChapterLook::path(), error);
  if (!error.empty()) {
    w.log().error(std::string(kName) + " not built: " + error);
    return false;
  }
  // An empty error here means that data and look were both filled. The look is a local of this
  // function, so the pointer is good only until the call returns.
  build(w, *data, std::move(request), &*look);
  return true;
}

// Does no checking of its own: a caller that comes here directly answers for the data. A null look
// is allowed and skips every dressing step.
void GamePlayScene::build(engine::World& w, const GamePlayData& d, game::MissionRequest request, const ChapterLook* look) {
  // Settled before the request is copied to the player's controller, the game controller and the
  // arrivals, so they all start from the same mode.
  request.settleMode(kName);
  std::string serviceError;
  // A failed start of the services is logged and the mission is built all the same.
  if (!game::ServicesBootstrap::Start(w, serviceError)) w.log().error("services not started: " + serviceError);
  game::MissionHooksImpl::ensureInstalled(w);
  // The &= can only take layers away: what the mask left out before stays out.
  fpskit::NavMeshSystem::of(w).layerMask &= uint32_t(fpskit::KitPhysics::kNavGeometryMask);

  engine::GameObject& arena = buildArena(w, d);
  w.CreateGameObject("EnemyRegistry").AddComponent<fpskit::EnemyRegistry>();
  // Both are made ahead of the player because PlayerRig::build takes them; they are kept for
  // dressArms at the end as well.
  engine::GameObject& grenade = Templates::grenade(w);
  engine::GameObject& missile = Templates::missile(w);

  // --- HUD and the player ---
  engine::GameObject& hud = UF::canvas(w, "HUD");
  // Boxes read as centre x, centre y, width, height within the parent, with y growing upward: this
  // one fills 1280 by 720, and the next is a 64 by 64 square in its middle.
  engine::GameObject& gameUi = UF::panel(w, hud, "GamePlayUI", {640, 360, 1280, 720}, false);
  engine::GameObject& rect = UF::panel(w, gameUi, "PlayerHud", {640, 360, 64, 64}, false);
  const char* hair[] = {"CrosshairTop", "CrosshairLeft", "CrosshairRight"};
  // The three marks stand in a row around the middle of the 64-wide panel: x is 20, 32 and 44 for
  // i 0, 1 and 2.
  for (int i = 0; i < 3; ++i) UF::image(w, rect, hair[i], {32.0f + float(i - 1) * 12, 32, 4, 12}, "crosshair").color = {0, 1, 0, 1};
  PlayerRig rig = PlayerRig::build(w, rect, missile, grenade);
  rig.controller->request = request;
  rig.controller->armAtStart = false;  // the game controller arms the chosen weapon
  // The tag has to match the one given to the Destination object below, letter for letter.
  rig.bot->pickupTags.push_back("FinalDestination");  // a destination level ends where the player walks in
  auto& health = UF::image(w, gameUi, "PlayerHealthBar", {200, 690, 300, 20}, "bar");
  health.type = engine::ui::Image::Type::Filled;
  health.color = {0.2f, 0.85f, 0.25f, 1};
  rig.player->healthBar = &health;

  // Medical kits and auto-fire, as in every mission.
  auto& controller = *rig.controller;
  auto& talents = *rig.talents;
  controller.medicKitText = &UF::text(w, gameUi, "MedicKits", {1180, 520, 160, 30}, "0");
  controller.medicKitText->alignment = engine::ui::TextAnchor::MiddleCenter;
  UF::text(w, gameUi, "MedicKitsLabel", {1180, 546, 160, 18}, "KITS", 14).alignment = engine::ui::TextAnchor::MiddleCenter;
  controller.medicKitBtn = &UF::button(w, gameUi, "MedicKitButton", {1180, 450, 100, 100}, "MEDIKIT",
                                       UF::call(&controller, &game::CustomCharacterController::RefillPlayerHealth));
  auto& frame = UF::image(w, gameUi, "AutoFireFrame", {1000, 300, 90, 90}, "frame");
  // Set before the rocket launcher is wired further down, which takes its auto-fire object from
  // this pointer.
  talents.autoFireBtnParent = &frame;
  auto& autoFire = UF::button(w, frame.gameObject(), "AutoFireButton", {45, 45, 80, 80}, "AUTO",
                              UF::call(&talents, &game::PlayerTalents::ToggleAutoFire));
  talents.AutoFireBtn = autoFire.targetGraphic;
  talents.Onbtn.name = "autofire_on";
  talents.OffBtn.name = "autofire_off";

  engine::GameObject& touch = w.CreateGameObject("TouchControls");
  auto& controls = touch.AddComponent<kits::TouchControls>();
  for (const char* name : kControls) controls.add(name);

  // --- the game controller and the level clock ---
  engine::GameObject& manager = w.CreateGameObject("GameController");
  auto& gc = manager.AddComponent<game::GameController>();
  gc.request = request;
  manager.AddComponent<LevelClock>();
  gc.PlayerCharacter = rig.root;
  gc.playerWeaponComponent = rig.weapons;
  // Keeps the file's order, so the list [1, 4] puts weapon 1 at index 0 and weapon 4 at index 1.
  // The numbers passed to weapon() count from 1.
  for (int n : d.weapons) gc.weaponsUsedinGame.emplace_back(rig.weapons->weapon(n));

  // --- the level objects, inactive until chosen ---
  engine::GameObject& levels = w.CreateGameObject("Levels");
  for (std::size_t i = 0; i < d.levels.size(); ++i) {
    const GamePlayData::Level& l = d.levels[i];
    engine::GameObject& lgo = w.CreateGameObject(l.name, &levels.transform());
    // Switched off before its parts are added, so that nothing under an unchosen level is active
    // while the rest is being built.
    lgo.SetActive(false);
    auto& lc = lgo.AddComponent<game::LevelController>();
    lc.levelType = levelType(l.type);
    lc.LevelObjectiveString = l.objective;
    const std::vector<int>& rewards = game::Economy::current().listLevelRewards;  // one per level (checkEconomy)
    // The 0 covers a direct call of this build, where checkEconomy may not have run and the reward
    // list may be shorter.
    lc.levelCompletionReward = i < rewards.size() ? rewards[i] : 0;
    lc.timeForTHisLevel = l.time;
    lc.hasCutScene = l.cutScene;

    engine::GameObject& start = w.CreateGameObject("PlayerStart", &lgo.transform());
    start.transform().SetPosition(l.start.position);
    start.transform().SetRotation(facing(l.start.yaw));
    lc.InitialPlayerPos = &start.transform();

    // One template per level, because hit points, damage, fire rate and view range are the level's
    // own. Placed enemies, arrivals and waves all come from it.
    engine::GameObject& enemyTemplate = Templates::enemy(w, d.enemyType, l.difficulty, false);
    if (look) look->dressActor(w, enemyTemplate, look->levelList.raider);  // before the level's copies are made
    engine::GameObject& enemies = w.CreateGameObject("Enemies", &lgo.transform());
    for (std::size_t k = 0; k < l.enemies.size(); ++k) {
      engine::GameObject& e = w.Instantiate(enemyTemplate, l.enemies[k].position, facing(l.enemies[k].yaw), &enemies.transform());
      // Numbered from 1 within the level, while the spawn points below are numbered from 0.
      e.name = d.enemyType.name + std::to_string(k + 1);
      // Set on the placed copy, not on the template, so enemies that arrive later do not get it
      // from here.
      if (auto* npc = e.GetComponent<fpskit::Npc>()) npc->huntPlayer = true;
      lc.enemies.emplace_back(&e);
    }

    if (l.arrivals.count > 0) {
      // The enemies arrive one after another at random points (the automated-level spawner, the
      // level's only one), and the level's placer puts the player at its start. Both read the
      // level-list level as their one level, in the campaign.
      game::MissionRequest own = request;
      // Changed on a copy, so the mission's real request keeps its mode and level. Level 0 picks
      // the first entry of the one-entry lists filled below: enemy count, damage and player
      // position.
      own.mode = "No";
      own.level = 0;
      engine::GameObject& arrive = w.CreateGameObject("Arrivals", &lgo.transform());
      auto& alm = arrive.AddComponent<game::AutomateLevelManager>();
      alm.request = own;
      alm.fps_Player = &rig.root->transform();
      alm.lookControl = rig.look;
      alm.grenadeWeapon = rig.grenadeWeapon;
      alm.types_OF_NPC = {&enemyTemplate};
      for (std::size_t k = 0; k < l.arrivals.spawnPoints.size(); ++k) {
        engine::GameObject& p = w.CreateGameObject("SpawnPoint" + std::to_string(k), &arrive.transform());
        p.transform().SetPosition(l.arrivals.spawnPoints[k]);
        alm.npc_Spawn_Points.emplace_back(&p.transform());
      }
      alm.total_Enemies_Per_Level = {l.arrivals.count};
      alm.damageToPlayer = {l.difficulty.enemyDamage};
      alm.time_Before_Start_Spawning = l.arrivals.delay;
      alm.time_BTW_NPC_Spawns = l.arrivals.interval;
      lc.arrivals = &alm;
      auto& placer = arrive.AddComponent<game::LevelSettings>();
      placer.request = own;
      placer.MyPlayer = &rig.root->transform();
      // The same start point the level controller was given above. That pointer is cleared next,
      // which leaves a single owner for placing the player.
      placer.LevelPositions = {&start.transform()};
      lc.InitialPlayerPos = nullptr;  // the placer's
    }

    if (l.type == "destination") {
      engine::GameObject& dest = w.CreateGameObject("Destination", &lgo.transform());
      dest.tag = "FinalDestination";
      dest.layer = fpskit::KitPhysics::kDebrisLayer;  // out of the shots' and the crosshair's way
      // The data gives a point on the floor; the goal's centre is lifted 0.5 m above it.
      dest.transform().SetPosition(l.destination + engine::Vector3{0, kDestinationHeight, 0});
      auto& zone = dest.AddComponent<engine::SphereCollider>();
      // With the centre 0.5 m up, the 1.5 m sphere meets the floor in a circle of about 1.41 m
      // radius, the root of 2.25 - 0.25.
      zone.radius = kDestinationRadius;
      zone.isTrigger = true;
      // The turning marker is a child, so the trigger and its tag stay on an object that does not
      // spin.
      engine::GameObject& marker = w.CreateGameObject("Marker", &dest.transform());
      marker.AddComponent<game::ItemRotationScript>().speed = 90;
      if (look) look->dressDestination(w, marker, kDestinationHeight, kDestinationRadius);
      // Stays off when the level itself is switched on; the enemies come first, and the level
      // controller holds the pointer to the goal.
      dest.SetActive(false);
      lc.DestinationPoint = &dest;
    }

    if (l.type == "wave") {
      engine::GameObject& wave = w.CreateGameObject("WaveManager", &lgo.transform());
      // Off before the spawner is added, so that choosing the level does not by itself start the
      // waves; WaveManagerObj is the handle for that.
      wave.SetActive(false);
      auto& spawner = wave.AddComponent<fpskit::WaveSpawner>();
      spawner.npcTemplates = {&enemyTemplate};
      for (std::size_t k = 0; k < l.waves.spawnPoints.size(); ++k) {
        engine::GameObject& p = w.CreateGameObject("SpawnPoint" + std::to_string(k), &wave.transform());
        p.transform().SetPosition(l.waves.spawnPoints[k]);
        spawner.spawnPoints.emplace_back(&p.transform());
      }
      spawner.waves = l.waves.count;
      spawner.waveSize = l.waves.size;
      spawner.waveInterval = l.waves.interval;
      // Bound to this level's own controller: the end of its waves is reported to it and to no
      // other level.
      spawner.onWavesOver.AddListener(UF::call(&lc, &game::LevelController::WavesOver));
      lc.WaveManagerObj = &wave;
    }

    if (l.cutScene) {
      // The level's opening shot: its animation starts when the object is shown.
      engine::GameObject& cut = w.CreateGameObject("CutScene", &lgo.transform());
      cut.AddComponent<engine::Animator>();
      cut.AddComponent<game::OnAnimationOnStart>().AnimationName = "Play";
      // Left inactive so that the shot does not play as soon as the level object is switched on.
      cut.SetActive(false);
      lc.cutSceneObj = &cut;
    }
    // Added in file order, which the selection relies on: "SelectedLevel" 1 is index 0 here.
    gc.Levels.emplace_back(&lgo);
  }

  // --- the level interface ---
  engine::GameObject& uiGo = w.CreateGameObject("LevelUI");
  auto& ui = uiGo.AddComponent<game::UIController>();
  // The touch controls and the play HUD are handed over as whole objects, so the interface can
  // switch each with one call.
  ui.playerControlsObj = &touch;
  ui.gamePlayUIObj = &gameUi;
  ui.TimePanel = &UF::panel(w, gameUi, "TimePanel", {640, 690, 180, 44}, false);
  // The box is relative to TimePanel: {90, 22} is the middle of its 180 by 44.
  ui.timeTxt = &UF::text(w, *ui.TimePanel, "Time", {90, 22, 170, 40}, "00:00", 30);
  ui.timeTxt->alignment = engine::ui::TextAnchor::MiddleCenter;
  ui.EnemyCountObj = &UF::panel(w, gameUi, "EnemyCount", {1180, 690, 180, 44}, false);
  ui.enemyCountTxt = &UF::text(w, *ui.EnemyCountObj, "Count", {90, 22, 170, 40}, "0", 30);
  // Each number with its word under it.
  UF::text(w, gameUi, "TimeLabel", {640, 650, 160, 18}, "TIME", 14).alignment = engine::ui::TextAnchor::MiddleCenter;
  UF::text(w, gameUi, "EnemyCountLabel", {1105, 650, 120, 18}, "ENEMIES", 14).alignment = engine::ui::TextAnchor::MiddleCenter;
  ui.headshotTxt = &UF::text(w, gameUi, "HeadShot", {640, 520, 300, 60}, "HEAD SHOT", 36);
  // Created with its final text and hidden, so showing it takes no more than switching the object
  // on.
  ui.headshotTxt->gameObject().SetActive(false);
  ui.pauseBtn = &UF::button(w, gameUi, "PauseButton", {1240, 690, 60, 60}, "II");
  ui.changeViewBtn = &UF::button(w, gameUi, "ChangeViewButton", {1100, 600, 120, 50}, "VIEW");
  UF::button(w, gameUi, "FireButton", {1150, 160, 140, 140}, "FIRE");
  // The rocket launcher locks the fire button while it reloads and hides auto-fire while in hand.
  if (auto* launcher = rig.weapons->weapon(game::CustomCharacterController::kBazooka)->GetComponent<game::RocketLauncher>()) {
    // Has the same box as FireButton and is made after it, so it covers that button exactly; move
    // or resize the two together.
    launcher->dummyFireButton = &UF::panel(w, gameUi, "DummyFireButton", {1150, 160, 140, 140}, true, false);
    launcher->AutoFireBtn = &talents.autoFireBtnParent->gameObject();
  }

  // A second canvas keeps the full-screen panels apart from the HUD's widgets, which sit on their
  // own.
  engine::GameObject& panels = UF::canvas(w, "Panels", 10);
  const UF::Box full{640, 360, 1280, 720};
  engine::GameObject& objectives = UF::panel(w, panels, "ObjectivePanel", full, true, false);
  ui.ObjectivePanel = &objectives;
  ui.ObjectivesTxt = &UF::text(w, objectives, "Objective", {640, 420, 900, 120}, "", 32);
  ui.OkBtn = &UF::button(w, objectives, "OkButton", {640, 200, 200, 80}, "OK");

  engine::GameObject& pause = UF::panel(w, panels, "PausePanel", full, true, false);
  ui.PausePanel = &pause;
  auto& pauseMenu = PanelsBuilder::menuPanel(w, pause);
  pauseMenu.resumeBtn = &UF::button(w, pause, "ResumeButton", {640, 400, 220, 80}, "RESUME");
  PanelsBuilder::pauseEntries(w, pause, pauseMenu, rig.look.get());

  engine::GameObject& complete = UF::panel(w, panels, "LevelCompletePanel", full, true, false);
  ui.LevelCompletePanel = &complete;
  UF::text(w, complete, "Title", {640, 640, 600, 60}, "LEVEL COMPLETE", 40);
  // Only the complete panel gets a next button; the failed panel below has just the entries
  // menuPanel makes.
  PanelsBuilder::menuPanel(w, complete).nextBtn = &UF::button(w, complete, "NextButton", {1000, 60, 200, 70}, "NEXT");

  engine::GameObject& failed = UF::panel(w, panels, "LevelFailedPanel", full, true, false);
  ui.LevelFailedPanel = &failed;
  UF::text(w, failed, "Title", {640, 640, 600, 60}, "LEVEL FAILED", 40);
  PanelsBuilder::menuPanel(w, failed);

  engine::GameObject& loading = UF::panel(w, panels, "LoadingPanel", full, true, true);
  ui.LoadingPanel = &loading;
  UF::text(w, loading, "Text", {640, 360, 400, 60}, "LOADING...", 36);

  auto& fader = UF::image(w, panels, "Fader", full, "", false);
  // Black with alpha 0: nothing is seen of it until its alpha is raised.
  fader.color = {0, 0, 0, 0};
  ui.FaderImg = &fader;
  // Comes after the last widget is made, since it works on what is already in the world; a widget
  // created below this line would miss it.
  UiLayout::applyShipped(w, "gameplay");

  // --- what is drawn (inert headless) ---
  if (look) {
    // The environment, arena and weapons are dressed last, when all of them exist. Enemies and
    // goal markers were dressed in the level loop, the enemies because their copies had to take
    // the look from the template.
    look->applyEnvironment(w, look->levelList.yard);
    look->dressArena(w, arena, look->levelList.yard);
    look->dressArms(w, *rig.weapons, grenade, missile);
  }
}

}  // namespace scenes
