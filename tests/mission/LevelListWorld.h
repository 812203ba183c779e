/*
 * Builds a playable level-list scene from a list of level specs and gives tests short ways to act
 * on it. The constructor runs in a fixed order: optional sound and ads, the mission hooks, the
 * caller's store values, the objects, then one step that starts them. The store must be filled
 * before the objects are built, because the game controller's request is read from it during the
 * build. Tests then press OK to begin, kill enemies by level and enemy index, and read the results
 * through the kept references. Everything built lives in the one world the fixture holds.
 */
#pragma once
// A small level-list mission built in a test world: the player with a weapons component of six
// weapons, the game controller, the interface with every panel and text, and level objects of
// the given kinds, each with its enemies (idle NPCs), start point, destination and wave object.
// The store is set before anything is built, as the level screen would have left it, and its
// request handed to the game controller as the scene builder hands it.
#include <functional>
#include <string>
#include <vector>

#include "hud/MissionServicesRig.h"
#include "mission/GameController.h"
#include "mission/LevelController.h"
#include "mission/MissionHooksImpl.h"
#include "mission/UIController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "progress/MissionRequest.h"
#include "kit/fpskit/DamageInfo.h"
#include "kit/fpskit/EnemyRegistry.h"
#include "kit/fpskit/Npc.h"
#include "kit/fpskit/Player.h"
#include "kit/fpskit/PlayerCamera.h"
#include "kit/fpskit/Weapon.h"
#include "kit/fpskit/Weapons.h"
#include "services/SimulatedAdNetworkTicker.h"

namespace game::test_levels {

struct LevelSpec {
  LevelType type = LevelType::SimpleMode;
  int enemies = 2;
  int reward = 500;
  float time = 120;
  // Sets the controller's flag and nothing else: the cut-scene object is built, inactive, for each
  // level either way.
  bool cutScene = false;
};

struct LevelListWorld {
  // Declared first and so destroyed last, after the references below that point into it.
  engine::World w;
  engine::Ref<fpskit::Player> player;
  engine::Ref<fpskit::Weapons> weapons;
  engine::Ref<GameController> gc;
  engine::Ref<UIController> ui;
  // Filled in the same order as the game controller's own Levels, so an index means the same level
  // in both. Indexes start at 0 while object names start at 1: levels[0] is "Level1".
  std::vector<engine::Ref<LevelController>> levels;
  test_rig::Ads ads;

  // `store` runs before the scene is built (services first when `services`).
  // `weaponList` false: the controller gets no weapons of its own.
  explicit LevelListWorld(std::vector<LevelSpec> specs, const std::function<void(engine::World&)>& store = {},
                          bool services = false, bool weaponList = true) {
    // Must be set before build, which reads it when it fills the controller's weapon list.
    weaponList_ = weaponList;
    if (services) {
      test_rig::addSoundManager(w).audioClips.push_back({"LevelCOmplete", 1.0f});
      // Reaches the manager added on the line above through its instance, so that line has to run
      // first.
      RXSoundManager::Instance()->audioClips.push_back({"Failed", 1.0f});
      ads = test_rig::addAdsManager(w);
      SimulatedAdNetworkTicker::install(w, ads.network);
      // The services get frames of their own before an ad is marked ready, and more after it, so
      // they have settled by the time the level objects are built.
      w.StepFrames(3);
      ads.network->setInterstitialReady(true);
      w.StepFrames(2);
    }
    MissionHooksImpl::ensureInstalled(w);
    // Runs before build so that values written here are in the store when the request is read from
    // it. Values set after construction come too late for that request.
    if (store) store(w);
    build(specs);
    w.Step();  // Start of everything built: GameController.Init
  }

  // Hidden unless asked otherwise, so a test that finds a panel active knows that the code under
  // test showed it.
  static engine::Ref<engine::GameObject> panel(engine::World& w, const std::string& name, bool active = false) {
    auto& go = w.CreateGameObject(name);
    go.SetActive(active);
    return &go;
  }
  static engine::Ref<engine::ui::Text> text(engine::World& w, const std::string& name) {
    return &w.CreateGameObject(name).AddComponent<engine::ui::Text>();
  }

