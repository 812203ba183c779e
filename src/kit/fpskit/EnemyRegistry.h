#pragma once
// The registry of live NPCs: `enemies` lists every live NPC of a faction other than 1, in the
// order they started; `allies` the live faction-1 NPCs (companions), for the enemies' targeting.
// An NPC joins at its Start and leaves when it dies (or is destroyed). One per scene; the game
// holds a Ref to it and reads `enemies`.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine { class World; }

namespace fpskit {

class Npc;

class EnemyRegistry : public engine::Component {
 public:
  std::vector<engine::Ref<Npc>> enemies;   // live enemies, join order
  std::vector<engine::Ref<Npc>> allies;    // live faction-1 NPCs

  // The registry of the scene (first found), or null.
  static EnemyRegistry* find(engine::World& world);

  // Faction 1 goes to `allies`, any other to `enemies`; a second join is ignored.
  void join(Npc& npc);
  // Removes it from whichever list holds it; true when it was listed.
  bool leave(Npc& npc);
  // Live enemies (destroyed entries dropped first).
  int liveEnemyCount();

  void reflect(engine::FieldVisitor& v) override;
};

}  // namespace fpskit
