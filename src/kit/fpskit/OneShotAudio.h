#pragma once
// A sound played once at a point in the world. PlayClipAt makes a short-lived object at the
// position with an engine AudioSource that plays the clip (so the world's AudioRecorder and the
// audio backend see it) and this component, which holds the positional settings the source
// does not carry (blend, roll-off distances). The object removes itself after `lifetime`
// seconds of game time: the clip's length when known, else 2 seconds.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioSource.h"

namespace engine { class World; }

namespace fpskit {

class OneShotAudio : public engine::Component {
 public:
  static constexpr float kDefaultLifetime = 2;  // seconds, for clips of unknown length

  std::string clip;
  float volume = 1;
  float spatialBlend = 1;     // 0: flat, 1: fully positional
  float pitch = 1;
  float minDistance = 1;      // units within which the volume is full
  float maxDistance = 500;    // units beyond which it is silent
  float lifetime = kDefaultLifetime;  // seconds the object lives, game time
  engine::Ref<engine::AudioSource> source;  // the source on the same object that plays the clip

  // Empty clip names play nothing and return null.
  static OneShotAudio* PlayClipAt(engine::World& w, const std::string& clip, engine::Vector3 position,
                                  float volume = 1, float spatialBlend = 1, float pitch = 1,
                                  float minDistance = 1, float maxDistance = 500);
  static OneShotAudio* PlayClipAt(engine::World& w, const engine::AudioClip& clip, engine::Vector3 position,
                                  float volume = 1, float spatialBlend = 1, float pitch = 1,
                                  float minDistance = 1, float maxDistance = 500);
  // Volume heard by a listener at `listener` with a linear roll-off between min and max distance.
  float volumeAt(engine::Vector3 listener) const;

  void reflect(engine::FieldVisitor& v) override;
};

}  // namespace fpskit