  void build(const std::vector<LevelSpec>& specs) {
    // The scope lasts for the whole function. Fields are filled in after AddComponent, and the
    // step that starts the components comes after the scope has closed.
    engine::World::BuildScope scope(w);
    w.CreateGameObject("Registry").AddComponent<fpskit::EnemyRegistry>();
    auto& pgo = w.CreateGameObject("Player");
    pgo.tag = "Player";
    player = &pgo.AddComponent<fpskit::Player>();
    auto& cam = w.CreateGameObject("Camera", &pgo.transform());
    cam.AddComponent<fpskit::PlayerCamera>().player = player;
    auto& wgo = w.CreateGameObject("Weapons", &cam.transform());
    weapons = &wgo.AddComponent<fpskit::Weapons>();
    // Seven slots for six weapons, so that a weapon's number is also its index: weapon 6 sits at
    // [6] and slot 0 stays unused.
    weapons->weaponOrder.resize(7);
    for (int n = 1; n <= 6; ++n) {
      auto& g = w.CreateGameObject("Weapon" + std::to_string(n), &wgo.transform());
      auto& wp = g.AddComponent<fpskit::Weapon>();
      wp.weaponNumber = n;
      wp.player = player;
      // Weapon 1 alone is active, to agree with currentWeapon being set to 1 below.
      g.SetActive(n == 1);
      weapons->weaponOrder[std::size_t(n)] = &wp;
    }
    weapons->currentWeapon = 1;

    auto& uiGo = w.CreateGameObject("UI");
    auto& u = uiGo.AddComponent<UIController>();
    ui = &u;
    u.playerControlsObj = panel(w, "Controls", true);
    u.gamePlayUIObj = panel(w, "GamePlayUI", true);
    u.pauseBtn = &w.CreateGameObject("PauseBtn").AddComponent<engine::ui::Button>();
    u.changeViewBtn = &w.CreateGameObject("ChangeViewBtn").AddComponent<engine::ui::Button>();
    u.OkBtn = &w.CreateGameObject("OkBtn").AddComponent<engine::ui::Button>();
    u.headshotTxt = text(w, "Headshot");
    // The text helper leaves its object active, so this one is hidden by hand. A test can then see
    // a head shot bring it up.
    u.headshotTxt->gameObject().SetActive(false);
    u.TimePanel = panel(w, "TimePanel", true);
    u.timeTxt = text(w, "Time");
    u.EnemyCountObj = panel(w, "EnemyCount", true);
    u.enemyCountTxt = text(w, "EnemyCountTxt");
    u.LevelCompletePanel = panel(w, "LevelCompletePanel");
    u.LevelFailedPanel = panel(w, "LevelFailedPanel");
    u.PausePanel = panel(w, "PausePanel");
    u.ObjectivePanel = panel(w, "ObjectivePanel");
    // Starts shown, unlike the result, pause and objective panels above.
    u.LoadingPanel = panel(w, "LoadingPanel", true);
    u.ObjectivesTxt = text(w, "Objectives");
    auto& fader = w.CreateGameObject("Fader");
    u.FaderImg = &fader.AddComponent<engine::ui::Image>();
    // Starts both transparent and inactive, so the fader covers nothing until something turns it
    // on and raises its alpha.
    u.FaderImg->color.a = 0;
    fader.SetActive(false);

    auto& gcGo = w.CreateGameObject("GameController");
    auto& g = gcGo.AddComponent<GameController>();
    // Depends on the store already holding the test's values, which the constructor sees to by
    // calling store before build.
    g.request = MissionRequest::fromStore("LevelListWorld");
    gc = &g;
    g.PlayerCharacter = &pgo;
    // Without the list the player still carries six weapons. Just the controller's own list is
    // left empty.
    if (weaponList_)
      for (int n = 1; n <= 6; ++n) g.weaponsUsedinGame.push_back(weapons->weapon(n));

    for (std::size_t i = 0; i < specs.size(); ++i) {
      const LevelSpec& s = specs[i];
      auto& lgo = w.CreateGameObject("Level" + std::to_string(i + 1));
      auto& lc = lgo.AddComponent<LevelController>();
      lc.levelType = s.type;
      lc.levelCompletionReward = s.reward;
      lc.timeForTHisLevel = s.time;
      lc.LevelObjectiveString = "Objective " + std::to_string(i + 1);
      auto& start = w.CreateGameObject("Start", &lgo.transform());
      // Each level's start has its own place, so a player's position tells which level put him
      // there: index 2 gives (20, 0, 5). The quarter turn below makes the rotation checkable too.
      start.transform().SetPosition({float(i) * 10, 0, 5});
      start.transform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
      lc.InitialPlayerPos = &start.transform();
      for (int e = 0; e < s.enemies; ++e) {
        auto& ego = w.CreateGameObject("Enemy" + std::to_string(e), &lgo.transform());
        // Enemies stand 2 units apart along x, so enemy 1 is at (2, 0, 30). The level index plays
        // no part, so enemies of different levels share the same places.
        ego.transform().SetPosition({float(e) * 2, 0, 30});
        auto& npc = ego.AddComponent<fpskit::Npc>();
        // Idle and harmless, so frames can be stepped without the player being hurt.
        npc.huntPlayer = false;
        npc.attackDamage = 0;
        lc.enemies.emplace_back(&ego);
      }
      auto& dest = w.CreateGameObject("Destination", &lgo.transform());
      // The destination, like the wave and cut-scene objects below, starts inactive, so finding it
      // active proves that the controller switched it on.
      dest.SetActive(false);
      lc.DestinationPoint = &dest;
      auto& wave = w.CreateGameObject("WaveManager", &lgo.transform());
      wave.SetActive(false);
      lc.WaveManagerObj = &wave;
      lc.hasCutScene = s.cutScene;
      auto& cut = w.CreateGameObject("CutScene", &lgo.transform());
      cut.SetActive(false);
      lc.cutSceneObj = &cut;
      // Both lists are filled in the same pass to keep their indexes in step.
      g.Levels.emplace_back(&lgo);
      levels.emplace_back(&lc);
    }
  }

  // The index starts at 0 and must be below the number of specs given.
  LevelController& level(int i) { return *levels[std::size_t(i)]; }
  // Kills enemy `e` of level `i` with a body shot.
  void kill(int i, int e) {
    // Damage goes straight to the NPC rather than through a body location. Its death then takes
    // the kit's usual path to the mission hooks.
    auto* npc = level(i).enemies[std::size_t(e)]->GetComponent<fpskit::Npc>();
    fpskit::DamageInfo d;
    d.amount = 10000;
    d.distance = 5;
    npc->ApplyDamage(d);
  }
  // Falls back to 0 when the store holds no balance yet.
  int cash() { return w.prefs().GetInt("Cash", 0); }
  // Fires the button's click listeners directly, with no pointer input or frame needed.
  void pressOk() { ui->OkBtn->onClick.Invoke(); }

 private:
  bool weaponList_ = true;
};

}  // namespace game::test_levels
