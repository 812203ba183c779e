#pragma once
// The mission's answers to the FPS kit's hooks: kill and head-shot bookkeeping, the wave
// director's kill and all-dead checks, the companion's health bar and return, the player's death
// and the weapon-pickup check. Stateless: each call reaches the live director, counter and
// outcome component through their instances, and the level-list framework's controller and
// interface through their roles, and skips the ones that are absent.
#include <memory>

#include "kit/fpskit/MissionHooks.h"

namespace engine { class World; }

namespace game {

class MissionHooksImpl : public fpskit::MissionHooks {
 public:
  // Installs the mission hooks in `world` unless they are already installed. Idempotent.
  static void ensureInstalled(engine::World& world);

  void npcDied(fpskit::Npc& npc) override;
  void enemyRemoved(fpskit::Npc& npc, int faction) override;
  void ragdollActivated(fpskit::Npc& npc) override;
  void headShot(fpskit::Npc& npc, fpskit::BodyLocation& head) override;
  void companionDamaged(fpskit::Npc& npc, float hitPointsBefore) override;
  void companionDied(fpskit::Npc& npc) override;
  void playerDied(fpskit::Player& player) override;
  void weaponPickedUp(fpskit::Weapon& weapon) override;
  bool soundOn() const override;
};

}  // namespace game
