/*
 * Builds a small chapter mission and gives tests the handles to play it. Construction sets the
 * campaign mode, lets the caller adjust the services and the store, builds the objects and steps
 * once so that they start. One request, read from the store and settled once, goes to the outcome,
 * the counter and the wave director, so they agree on mode and level. The director spawns enemies
 * from the templates made here, and tests find the living ones through the registry and kill them
 * through their body locations. The outcome and balance are then read back from the fixture.
 */
#pragma once
// A small mission scene built in a test world: the kit's registry, player and look, enemy and
// companion templates (a body and a head location each), spawn and patrol points, and one
// "GameManager" object carrying the wave director, the mission counters and the outcome with
// every text and panel they fill. Options choose the level data; the store is set before the
// objects are built, as the menu would have left it, and its request is handed to each as the
// chapter builder hands it.
#include <string>
#include <vector>

#include "mission/EnemyCounter.h"
#include "mission/GameStat.h"
#include "mission/MyNPCWaveManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "progress/MissionRequest.h"
#include "kit/fpskit/BodyLocation.h"
#include "kit/fpskit/DamageInfo.h"
#include "kit/fpskit/EnemyRegistry.h"
#include "kit/fpskit/LookControl.h"
#include "kit/fpskit/Npc.h"
#include "kit/fpskit/Player.h"
#include "kit/fpskit/WaypointGroup.h"
#include "kit/fpskit/Weapon.h"

namespace game::test_mission {

// Defaults make an ordinary one-environment mission. Tests override single fields by name, as in
// {.atStart = 1, .quota = {5}}.
struct Options {
  int atStart = 3;                        // enemies_PerLevel_AtStart
  // Goes to both the counter and the director, so the two always work from the same numbers.
  std::vector<int> quota{5};              // enemies_ToBe_Killed_PerLevel
  float pause = 1;                        // time_BTW_NPC_Spawn, seconds
  int spawnPoints = 6;
  int teamMembers = 1;
  // False leaves out the director and what it needs: enemy and companion templates, environment
  // and summary texts.
  bool director = true;
  float min = 8, sec = 40;
  std::string skybox{};                   // EnvironmentSkybox
};

inline engine::Ref<engine::ui::Text> makeText(engine::World& w, const std::string& name) {
  return &w.CreateGameObject(name).AddComponent<engine::ui::Text>();
}

// Hidden at first, so an active panel shows that the mission code opened it.
inline engine::Ref<engine::GameObject> makePanel(engine::World& w, const std::string& name) {
  auto& go = w.CreateGameObject(name);
  go.SetActive(false);
  return &go;
}

// An NPC template with a body and a head location (two parts: its death makes a ragdoll).
inline engine::GameObject& makeNpcTemplate(engine::World& w, const std::string& name, int faction) {
  // A template rather than a live object: the enemies in the scene are spawned from it, and its
  // fields are what they start with.
  auto& t = w.CreateTemplate(name);
  auto& npc = t.AddComponent<fpskit::Npc>();
  npc.factionNum = faction;
  // Spawned NPCs stay idle and do no damage, so the player's health changes just when a test
  // damages him.
  npc.huntPlayer = false;
  npc.attackDamage = 0;
  // The names "Body" and "Head" matter, since the fixture's kill looks the locations up by them.
  w.CreateGameObject("Body", &t.transform()).AddComponent<fpskit::BodyLocation>();
  auto& head = w.CreateGameObject("Head", &t.transform()).AddComponent<fpskit::BodyLocation>();
  head.headShotSound = "headshot";
  return t;
}

struct MissionWorld {
  // Declared first and so destroyed last, after the references below that point into it.
  engine::World w;
  engine::Ref<fpskit::EnemyRegistry> registry;
  engine::Ref<fpskit::Player> player;
  engine::Ref<fpskit::LookControl> look;
  engine::Ref<fpskit::Weapon> grenade;
  engine::Ref<engine::Transform> spawnParent, patrolParent;
  // Stays empty when the options ask for no director, so such a test must not use it.
  engine::Ref<MyNPCWaveManager> director;
  engine::Ref<EnemyCounter> counter;
  engine::Ref<GameStat> stat;

