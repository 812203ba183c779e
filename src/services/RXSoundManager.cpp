/*
 * Looks up clips by name and plays them on two audio sources of its own object, one for effects
 * and one for music. Awake settles which instance stays; the sources are taken in Start or by the
 * first play or stop call, whichever comes first. The stored on/off settings are read at the
 * moment of playing, so changing one does not affect a sound already running.
 */
#include "services/RXSoundManager.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"
#include "progress/SingleInstance.h"
#include "progress/StoredKeys.h"
#include "services/RXLogsManager.h"

namespace game {

engine::WorldStatic<engine::Ref<RXSoundManager>> RXSoundManager::_instance;

namespace {
const char* const kSfxMissing = "SFX not found or name mismatch, Add in Array of SoundManager";
const char* const kMusicMissing = "Music File not found or name mismatch, Add in Array of SoundManager";
}  // namespace

RXSoundManager* RXSoundManager::Instance() { return _instance.get().get(); }

void RXSoundManager::Awake() {
  if (isRegistered) {  // a copy of the live manager arrives registered
    world().Destroy(&gameObject());
    return;
  }
  // Only the instance that wins the claim is made persistent and marked as registered.
  if (!claimInstance(_instance, *this)) return;
  world().DontDestroyOnLoad(gameObject());
  isRegistered = true;
}

void RXSoundManager::Start() { takeSources(); }

void RXSoundManager::takeSources() {
  // Sources are taken by component order, and the lookup repeats until both are set. With a single
  // source, effects work and the music methods do nothing.
  if (_audioSourceSFX && _audioSourceMusic) return;
  auto sources = gameObject().GetComponents<engine::AudioSource>();
  if (sources.size() > 0) _audioSourceSFX = sources[0];
  if (sources.size() > 1) _audioSourceMusic = sources[1];
}

bool RXSoundManager::isSoundON() { return keys::isSoundON.get() == 1; }
bool RXSoundManager::isMusicON() { return keys::isMusicON.get() == 1; }
void RXSoundManager::setSoundValue(int value) { keys::isSoundON.set(value); }
void RXSoundManager::setMusicValue(int value) { keys::isMusicON.set(value); }

void RXSoundManager::playEffect(const engine::AudioClip* clip) {
  takeSources();
  if (!_audioSourceSFX) return;
  engine::AudioSource& sfx = *_audioSourceSFX;
  // Cleared first, so a null clip ends in the missing-clip message instead of replaying the
  // previous effect. That message is logged even with sound off, since the setting is checked
  // last.
  sfx.clip = {};
  if (clip) sfx.clip = *clip;
  if (sfx.clip.empty()) {
    RXLogsManager::DebugLog(*this, kSfxMissing);
    return;
  }
  if (isSoundON()) sfx.Play();  // one source: a new effect cuts off the one playing
}

void RXSoundManager::PlaySound(const std::string& fileName) {
  const engine::AudioClip* found = nullptr;
  for (const auto& c : audioClips)
    if (c.name == fileName) {
      found = &c;
      break;
    }
  playEffect(found);
}

void RXSoundManager::PlayBtnClickSound() { playEffect(&_Clip_Btnclick); }

void RXSoundManager::PlayBGMusic(const std::string& fileName) {
  takeSources();
  if (!_audioSourceMusic) return;
  engine::AudioSource& music = *_audioSourceMusic;
  // No match keeps the track already on the source, which then restarts.
  for (const auto& c : audioClips)
    if (c.name == fileName) {
      // Assigned even when music is off, so the source remembers the track for a later call whose
      // name matches nothing.
      music.clip = c;
      break;
    }
  if (music.clip.empty()) {
    RXLogsManager::DebugLog(*this, kMusicMissing);
    return;
  }
  if (isMusicON()) music.Play();
}

void RXSoundManager::StopBgMusic() {
  takeSources();
  if (_audioSourceMusic) _audioSourceMusic->Stop();
}

void RXSoundManager::reflect(engine::FieldVisitor& v) {
  v.field("_Clip_Btnclick", _Clip_Btnclick);
  v.field("audioClips", audioClips);
  v.field("_audioSourceSFX", _audioSourceSFX);
  v.field("_audioSourceMusic", _audioSourceMusic);
  // Visited with the scene data so that a copy carries the flag, by which Awake recognises it.
  v.field("isRegistered", isRegistered);
}

void RXSoundManager::operations(engine::OperationList& ops) {
  // An argument that is not text becomes an empty name: PlaySound then normally reports a missing
  // clip, while PlayBGMusic restarts the current track.
  auto text = [](const engine::OperationArg& a) {
    auto* s = std::get_if<std::string>(&a);
    return s ? *s : std::string();
  };
  ops.add("PlaySound", [this, text](const engine::OperationArg& a) { PlaySound(text(a)); });
  ops.add("PlayBGMusic", [this, text](const engine::OperationArg& a) { PlayBGMusic(text(a)); });
  ops.add("PlayBtnClickSound", [this](const engine::OperationArg&) { PlayBtnClickSound(); });
  ops.add("StopBgMusic", [this](const engine::OperationArg&) { StopBgMusic(); });
}

}  // namespace game
