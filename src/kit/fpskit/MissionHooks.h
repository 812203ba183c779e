#pragma once
// The one interface through which the kit tells the mission what happened. The mission scene
// registers its implementation as a world service:
//   fpskit::MissionHooks::install(world, std::make_shared<MyHooks>(...));
// The kit looks it up at each call (MissionHooks::of(world)); with none installed every call is
// skipped. All methods have empty defaults so an implementation overrides only what it uses.
//
// When each is called (and never otherwise):
//   npcDied            every NPC death, once per NPC, before any other death hook.
//   headShot           the killing hit was on the NPC's head location, was not an explosion and
//                      travelled less than 15 units (DamageInfo::distance < kHeadShotRange). The
//                      kit plays the location's head-shot sound itself when soundOn() is true.
//   companionDamaged   a faction-1 NPC took damage; hitPointsBefore is its hit points before it.
//   companionDied      a faction-1 NPC died (after npcDied).
//   enemyRemoved       the dying NPC is taken off the registry's list; called for every death,
//                      faction 1 included (it was never listed, the game tests the faction).
//   ragdollActivated   the death turned the body into a ragdoll (more than one body part, no
//                      dead-body replacement, ragdoll not already active); after enemyRemoved.
//   playerDied         the player's hit points reached 1 or less; once per player.
//   weaponPickedUp     the player took a pickup weapon.
// Joining the registry (an NPC of a faction other than 1 at its Start) is the registry's own job;
// EnemyRegistry::enemies() is what the game reads.
#include <memory>

namespace engine { class World; }

namespace fpskit {

class Npc;
class BodyLocation;
class Player;
class Weapon;

class MissionHooks {
 public:
  static constexpr float kHeadShotRange = 15.0f;  // units; a head shot must come from closer

  virtual ~MissionHooks() = default;

  virtual void npcDied(Npc& npc) { (void)npc; }
  virtual void enemyRemoved(Npc& npc, int faction) { (void)npc; (void)faction; }
  virtual void ragdollActivated(Npc& npc) { (void)npc; }
  virtual void headShot(Npc& npc, BodyLocation& head) { (void)npc; (void)head; }
  virtual void companionDamaged(Npc& npc, float hitPointsBefore) { (void)npc; (void)hitPointsBefore; }
  virtual void companionDied(Npc& npc) { (void)npc; }
  virtual void playerDied(Player& player) { (void)player; }
  virtual void weaponPickedUp(Weapon& weapon) { (void)weapon; }
  // Whether the kit may play the head-shot sound (the game's sound setting).
  virtual bool soundOn() const { return true; }

  // Registers (or, with null, removes) the hooks of `world`. One set per world; the last wins.
  static void install(engine::World& world, std::shared_ptr<MissionHooks> hooks);
  static MissionHooks* of(engine::World& world);
};

}  // namespace fpskit