  explicit MissionWorld(const Options& o = {}, const std::function<void(engine::World&)>& services = {}) {
    // Written before the services callback, so a caller can still choose another mode there. Both
    // come before build, which reads the store.
    w.prefs().SetString("InfiniteMode", "No");
    if (services) services(w);
    build(w, o);
    w.Step();  // Start of everything built
  }

  void build(engine::World& world, const Options& o) {
    // Held until build returns. Components get their fields after being added, and the step that
    // starts them follows in the constructor.
    engine::World::BuildScope scope(world);
    MissionRequest request = MissionRequest::fromStore("MissionWorld");
    // Settled before it is handed out, so the three receivers below get the same settled mode.
    request.settleMode("MissionWorld");
    registry = &world.CreateGameObject("Registry").AddComponent<fpskit::EnemyRegistry>();
    auto& pgo = world.CreateGameObject("Player");
    player = &pgo.AddComponent<fpskit::Player>();
    look = &pgo.AddComponent<fpskit::LookControl>();
    auto& ggo = world.CreateGameObject("Grenade", &pgo.transform());
    grenade = &ggo.AddComponent<fpskit::Weapon>();
    grenade->isGrenade = true;
    grenade->nonReloading = true;
    ggo.SetActive(false);  // not in hand

    auto& sp = world.CreateGameObject("SpawnPoints");
    // Points stand 4 units apart along x at z = 10: point 2 is at (8, 0, 10).
    for (int i = 0; i < o.spawnPoints; ++i)
      world.CreateGameObject("SP" + std::to_string(i), &sp.transform()).transform().localPosition = {float(i) * 4, 0, 10};
    spawnParent = &sp.transform();
    auto& pp = world.CreateGameObject("PatrolPoints");
    // Each of the three patrol groups holds a single waypoint, at x = 0, 1 and 2.
    for (int i = 0; i < 3; ++i) {
      auto& g = world.CreateGameObject("Group" + std::to_string(i), &pp.transform());
      g.AddComponent<fpskit::WaypointGroup>();
      world.CreateGameObject("WP", &g.transform()).transform().localPosition = {float(i), 0, 5};
    }
    patrolParent = &pp.transform();

    auto& gm = world.CreateGameObject("GameManager");
    auto& s = gm.AddComponent<GameStat>();
    stat = &s;
    // Set here, before the constructor's step starts the object, so the request is already in
    // place at start.
    s.request = request;
    s.headShotImage = makePanel(world, "HeadShotImage");
    // Goes over the addresses of the fields so that each gets an object of its own. They share the
    // name "Panel", so a test must reach them through the fields and not by name.
    for (auto* f : {&s.PausePanel, &s.FailPanel, &s.FailPanelInifiniteMode, &s.CompletePanel, &s.StatsPanel,
                    &s.weaponSelectionPanel, &s.giftPanel, &s.RateUsPanel, &s.LoadingPanel, &s.talentsBar,
                    &s.talentsBarForPause, &s.healthObject, &s.moreCoinsObject, &s.moreBulletsObject,
                    &s.rapidReloadObject, &s.rapidFireObject, &s.moreCoinsBtn})
      *f = makePanel(world, "Panel");
    for (auto* f : {&s.health, &s.moreCoins, &s.moreBullets, &s.rapidReload, &s.rapidFire, &s.RewardText,
                    &s.moreCoinsText, &s.CollectedText})
      *f = makeText(world, "Text");
    // Rewards rise by 100 per level, from 100 at index 0 to 2000 at index 19, so a paid sum tells
    // which entry was used.
    for (int i = 0; i < 20; ++i) s.RewardOfLevels.push_back(100 * (i + 1));
    for (const char* n : {"CARBINE", "CQ16", "M64C", "PDR"}) s.weaponSrpites.push_back({n, "", engine::Color::white()});
    auto& tryBtn = world.CreateGameObject("TryWeaponBtn");
    tryBtn.AddComponent<engine::ui::Button>();
    s.tryWeaponBtn = &tryBtn;
    // Both images are children of the button's object, so they are shown and hidden along with it.
    s.tryWeaponImage = &world.CreateGameObject("TryWeaponImage", &tryBtn.transform()).AddComponent<engine::ui::Image>();
    s.watchVideoImage = &world.CreateGameObject("WatchVideoImage", &tryBtn.transform()).AddComponent<engine::ui::Image>();
    s.doubleRewardedVideoBtn = &world.CreateGameObject("DoubleReward").AddComponent<engine::ui::Button>();
    auto& cross = world.CreateGameObject("Cross");
    s.crossImage = &cross.AddComponent<engine::ui::Image>();
    cross.SetActive(false);
    s.player = player;

    auto& c = gm.AddComponent<EnemyCounter>();
    counter = &c;
    c.request = request;
    // The same weapon that hangs inactive on the player, so its ammunition can be read while it is
    // not in hand.
    c.grenadeWeapon = grenade;
    c.gernadeLeftText = makeText(world, "GrenadesLeft");
    c.RemainingText = makeText(world, "Remaining");
    // One entry per level, the same list that the director's environment gets below.
    c.LevelEnemies = o.quota;
    c.captureFlagInicator = makePanel(world, "FlagIndicator");

    // The outcome and the counter are complete by now, so a mission without waves still works up
    // to this point.
    if (!o.director) return;
    auto& d = gm.AddComponent<MyNPCWaveManager>();
    director = &d;
    d.request = request;
    d.fps_Player = &pgo.transform();
    d.lookControl = look;
    d.enemyRegistry = registry;
    // Filled completely before it is added, because push_back stores a copy and later changes to
    // env would not reach the director.
    MyNPCWaveManager::EnvironmentLogic env;
    env.enemies_PerLevel_AtStart = o.atStart;
    env.enemies_ToBe_Killed_PerLevel = o.quota;
    env.spawnPoints_Parent = spawnParent;
    env.enemyPatrolPointsParent = patrolParent;
    d.env_Enem_Player_SP_Array.push_back(env);
    // Added together with the entry above, so index 0 means the same environment in both lists.
    d.environments.push_back(makePanel(world, "Environment0"));
    // Faction 2 marks enemies and faction 1 companions.
    d.typesOfNPC.push_back(&makeNpcTemplate(world, "Enemy", 2));
    for (int i = 0; i < o.teamMembers; ++i) {
      // Template and sprite are added in pairs, so companion i has the same index and the same
      // name in both lists.
      d.teamMembers.push_back(&makeNpcTemplate(world, "Mate" + std::to_string(i), 1));
      d.teamMemberSprites.push_back({"Mate" + std::to_string(i), "", engine::Color::white()});
    }
    d.companionImage = &world.CreateGameObject("CompanionImage").AddComponent<engine::ui::Image>();
    d.companionHealthBar = &world.CreateGameObject("CompanionBar").AddComponent<engine::ui::Image>();
    d.EnvironmentSkybox = o.skybox;
    d.time_BTW_NPC_Spawn = o.pause;
    d.min = o.min;
    d.sec = o.sec;
    for (auto* f : {&d.TotalCash, &d.HeadShot, &d.Timeremain, &d.totalEnemykilled, &d.NoofCollectcoinpack,
                    &d.Coincollected, &d.Coinheadshot, &d.Cointime, &d.Coinenemykilled, &d.gameplayTimeText})
      *f = makeText(world, "Summary");
  }

