/*
 * Assembles a playable level: walls and crates first, then the enemy registry, the player with its
 * camera and weapons, and last the enemies. Later parts are wired to earlier ones by pointer, so
 * the order matters; spawnEnemy in particular needs enemyTemplate to be set. The returned
 * TestArena holds references, while the objects themselves belong to the world.
 */
#include "kit/fpskit/TestArena.h"

#include "platform/engine/World.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/CapsuleCollider.h"
#include "platform/engine/physics/CharacterController.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/SphereCollider.h"
#include "kit/fpskit/BodyLocation.h"
#include "kit/fpskit/EnemyRegistry.h"
#include "kit/fpskit/Explosive.h"
#include "kit/fpskit/Grenade.h"
#include "kit/fpskit/KitPhysics.h"
#include "kit/fpskit/LookControl.h"
#include "kit/fpskit/NavMeshAgent.h"
#include "kit/fpskit/Npc.h"
#include "kit/fpskit/Player.h"
#include "kit/fpskit/PlayerCamera.h"
#include "kit/fpskit/PlayerMover.h"
#include "kit/fpskit/Weapon.h"
#include "kit/fpskit/WeaponTable.h"
#include "kit/fpskit/Weapons.h"

namespace fpskit {

engine::GameObject& TestArena::box(engine::World& w, const char* name, engine::Vector3 centre, engine::Vector3 size) {
  engine::GameObject& go = w.CreateGameObject(name);
  go.transform().SetPosition(centre);
  go.AddComponent<engine::BoxCollider>().size = size;
  return go;
}

engine::GameObject& TestArena::makeEnemyTemplate(engine::World& w, const Options& o) {
  engine::GameObject& t = w.CreateTemplate("Enemy");
  auto& npc = t.AddComponent<Npc>();
  npc.hitPoints = o.enemyHitPoints;
  npc.attackDamage = o.enemyDamage;
  npc.attackRate = o.enemyAttackRate;
  Npc::addBody(w, t);
  return t;
}

Npc& TestArena::spawnEnemy(engine::World& w, engine::Vector3 p) {
  // Turned half round to face -z, towards the default player position.
  engine::GameObject& go = w.Instantiate(*enemyTemplate, p, engine::Quaternion::Euler(0, 180, 0));
  Npc* npc = go.GetComponent<Npc>();
  enemies.emplace_back(npc);
  return *npc;
}

TestArena TestArena::build(engine::World& w, const Options& o) {
  TestArena a;
  // Holds back waking until build returns, so components such as Player do not wake before the
  // fields set further down are filled in.
  engine::World::BuildScope scope(w);
  float s = o.halfSize;
  // Centred half a unit down, so its top lies at y = 0. The extra 2 units carry it under the
  // walls: halfSize 20 gives a floor from -21 to 21, with the walls standing between 20 and 21.
  box(w, "Floor", {0, -0.5f, 0}, {2 * s + 2, 1, 2 * s + 2});
  box(w, "WallNorth", {0, 1.5f, s + 0.5f}, {2 * s + 2, 3, 1});
  box(w, "WallSouth", {0, 1.5f, -s - 0.5f}, {2 * s + 2, 3, 1});
  box(w, "WallEast", {s + 0.5f, 1.5f, 0}, {1, 3, 2 * s + 2});
  box(w, "WallWest", {-s - 0.5f, 1.5f, 0}, {1, 3, 2 * s + 2});
  if (o.innerWalls) {
    // Places and wall lengths scale with the arena, crate sizes do not. With halfSize 20 this wall
    // is 10 long and spans x from -13 to -3.
    box(w, "InnerWallA", {-s * 0.4f, 1.5f, 0}, {s * 0.5f, 3, 1});
    box(w, "InnerWallB", {s * 0.45f, 1.5f, s * 0.3f}, {1, 3, s * 0.4f});
    box(w, "CrateA", {s * 0.25f, 0.5f, -s * 0.35f}, {1, 1, 1});
    box(w, "CrateB", {-s * 0.6f, 0.5f, s * 0.55f}, {1.5f, 1, 1.5f});
  }

  auto& regGo = w.CreateGameObject("EnemyRegistry");
  a.registry = &regGo.AddComponent<EnemyRegistry>();

  // The player: body, eyes, weapons.
  engine::GameObject& pgo = w.CreateGameObject("Player");
  pgo.tag = "Player";
  pgo.layer = KitPhysics::kPlayerLayer;
  pgo.transform().SetPosition(o.playerPosition);
  auto& cc = pgo.AddComponent<engine::CharacterController>();
  cc.radius = 0.4f;
  cc.height = 1.8f;
  // Half the height, which puts the feet of the capsule at the object's origin, on the floor.
  cc.center = {0, 0.9f, 0};
  auto& player = pgo.AddComponent<Player>();
  pgo.AddComponent<PlayerMover>();
  auto& look = pgo.AddComponent<LookControl>();
  pgo.AddComponent<engine::Animator>();
  engine::GameObject& cam = w.CreateGameObject("MainCamera", &pgo.transform());
  cam.tag = "MainCamera";
  cam.transform().localPosition = {0, 1.6f, 0};
  look.cameraTransform = &cam.transform();
  player.cameraTransform = &cam.transform();
  auto& pc = cam.AddComponent<PlayerCamera>();
  pc.player = &player;
  pc.camera = &cam.AddComponent<engine::Camera>();
  engine::GameObject& wgo = w.CreateGameObject("Weapons", &cam.transform());
  pc.weaponObject = &wgo;
  auto& weapons = wgo.AddComponent<Weapons>();
  weapons.switchTime = 0;
  const WeaponTable& table = WeaponTable::of(w);
  // Weapon numbers start at 1, so there is one slot more than weapons and slot 0 stays null.
  weapons.weaponOrder.resize(std::size_t(table.count()) + 1);
  for (int n = 1; n <= table.count(); ++n) {
    engine::GameObject& g = w.CreateGameObject(table.weapon(n).name, &wgo.transform());
    auto& wp = g.AddComponent<Weapon>();
    wp.applyStats(table.weapon(n));
    wp.player = &player;
    wp.layerMask = KitPhysics::kPlayerShotMask;
    wp.haveWeapon = n == 1 || n == o.startWeapon;
    // Only the weapon in hand is active. With startWeapon 6, weapons 1 and 6 are carried, and 1
    // stays inactive.
    g.SetActive(n == o.startWeapon);
    weapons.weaponOrder[std::size_t(n)] = &wp;
  }
  // Has to name the weapon left active by the loop above.
  weapons.currentWeapon = o.startWeapon;

  // The grenade: a bouncing body with a fuse and a blast.
  engine::GameObject& gt = Grenade::makeTemplate(w);
  a.grenadeTemplate = &gt;
  engine::GameObject& gw = w.CreateGameObject("GrenadeWeapon", &wgo.transform());
  auto& gwp = gw.AddComponent<Weapon>();
  gwp.applyGrenadeStats(table.grenade());
  gwp.player = &player;
  gwp.grenadeTemplate = &gt;
  // The grenade has a field of its own and takes no number in weaponOrder.
  weapons.grenadeWeapon = &gwp;

  a.player = &player;
  a.weapons = &weapons;
  a.look = &look;

  // Spawn points across the far half; enemies hunt from there.
  for (int i = 0; i < 10; ++i) {
    // Two rows of five, with i % 5 as the column. With halfSize 20, x runs -16, -8, 0, 8, 16, at z
    // = 16 for the first row and z = 9 for the second.
    float x = -s * 0.8f + (1.6f * s) * float(i % 5) / 4.0f;
    float z = i < 5 ? s * 0.8f : s * 0.45f;
    a.spawnPoints.push_back({x, 0, z});
  }
  a.enemyTemplate = &makeEnemyTemplate(w, o);
  for (int i = 0; i < o.enemies; ++i) {
    engine::Vector3 p;
    // The first ten enemies take the spawn points; further ones fill a grid of 20 columns whose
    // rows step 1.5 units towards the centre. The grid uses i itself, so enemy 10 starts in column
    // 10: with halfSize 20 it stands at x = 0.89, z = 18, and enemy 20 at x = -17, z = 16.5.
    if (i < int(a.spawnPoints.size())) p = a.spawnPoints[std::size_t(i)];
    else p = {-s * 0.85f + float(i % 20) * (1.7f * s / 19.0f), 0, s * 0.9f - float(i / 20) * 1.5f};
    a.spawnEnemy(w, p);
  }
  return a;
}

}  // namespace fpskit
