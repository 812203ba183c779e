/*
 * Each frame this tests the enemy against a view cone and, when it is inside, turns the object one
 * limited step toward it. The cone is measured from fovStartPoint but the facing direction from
 * this object's own position, so the two can differ. Both public cone tests go through inCone and
 * differ only in the angle they pass.
 */
#include "actors/LookAtEnemy.h"

#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace game {

namespace {
// Presents the quaternion as a nested record of four numbers. Rec holds a reference, so whatever a
// visitor writes lands in the caller's quaternion.
void reflectQuaternion(engine::FieldVisitor& v, const char* name, engine::Quaternion& q) {
  struct Rec final : engine::RecordField {
    engine::Quaternion& q;
    explicit Rec(engine::Quaternion& r) : q(r) {}
    void visit(engine::FieldVisitor& fv) override {
      fv.field("x", q.x);
      fv.field("y", q.y);
      fv.field("z", q.z);
      fv.field("w", q.w);
    }
  } rec(q);
  v.record(name, rec);
}
}  // namespace

bool LookAtEnemy::inCone(const engine::GameObject* looker, float degrees) const {
  if (!looker || !enemy) return false;
  const engine::Transform& t = looker->transform();
  engine::Vector3 toEnemy = enemy->transform().position() - t.position();
  // The angle is measured from forward to either side, so 45 gives a cone 90 degrees across, and
  // an enemy at exactly 45 is outside.
  return engine::Vector3::Angle(toEnemy, t.forward()) < degrees;
}

bool LookAtEnemy::EnemyInFieldOfView(const engine::GameObject* looker) const { return inCone(looker, maxAngle); }

bool LookAtEnemy::EnemyInFieldOfViewNoResetPoint(const engine::GameObject* looker) const {
  return inCone(looker, maxAngleReset);
}

void LookAtEnemy::Update() {
  if (!enemy) return;
  if (EnemyInFieldOfView(fovStartPoint.get())) {
    engine::Vector3 dir = enemy->transform().position() - transform().position();
    targetRotation = engine::Quaternion::LookRotation(dir, engine::Vector3::up());
    // Caps the turn per frame: at 200 degrees per second, a 0.02 s frame turns at most 4 degrees.
    lookAt = engine::Quaternion::RotateTowards(transform().rotation(), targetRotation,
                                               lookSpeed * world().time().deltaTime);
    transform().SetRotation(lookAt);
    world().log().info("Rotate the current transform");
  } else if (EnemyInFieldOfViewNoResetPoint(fovStartPoint.get())) {
    world().log().info("Return........");
  }
}

void LookAtEnemy::reflect(engine::FieldVisitor& v) {
  v.field("enemy", enemy);
  v.required("fovStartPoint", fovStartPoint);
  v.field("lookSpeed", lookSpeed);
  v.field("maxAngle", maxAngle);
  v.field("maxAngleReset", maxAngleReset);
  reflectQuaternion(v, "lookAt", lookAt);
  reflectQuaternion(v, "targetRotation", targetRotation);
}

}  // namespace game
