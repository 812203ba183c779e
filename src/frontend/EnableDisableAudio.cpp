/*
 * Disables the object's audio source on enable when the sound manager reports sound off; without a
 * manager the source is left alone.
 */
#include "frontend/EnableDisableAudio.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/audio/AudioSource.h"
#include "services/RXSoundManager.h"

namespace game {

void EnableDisableAudio::OnEnable() {
  auto* sound = RXSoundManager::Instance();
  if (!sound || sound->isSoundON()) return;
  if (auto* source = GetComponent<engine::AudioSource>()) source->SetEnabled(false);
}

}  // namespace game
