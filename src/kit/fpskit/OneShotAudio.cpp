/*
 * Builds a temporary object with an audio source and a record of the positional settings, and
 * schedules its destruction in the same call, so the caller has nothing to clean up. volumeAt
 * works out from that record how loud the sound is at a given point.
 */
#include "kit/fpskit/OneShotAudio.h"

#include "platform/engine/World.h"

namespace fpskit {

OneShotAudio* OneShotAudio::PlayClipAt(engine::World& w, const std::string& clip, engine::Vector3 position,
                                       float volume, float spatialBlend, float pitch, float minDistance,
                                       float maxDistance) {
  // A bare name carries no length; the 0 makes the other overload fall back to kDefaultLifetime.
  return PlayClipAt(w, engine::AudioClip{clip, 0}, position, volume, spatialBlend, pitch, minDistance, maxDistance);
}

OneShotAudio* OneShotAudio::PlayClipAt(engine::World& w, const engine::AudioClip& clip, engine::Vector3 position,
                                       float volume, float spatialBlend, float pitch, float minDistance,
                                       float maxDistance) {
  if (clip.empty()) return nullptr;
  engine::GameObject& go = w.CreateGameObject("One shot audio");
  go.transform().SetPosition(position);
  // Inside a build scope the source wakes later and starts then (playOnAwake); otherwise it
  // is awake already and starts here.
  auto& src = go.AddComponent<engine::AudioSource>();
  src.clip = clip;
  src.volume = volume;
  src.pitch = pitch;
  src.loop = false;
  src.playOnAwake = true;
  if (src.isActiveAndEnabled()) src.Play();
  auto& a = go.AddComponent<OneShotAudio>();
  a.clip = clip.name;
  a.volume = volume;
  a.spatialBlend = spatialBlend;
  a.pitch = pitch;
  a.minDistance = minDistance;
  a.maxDistance = maxDistance;
  a.lifetime = clip.length > 0 ? clip.length : kDefaultLifetime;
  a.source = &src;
  w.Destroy(&go, a.lifetime);
  return &a;
}

float OneShotAudio::volumeAt(engine::Vector3 listener) const {
  float d = engine::Vector3::Distance(listener, transform().position());
  float roll = 1;
  // With the far limit tested first, the division below runs only for minDistance < d <
  // maxDistance, so its divisor is above zero. With limits 1 and 500, d = 250.5 gives 1 - 249.5 /
  // 499 = 0.5.
  if (d >= maxDistance) roll = 0;
  else if (d > minDistance) roll = 1 - (d - minDistance) / (maxDistance - minDistance);
  // Mixes a flat share with a rolled-off share: volume 1, blend 0.5 and roll 0.5 give 0.5 + 0.25 =
  // 0.75.
  return volume * ((1 - spatialBlend) + spatialBlend * roll);
}

void OneShotAudio::reflect(engine::FieldVisitor& v) {
  v.field("clip", clip);
  v.field("volume", volume);
  v.field("spatialBlend", spatialBlend);
  v.field("pitch", pitch);
  v.field("minDistance", minDistance);
  v.field("maxDistance", maxDistance);
  v.field("lifetime", lifetime);
  v.field("source", source);
}

}  // namespace fpskit
