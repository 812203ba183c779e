#pragma once
// A cash pickup: collecting it (the player controller calls PickUpItem on contact) adds
// CoinstoAdd to the stored cash and counts one cash pack for the mission summary. Uncollected,
// it deactivates itself 5 s (game time) after start.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/ui/Sprite.h"

namespace fpskit { class Player; }

namespace game {

class PickupCoins : public engine::Component {
 public:
  static constexpr float kLifetime = 5;   // seconds a pickup waits to be collected, game time

  // --- editor ---
  engine::Ref<engine::Transform> myTransform;   // sound position; the own transform at start
  engine::Ref<fpskit::Player> player;           // looked up at start through the main camera
  int CoinstoAdd = 0;  // cash per pack; the scene sets the economy's coinCash
  bool removeOnUse = true;                      // release attached decals and arrows when collected
  engine::AudioClip pickupSound;                // empty: silent
  engine::AudioClip fullSound;                  // not used by the game
  engine::ui::Sprite CoinsPickupReticle;        // not used by the game

  // --- runtime ---
  bool collected = false;                       // credited; further contacts are ignored

  void Start() override;

  void PickUpItem();
  void FreePooledObjects();

  void reflect(engine::FieldVisitor& v) override;
  void operations(engine::OperationList& ops) override;
};

// Shared by both pickups: decals under the pickup go back to the pool, stuck arrows fall.
void ReleaseAttachedObjects(engine::Component& pickup);
// The pickup sound at a point: volume 0.75, blend 1, pitch 1, distances 1 to 500.
void PlayPickupSound(engine::Component& pickup, const engine::AudioClip& clip, engine::Vector3 at);
// The mission outcome's collected-items message, when the scene has one.
void ShowCollectedText(const std::string& text);

}  // namespace game
