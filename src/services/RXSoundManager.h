#pragma once
// Plays the game's one-shot effects and its music from one list of named clips, and owns the two
// settings keys::isSoundON and keys::isMusicON (stored integers, default 1; only 1 means on). A persistent
// service: the first instance wins and survives scene loads; a later copy destroys its object.
// Its object carries two audio sources: the first plays effects, the second music.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/WorldStatic.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioSource.h"
#include "progress/StoredKeys.h"

namespace game {

class RXSoundManager : public engine::Component {
 public:
  static inline const std::string KEY_isSoundON = keys::isSoundON.name;
  static inline const std::string KEY_isMusicON = keys::isMusicON.name;
  static engine::WorldStatic<engine::Ref<RXSoundManager>> _instance;

  // --- scene data ---
  engine::AudioClip _Clip_Btnclick;
  std::vector<engine::AudioClip> audioClips;  // every other effect and music track, by name
  // --- taken from this object when it first runs ---
  engine::Ref<engine::AudioSource> _audioSourceSFX;
  engine::Ref<engine::AudioSource> _audioSourceMusic;
  bool isRegistered = false;  // creation has run on this object

  // The stored instance, without searching the scenes; may be null.
  static RXSoundManager* Instance();

  void PlaySound(const std::string& fileName);
  void PlayBtnClickSound();
  void PlayBGMusic(const std::string& fileName);
  void StopBgMusic();
  bool isSoundON();
  bool isMusicON();
  void setSoundValue(int value);  // stores only; starts or stops nothing
  void setMusicValue(int value);

  void Awake() override;
  void Start() override;
  void reflect(engine::FieldVisitor& v) override;
  void operations(engine::OperationList& ops) override;

 private:
  void takeSources();
  void playEffect(const engine::AudioClip* clip);
};

}  // namespace game
