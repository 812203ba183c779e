#pragma once
// Builds a chapter's level from its data: the environment root with the floor, the outer walls
// and the solid boxes (what the navigation mesh is made from), the spawn points, the patrol
// routes, the flags, the doors and the pickups (cash, ammunition, health, the two weapons).
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/physics/Bounds.h"
#include "scenes/ChapterData.h"

namespace engine { class World; }

namespace scenes {

class ArenaBuilder {
 public:
  struct Arena {
    engine::Ref<engine::GameObject> environment;      // root of everything below
    engine::Ref<engine::Transform> spawnPoints;       // children: the spawn points, in data order
    engine::Ref<engine::Transform> patrolPoints;      // children carry fpskit::WaypointGroup
    std::vector<engine::Ref<engine::GameObject>> flags;
    std::vector<engine::Ref<engine::GameObject>> doors;
    engine::Ref<engine::GameObject> m64cPickup;
    engine::Ref<engine::GameObject> scriflePickup;
  };

  static Arena build(engine::World& w, const ChapterData& d);
  // The solid boxes of the arena as the navigation mesh sees them (floor, walls, boxes).
  static std::vector<engine::Bounds> solidBounds(const ChapterData& d);
};

}  // namespace scenes
