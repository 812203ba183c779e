#pragma once
// The chapter's object templates, built in code from its data: the enemy NPCs (their hit points,
// damage, fire rate and view range from the level in play), the three team members, the
// grenade and the rocket-launcher missile.
#include "platform/engine/GameObject.h"
#include "scenes/ChapterData.h"

namespace engine { class World; }

namespace scenes {

class Templates {
 public:
  // An enemy of `type` at the difficulty of `level`. In the endless mode each enemy's death also
  // counts one kill up on the mission counters (DecreaseEnemyCounter on the template).
  static engine::GameObject& enemy(engine::World& w, const ChapterData::EnemyType& type, const ChapterData::Level& level,
                                   bool endless);
  // A squad companion; the wave director makes it faction 1 when it spawns it.
  static engine::GameObject& companion(engine::World& w, const ChapterData::TeamMember& member);
  static engine::GameObject& grenade(engine::World& w);
  static engine::GameObject& missile(engine::World& w);
};

}  // namespace scenes
