#pragma once
// Turns its object toward a target enemy while the enemy is inside a view cone that starts at
// fovStartPoint, at most lookSpeed degrees per second of game time.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace game {

class LookAtEnemy : public engine::Component {
 public:
  // --- editor ---
  engine::Ref<engine::GameObject> enemy;          // the target; also set by the nearest-enemy search
  engine::Ref<engine::GameObject> fovStartPoint;  // its position and forward define the view cone
  float lookSpeed = 200;                          // degrees per second
  float maxAngle = 45;                            // degrees: turns only while the enemy is inside
  float maxAngleReset = 90;                       // degrees: wider cone, logged only

  // --- runtime ---
  engine::Quaternion lookAt;                      // last rotation applied
  engine::Quaternion targetRotation;              // rotation that faces the enemy

  void Update() override;

  // Angle between looker's forward and the direction from looker to the enemy strictly below
  // maxAngle (respectively maxAngleReset). False without an enemy or a looker.
  bool EnemyInFieldOfView(const engine::GameObject* looker) const;
  bool EnemyInFieldOfViewNoResetPoint(const engine::GameObject* looker) const;

  void reflect(engine::FieldVisitor& v) override;

 private:
  bool inCone(const engine::GameObject* looker, float degrees) const;
};

}  // namespace game
