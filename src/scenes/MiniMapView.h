#pragma once
// The HUD's minimap as a player reads it: the player's arrow in the middle pointing up (the map
// turns with the player's heading), enemies as red dots, the companion as a blue one, the flags
// still to capture as yellow squares, each at its place within `range` units around the player
// (those further off sit on the map's edge, so a player sees where they are). The markers are a
// pool of the map's child images, made with the HUD (so a window's objects are a headless run's);
// the view that moves them is added only where the HUD is drawn.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"

namespace fpskit { class EnemyRegistry; }

namespace scenes {

class MiniMapView : public engine::Component {
 public:
  engine::Ref<engine::Transform> player;
  engine::Ref<fpskit::EnemyRegistry> registry;
  std::vector<engine::Ref<engine::GameObject>> flags;   // the arena's flags (their minimap items say if still shown)
  std::vector<engine::Ref<engine::ui::Image>> markers;  // the pool, centred in the map
  float range = 45;  // units from the player to the map's edge

  void LateUpdate() override;
  void reflect(engine::FieldVisitor& v) override;
};

}  // namespace scenes
