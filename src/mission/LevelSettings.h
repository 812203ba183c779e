#pragma once
// Puts the player at the start prepared for the current level (the campaign), or at a random
// prepared start in the endless mode (that start is detached from its parent first).
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WorldStatic.h"
#include "progress/MissionRequest.h"

namespace game {

class LevelSettings : public engine::Component {
 public:
  static engine::WorldStatic<engine::Ref<LevelSettings>> instance;

  MissionRequest request;  // what this mission plays (level, mode); set by the scene builder

  std::vector<engine::Ref<engine::Transform>> LevelPositions;  // one per level index; the endless pool
  engine::Ref<engine::Transform> MyPlayer;
  int SelectedLevel = 0;  // the level index used in the campaign

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void reflect(engine::FieldVisitor& v) override;
};

}  // namespace game
