/*
 * Builds a small test world in one call: the kit's arena first, then the level manager, the level
 * placer, a shell pool and several objects with one small behaviour each. The arena has to come
 * first because the manager borrows its player, look control, grenade weapon and enemy template.
 * One mission request is read at the start and copied to both the manager and the placer, so they
 * work from the same level choice.
 */
#include "driver/AutomatedLevelTestScene.h"

#include "actors/DestroyAfterSomeTime.h"
#include "actors/DestroyFadeImage.h"
#include "actors/DestryObject.h"
#include "actors/ItemRotationScript.h"
#include "actors/ObjectPoolerSimple.h"
#include "actors/OnAnimationOnStart.h"
#include "mission/AutomateLevelManager.h"
#include "mission/LevelSettings.h"
#include "platform/engine/Animator.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Image.h"
#include "kit/fpskit/TestArena.h"
#include "kit/fpskit/Weapons.h"
#include "progress/MissionRequest.h"

namespace driver {

void AutomatedLevelTestScene::build(engine::World& w) {
  // The mission asked for (its mode as stored: this scene leaves an unknown mode alone).
  const game::MissionRequest request = game::MissionRequest::receive("AutomatedLevelTest");
  fpskit::TestArena::Options o;
  // The arena adds no enemies of its own, which leaves the manager's spawns as the ones to count;
  // its enemy template is still used below.
  o.enemies = 0;
  o.enemyDamage = 0;
  fpskit::TestArena arena = fpskit::TestArena::build(w, o);

  engine::GameObject& mgr = w.CreateGameObject("AutomateLevelManager");
  auto& alm = mgr.AddComponent<game::AutomateLevelManager>();
  alm.request = request;
  alm.fps_Player = &arena.player->transform();
  alm.lookControl = arena.look;
  alm.grenadeWeapon = arena.weapons->grenadeWeapon;
  alm.types_OF_NPC = {arena.enemyTemplate};
  engine::GameObject& pp = w.CreateGameObject("PlayerPoints", &mgr.transform());
  engine::GameObject& np = w.CreateGameObject("NpcPoints", &mgr.transform());
  // Player points stand at x -2, 0 and 2 on z -12, turned 0, 90 and 180 degrees, so both position
  // and facing tell which was used. Enemy points stand opposite at x -4, 0 and 4 on z 12.
  for (int i = 0; i < 3; ++i) {
    engine::GameObject& p = w.CreateGameObject("P" + std::to_string(i), &pp.transform());
    p.transform().localPosition = {float(i) * 2 - 2, 0, -12};
    p.transform().localRotation = engine::Quaternion::Euler(0, 90.0f * float(i), 0);
    alm.player_Spawn_Points.emplace_back(&p.transform());
    engine::GameObject& n = w.CreateGameObject("N" + std::to_string(i), &np.transform());
    n.transform().localPosition = {float(i) * 4 - 4, 0, 12};
    alm.npc_Spawn_Points.emplace_back(&n.transform());
  }
  alm.total_Enemies_Per_Level = {2, 3, 4};
  alm.damageToPlayer = {1, 2, 3};
  alm.time_Before_Start_Spawning = 2;
  alm.time_BTW_NPC_Spawns = 1;

  // A separate object for LevelSettings to move, so its placement does not compete with the
  // manager's placing of the arena's player.
  engine::GameObject& visitor = w.CreateGameObject("Visitor");
  engine::GameObject& ls = w.CreateGameObject("LevelSettings");
  auto& settings = ls.AddComponent<game::LevelSettings>();
  settings.request = request;
  settings.MyPlayer = &visitor.transform();
  engine::GameObject& positions = w.CreateGameObject("LevelPositions", &ls.transform());
  // The starts share x 5 and differ in z (0, 3, 6), so the visitor's z shows which level was
  // picked.
  for (int i = 0; i < 3; ++i) {
    engine::GameObject& l = w.CreateGameObject("L" + std::to_string(i), &positions.transform());
    l.transform().localPosition = {5, 0, float(i) * 3};
    settings.LevelPositions.emplace_back(&l.transform());
  }

  // Made as a template, so the original is not itself a live shell in the scene; the pool keeps a
  // reference to it for its copies.
  engine::GameObject& shell = w.CreateTemplate("Shell");
  shell.AddComponent<game::DestryObject>().destroyTime = 4;
  auto& pool = w.CreateGameObject("Pool").AddComponent<Tavish::Components::ObjectPooling::ObjectPoolerSimple>();
  pool.pooledObject = &shell;
  pool.pooledAmount = 2;
  pool.isPoolGrow = true;
  pool.maxGrowAmount = 3;

  w.CreateGameObject("Coin").AddComponent<game::ItemRotationScript>().speed = 90;
  engine::GameObject& fader = w.CreateGameObject("Fader");
  fader.AddComponent<engine::ui::Image>().color.a = 0;  // already faded out
  fader.AddComponent<game::DestroyFadeImage>();
  engine::GameObject& door = w.CreateGameObject("Door");
  door.AddComponent<engine::Animator>();
  door.AddComponent<game::OnAnimationOnStart>().AnimationName = "Open";
  w.CreateGameObject("Debris").AddComponent<game::DestroyAfterSomeTime>().TimeToDestroy = 2;
  w.CreateGameObject("Casing").AddComponent<game::DestryObject>().destroyTime = 3;
}

}  // namespace driver
