/*
 * Turns counters kept by the current weapon and the player into brief HUD and world effects. Each
 * LateUpdate compares those counters with the values remembered from the previous pass, so a
 * change starts a marker, spark or edge flash, and two timers then run down and drive the images.
 * Sparks borrowed from the pool are tracked until their effect ends.
 */
#include "scenes/HitFeedback.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ParticleSystem.h"
#include "platform/engine/World.h"
#include "kit/fpskit/Weapon.h"

namespace scenes {
namespace {

// Switches the whole object off once alpha is practically zero, so a faded image doesn't stay
// active; a missing image is ignored.
void show(engine::ui::Image* img, float alpha) {
  if (!img) return;
  img->color.a = alpha;
  img->gameObject().SetActive(alpha > 0.001f);
}

}  // namespace

void HitFeedback::LateUpdate() {
  const float dt = world().time().deltaTime;
  fpskit::Weapon* w = weapons ? weapons->current() : nullptr;
  if (w) {
    // A new gun in hand starts its counts afresh: nothing to show for the switch itself.
    if (weapons->currentWeapon != weapon_) {
      weapon_ = weapons->currentWeapon;
      hits_ = w->hits;
      impacts_ = w->impacts;
    }
    if (w->hits != hits_) markerLeft_ = markerSeconds;
    // One spark per frame at most: if the count jumps by three, only the last impact point gets
    // one.
    if (w->impacts != impacts_ && sparks)
      if (engine::GameObject* spark = sparks->GetPooledObject()) {
        spark->transform().SetPosition(w->lastImpact);
        spark->SetActive(true);
        if (auto* effect = spark->GetComponent<engine::ParticleSystem>()) effect->Play();
        flying_.emplace_back(spark);
      }
    hits_ = w->hits;
    impacts_ = w->impacts;
  }
  // Spent sparks go back to the pool.
  std::erase_if(flying_, [this](engine::Ref<engine::GameObject>& spark) {
    if (!spark) return true;
    auto* effect = spark->GetComponent<engine::ParticleSystem>();
    if (effect && effect->isAlive()) return false;
    if (sparks) sparks->DestroyPooledObject(spark.get());
    return true;
  });
  markerLeft_ = std::max(0.0f, markerLeft_ - dt);
  show(hitMarker.get(), markerLeft_ > 0 ? 1.0f : 0.0f);

  if (fpskit::Player* p = player.get()) {
    // damage_ starts at -1, so the first pass only records the total and damage taken earlier
    // causes no flash.
    if (damage_ >= 0 && p->damageTaken != damage_) {
      // Where the shot came from, seen from where the player looks.
      engine::Vector3 from = -p->lastDamageDirection;
      engine::Transform* eye = p->cameraTransform ? p->cameraTransform.get() : &p->transform();
      engine::Vector3 fwd = eye->forward(), right = eye->right();
      // Ground-plane dot products; height is ignored. Facing +z with right as +x, from = (3, 0,
      // -1) gives ahead -1 and side 3, so the right edge lights.
      float ahead = from.x * fwd.x + from.z * fwd.z, side = from.x * right.x + from.z * right.z;
      engine::ui::Image* edge = std::fabs(ahead) >= std::fabs(side) ? (ahead >= 0 ? damageAhead.get() : damageBehind.get())
                                                                    : (side >= 0 ? damageRight.get() : damageLeft.get());
      if (from.sqrMagnitude() < 1e-6f) edge = damageAhead.get();
      // Only the current edge is faded below, so the previous one must be hidden here or it would
      // stay lit.
      if (flashing_ && flashing_.get() != edge) show(flashing_.get(), 0);
      flashing_ = edge;
      flashLeft_ = flashSeconds;
    }
    damage_ = p->damageTaken;
  }
  flashLeft_ = std::max(0.0f, flashLeft_ - dt);
  // Fades linearly from 0.55: with 0.3 of 0.6 seconds left, alpha is 0.275.
  if (flashing_) show(flashing_.get(), 0.55f * flashLeft_ / flashSeconds);
}

void HitFeedback::reflect(engine::FieldVisitor& v) {
  v.field("player", player);
  v.field("weapons", weapons);
  v.field("hitMarker", hitMarker);
  v.field("damageAhead", damageAhead);
  v.field("damageBehind", damageBehind);
  v.field("damageLeft", damageLeft);
  v.field("damageRight", damageRight);
  v.field("sparks", sparks);
  v.field("markerSeconds", markerSeconds);
  v.field("flashSeconds", flashSeconds);
}

}  // namespace scenes
