/*
 * Moves the player once, in Start, to a prepared start: the one at the clamped level index for
 * mode "No", a random one for "Yes". With another mode, an empty list or a refused instance claim,
 * the player stays where it is.
 */
#include "mission/LevelSettings.h"

#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "progress/SingleInstance.h"
#include "progress/StoredIndex.h"

namespace game {

engine::WorldStatic<engine::Ref<LevelSettings>> LevelSettings::instance;

void LevelSettings::Awake() {
  if (request.campaign()) SelectedLevel = request.level;
}

void LevelSettings::Start() {
  if (!claimInstance(instance, *this)) return;
  if (LevelPositions.empty()) return;
  const std::string& mode = request.mode;
  int index = 0;
  if (mode == "No") {
    index = clampIndex(SelectedLevel, 0, int(LevelPositions.size()) - 1, "LevelSettings", "level");
  } else if (mode == "Yes") {
    index = engine::Random::Range(0, int(LevelPositions.size()));
    // Without a parent, its local position and rotation are also its world ones, and the local
    // values are what the player receives below.
    if (LevelPositions[std::size_t(index)]) LevelPositions[std::size_t(index)]->SetParent(nullptr);
    world().log().info("Random: " + std::to_string(index));
  } else {
    return;
  }
  engine::Transform* at = LevelPositions[std::size_t(index)].get();
  if (!MyPlayer || !at) return;
  MyPlayer->localPosition = at->localPosition;
  MyPlayer->localRotation = at->localRotation;
}

void LevelSettings::OnDestroy() { releaseInstance(instance, *this); }

void LevelSettings::reflect(engine::FieldVisitor& v) {
  v.field("LevelPositions", LevelPositions);
  v.field("MyPlayer", MyPlayer);
  v.field("SelectedLevel", SelectedLevel);
}

}  // namespace game
