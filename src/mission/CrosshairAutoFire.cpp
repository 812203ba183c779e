/*
 * Casts a ray from the camera each frame, classifies what it hits by tag, and uses the result both
 * to fire the current weapon and to colour the crosshair. Without a player or a hit, Update stops
 * early and the previous onTarget and colours remain.
 */
#include "mission/CrosshairAutoFire.h"

#include <cstdint>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/ui/Image.h"
#include "kit/fpskit/KitPhysics.h"
#include "kit/fpskit/Player.h"
#include "kit/fpskit/PlayerCamera.h"
#include "kit/fpskit/Weapon.h"
#include "kit/fpskit/Weapons.h"

namespace game {

void CrosshairAutoFire::Awake() {
  // A camera set in the editor wins; this only fills an empty reference.
  if (!playerCamera) playerCamera = GetComponent<fpskit::PlayerCamera>();
}

void CrosshairAutoFire::Update() {
  fpskit::Player* player = playerCamera ? playerCamera->player.get() : nullptr;
  if (!player) return;
  engine::RaycastHit hit;
  // The player's own capsule and loose debris never stop the view; trigger volumes (aim assist)
  // do.
  auto mask = static_cast<std::uint32_t>(fpskit::KitPhysics::kPlayerShotMask);
  bool any = engine::PhysicsWorld::of(world()).Raycast(transform().position(), transform().forward(), hit, range, mask,
                                                       engine::QueryTriggers::Collide);
  // Leaves before the firing step, so an onTarget still true from an earlier frame cannot trigger
  // a shot.
  if (!any) return;
  engine::GameObject& target = hit.collider->gameObject();
  onTarget = target.CompareTag("Flesh") || target.CompareTag("AimAssist");
  // Firing comes before the HUD test, so auto-fire also works for a player without a HUD
  // rectangle. Only a Fire call that reports success is counted.
  if (onTarget && player->autoFire && playerCamera->weaponObject) {
    auto* weapons = playerCamera->weaponObject->GetComponent<fpskit::Weapons>();
    fpskit::Weapon* w = weapons ? weapons->current() : nullptr;
    // A weapon still being raised (its object inactive) does not fire yet.
    if (w && w->isActiveAndEnabled() && w->Fire()) ++autoShots;
  }
  if (!player->hudRect) return;
  engine::Transform& hud = player->hudRect->transform();
  // A HUD with fewer children ends the loop early, and a child without an Image is skipped but
  // still uses up one of the places.
  for (int i = 0; i < kCrosshairImages && i < hud.childCount(); ++i)
    if (auto* img = hud.GetChild(i)->gameObject().GetComponent<engine::ui::Image>())
      img->color = onTarget ? engine::Color::red() : engine::Color::green();
}

void CrosshairAutoFire::reflect(engine::FieldVisitor& v) {
  v.field("range", range);
  v.field("playerCamera", playerCamera);
  v.field("onTarget", onTarget);
  v.field("autoShots", autoShots);
}

}  // namespace game
