#include "actors/PickupCoins.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "kit/fpskit/DecalFader.h"
#include "kit/fpskit/OneShotAudio.h"
#include "kit/fpskit/PlayerCamera.h"
#include "kit/fpskit/StuckArrow.h"
#include "progress/GameConfiguration.h"
#include "roles/MissionOutcomeRole.h"
#include "roles/Partner.h"
#include "progress/StoredKeys.h"
#include "roles/WaveDirectorRole.h"
#include "progress/Money.h"

namespace game {

void ReleaseAttachedObjects(engine::Component& pickup) {
  engine::GameObject& go = pickup.gameObject();
  for (auto* decal : go.GetComponentsInChildren<fpskit::DecalFader>(true))
    if (&decal->gameObject() != &go) decal->Release();
  for (auto* arrow : go.GetComponentsInChildren<fpskit::StuckArrow>(true))
    if (&arrow->gameObject() != &go) arrow->Release();
}

void PlayPickupSound(engine::Component& pickup, const engine::AudioClip& clip, engine::Vector3 at) {
  if (clip.empty()) return;
  // The whole clip: its length keeps the one-shot object alive until the sound has played.
  fpskit::OneShotAudio::PlayClipAt(pickup.world(), clip, at, 0.75f, 1, 1, 1, 500);
}

void ShowCollectedText(const std::string& text) {
  if (auto* outcome = Partner<MissionOutcome>::get()) outcome->ShowCollectedText(text);
}

void PickupCoins::Start() {
  myTransform = &transform();
  if (auto* cam = fpskit::PlayerCamera::main(world())) player = cam->player;
  Invoke("DisablePickup", kLifetime, [this] { gameObject().SetActive(false); });
}

void PickupCoins::PickUpItem() {
  // A pickup goes at the end of the frame; a second contact before then (another of the
  // player's colliders, a later physics step) must not credit it again.
  if (collected) return;
  collected = true;
  addCash(CoinstoAdd);
  if (auto* director = Partner<WaveDirector>::get()) director->CoinCollected();
  // One pack per pickup, whatever the amount of cash it carries.
  ShowCollectedText("Cash Added+1");
  world().Destroy(&gameObject());
  PlayPickupSound(*this, pickupSound, myTransform ? myTransform->position() : transform().position());
  if (removeOnUse) FreePooledObjects();
}

void PickupCoins::FreePooledObjects() { ReleaseAttachedObjects(*this); }

void PickupCoins::reflect(engine::FieldVisitor& v) {
  v.field("myTransform", myTransform);
  v.field("player", player);
  v.field("CoinstoAdd", CoinstoAdd);
  v.field("removeOnUse", removeOnUse);
  v.field("pickupSound", pickupSound);
  v.field("fullSound", fullSound);
  v.field("CoinsPickupReticle", CoinsPickupReticle);
  v.field("collected", collected);
}

void PickupCoins::operations(engine::OperationList& ops) {
  ops.add("PickUpItem", [this](const engine::OperationArg&) { PickUpItem(); });
}

}  // namespace game