  // Falls back to 0 when the store holds no balance yet.
  int cash() { return w.prefs().GetInt("Cash", 0); }
  // Returns a list of its own, so a test can kill the NPCs in it while the registry changes. The
  // pointers do not own the NPCs and must not be kept once the NPCs are destroyed.
  std::vector<fpskit::Npc*> liveEnemies() {
    std::vector<fpskit::Npc*> out;
    // Skips references whose NPC is gone as well as NPCs that are dead but still registered.
    for (auto& r : registry->enemies)
      if (r && !r->dead) out.push_back(r.get());
    return out;
  }
  // Kills through the kit's damage path: a hit on the head or body location.
  static void kill(fpskit::Npc& npc, bool head = false, float distance = 5, bool explosion = false) {
    fpskit::DamageInfo info;
    // Far more than an ordinary hit, so that one call is meant to kill.
    info.amount = 10000;
    info.distance = distance;
    info.explosion = explosion;
    // The hit enters through the location, not the NPC, so the location can tell a head shot from
    // a body shot. The NPC must have children named "Head" and "Body", as makeNpcTemplate gives
    // it, because the found child is used without a check.
    npc.transform().Find(head ? "Head" : "Body")->gameObject().GetComponent<fpskit::BodyLocation>()->ApplyDamage(info);
  }
};

}  // namespace game::test_mission
