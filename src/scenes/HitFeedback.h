#pragma once
// What a hit feels like on the HUD and in the world: a marker round the crosshair for a moment
// when the gun in hand hurts something, a red flash along the edge of the screen the damage came
// from (ahead, behind, left, right of where the player looks) when the player is hit, and sparks
// where a shot strikes a wall, taken from a pool of sparks and handed back once spent. Only
// where something draws (the HUD builder adds it then).
#include <vector>

#include "actors/ObjectPoolerSimple.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Image.h"
#include "kit/fpskit/Player.h"
#include "kit/fpskit/Weapons.h"

namespace scenes {

class HitFeedback : public engine::Component {
 public:
  engine::Ref<fpskit::Player> player;
  engine::Ref<fpskit::Weapons> weapons;
  engine::Ref<engine::ui::Image> hitMarker;
  engine::Ref<engine::ui::Image> damageAhead, damageBehind, damageLeft, damageRight;
  // Each impact takes a spark (an object with a particle effect) from here; none left, none shown.
  engine::Ref<Tavish::Components::ObjectPooling::ObjectPoolerSimple> sparks;
  float markerSeconds = 0.18f;                 // game time
  float flashSeconds = 0.6f;

  void LateUpdate() override;
  void reflect(engine::FieldVisitor& v) override;

 private:
  int hits_ = -1, impacts_ = -1, damage_ = -1, weapon_ = -1;
  float markerLeft_ = 0, flashLeft_ = 0;
  engine::Ref<engine::ui::Image> flashing_;
  std::vector<engine::Ref<engine::GameObject>> flying_;  // sparks out of the pool
};

}  // namespace scenes
