#pragma once
// On the player's camera: every frame a ray along the view finds what the crosshair is on. An
// enemy's body ("Flesh") or an aim-assist volume ("AimAssist") turns the crosshair red and, with
// auto-fire on, fires the weapon in hand once this frame; anything else turns it green; nothing
// within range leaves it as it was.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace fpskit { class PlayerCamera; }

namespace game {

class CrosshairAutoFire : public engine::Component {
 public:
  static constexpr int kCrosshairImages = 3;   // first children of the player's HUD rectangle

  // --- editor ---
  float range = 800;                               // units the ray reaches
  engine::Ref<fpskit::PlayerCamera> playerCamera;  // the one on this object when empty

  // --- runtime ---
  bool onTarget = false;    // the last ray met "Flesh" or "AimAssist"
  int autoShots = 0;        // shots auto-fire has fired (tests, the driver)

  void Awake() override;
  void Update() override;

  void reflect(engine::FieldVisitor& v) override;
};

}  // namespace game
