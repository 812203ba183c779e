#pragma once
// A small level built in code for tests, benchmarks and the bot: a floor, outer walls, a few
// inner walls and crates, the player (camera, look, legs, weapons from data/weapons.json),
// hunting enemies that shoot back, and spawn points. Call inside no BuildScope: build opens its
// own and the objects wake when it returns.
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine { class World; }

namespace fpskit {

class EnemyRegistry;
class LookControl;
class Npc;
class Player;
class Weapons;

class TestArena {
 public:
  struct Options {
    int enemies = 5;
    float halfSize = 20;              // units from the centre to the outer walls
    bool innerWalls = true;
    float enemyHitPoints = 100;
    float enemyDamage = 6;              // the NPC defaults: a fair fight for a competent player
    float enemyAttackRate = 1.0f;
    int startWeapon = 6;              // carried and in hand; weapon 1 is carried too
    engine::Vector3 playerPosition{0, 0, -15};
  };

  engine::Ref<Player> player;
  engine::Ref<Weapons> weapons;
  engine::Ref<LookControl> look;
  engine::Ref<EnemyRegistry> registry;
  engine::Ref<engine::GameObject> enemyTemplate;
  engine::Ref<engine::GameObject> grenadeTemplate;
  std::vector<engine::Ref<Npc>> enemies;
  std::vector<engine::Vector3> spawnPoints;

  static TestArena build(engine::World& w, const Options& options);
  // A solid box (walls, crates) with its centre and full size.
  static engine::GameObject& box(engine::World& w, const char* name, engine::Vector3 centre, engine::Vector3 size);
  // The enemy template: an NPC with its navigation agent, a body and a head location.
  static engine::GameObject& makeEnemyTemplate(engine::World& w, const Options& options);
  // Places a copy of the enemy template at `p`.
  Npc& spawnEnemy(engine::World& w, engine::Vector3 p);
};

}  // namespace fpskit
