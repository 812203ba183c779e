/*
 * Prepares the player and then spawns a fixed number of enemies over time. Start sets the
 * grenades, places and turns the player, and settles levelNumber; only then does it launch the
 * coroutine, which uses that number to look up the enemy count and damage. The per-level lists are
 * read through a bounds-checked lookup, so a missing entry means no enemies or unchanged damage.
 */
#include "mission/AutomateLevelManager.h"

#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "kit/fpskit/LookControl.h"
#include "kit/fpskit/Npc.h"
#include "kit/fpskit/Weapon.h"
#include "progress/StoredIndex.h"
#include "progress/StoredKeys.h"

namespace game {

namespace {
// Gives a pointer to the entry, or null when the index is outside the list. The negative test
// comes first because the cast would turn -1 into a huge index.
template <class T>
const T* at(const std::vector<T>& v, int i) {
  return i >= 0 && std::size_t(i) < v.size() ? &v[std::size_t(i)] : nullptr;
}
}  // namespace

int AutomateLevelManager::enemiesForLevel() const {
  const int* n = at(total_Enemies_Per_Level, levelNumber);
  return n ? *n : 0;
}

void AutomateLevelManager::Start() {
  // --- initialisation ---
  totalGernades = keys::TotalGernades.get();
  if (grenadeWeapon) grenadeWeapon->ammo = totalGernades;
  // With the editor's level number (a stored level may differ: spawning uses that one).
  if (const int* n = at(total_Enemies_Per_Level, levelNumber)) remainingEnemies = *n;
  // Done after remainingEnemies is taken and before the facing is chosen, so outside the campaign
  // the facing still follows the editor's level.
  if (request.campaign()) levelNumber = request.level;

  // --- player placement: a random point, looking the way the level's own point faces ---
  if (!player_Spawn_Points.empty()) {
    // Relies on Range leaving out its upper bound; the size itself would be past the end.
    const int a = engine::Random::Range(0, int(player_Spawn_Points.size()));
    engine::Transform* point = player_Spawn_Points[std::size_t(a)].get();
    if (fps_Player && point) fps_Player->localPosition = point->localPosition;
    // Position and facing may come from different points. With 5 points, level 7 faces like point
    // 4, wherever the player was put.
    const int facing = clampIndex(levelNumber, 0, int(player_Spawn_Points.size()) - 1, "AutomateLevelManager", "level");
    engine::Transform* face = player_Spawn_Points[std::size_t(facing)].get();
    if (lookControl && face) {
      engine::Vector3 e = face->eulerAngles();
      lookControl->SetBaseRotation(e.x, e.y);
    }
  }

  // --- level start ---
  levelNumber = request.level;
  // Clamping needs at least one entry. With an empty list the level stays as requested and
  // enemiesForLevel gives 0.
  if (!total_Enemies_Per_Level.empty())
    levelNumber = clampIndex(levelNumber, 0, int(total_Enemies_Per_Level.size()) - 1, "AutomateLevelManager", "level");
  StartCoroutine(SpawnRoutine());
}

engine::Routine AutomateLevelManager::SpawnRoutine() {
  co_await engine::WaitForSeconds{time_Before_Start_Spawning};
  const int total = enemiesForLevel();
  // Points into the vector and is kept across the waits, so damageToPlayer must not be resized
  // while the routine runs. When null, the spawned enemy keeps its template's damage.
  const float* damage = at(damageToPlayer, levelNumber);
  while (spawnedEnemies < total) {
    if (types_OF_NPC.empty() || npc_Spawn_Points.empty()) co_return;  // nothing to draw from
    auto& tpl = types_OF_NPC[std::size_t(engine::Random::Range(0, int(types_OF_NPC.size())))];
    auto& point = npc_Spawn_Points[std::size_t(engine::Random::Range(0, int(npc_Spawn_Points.size())))];
    // Counted before the references are tested, so a draw of an empty one uses up a turn. With a
    // total of 10 and two such draws, 8 enemies appear, and the loop still ends.
    ++spawnedEnemies;
    if (tpl && point) {
      engine::GameObject& enemy = world().Instantiate(*tpl, point->position(), engine::Quaternion::identity());
      if (auto* npc = enemy.GetComponent<fpskit::Npc>()) {
        npc->huntPlayer = true;
        npc->standWatch = false;
        npc->walkOnPatrol = false;
        if (damage) npc->attackDamage = *damage;
      }
    }
    co_await engine::WaitForSeconds{time_BTW_NPC_Spawns};
  }
}

void AutomateLevelManager::reflect(engine::FieldVisitor& v) {
  v.field("fps_Player", fps_Player);
  v.field("lookControl", lookControl);
  v.field("player_Spawn_Points", player_Spawn_Points);
  v.field("types_OF_NPC", types_OF_NPC);
  v.field("npc_Spawn_Points", npc_Spawn_Points);
  v.field("total_Enemies_Per_Level", total_Enemies_Per_Level);
  v.field("damageToPlayer", damageToPlayer);
  v.field("grenadeWeapon", grenadeWeapon);
  v.field("gernadeLeftText", gernadeLeftText);
  v.field("levelNumber", levelNumber);
  v.field("remainingEnemies", remainingEnemies);
  v.field("totalGernades", totalGernades);
  v.field("time_BTW_NPC_Spawns", time_BTW_NPC_Spawns);
  v.field("time_Before_Start_Spawning", time_Before_Start_Spawning);
  v.field("spawnedEnemies", spawnedEnemies);
}

}  // namespace game
