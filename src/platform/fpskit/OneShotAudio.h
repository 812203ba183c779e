#pragma once
// A sound played once at a point in the world: PlayClipAt makes a short-lived object at the
// position carrying this component with the clip and its settings, which removes itself after
// `lifetime` seconds of game time. Backends that make sound read these objects.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine { class World; }

namespace fpskit {

class OneShotAudio : public engine::Component {
 public:
  std::string clip;
  float volume = 1;
  float spatialBlend = 1;     // 0: flat, 1: fully positional
  float pitch = 1;
  float minDistance = 1;      // units within which the volume is full
  float maxDistance = 500;    // units beyond which it is silent
  float lifetime = 2;         // seconds the object lives, game time

  // Empty clip names play nothing and return null.
  static OneShotAudio* PlayClipAt(engine::World& w, const std::string& clip, engine::Vector3 position,
                                  float volume = 1, float spatialBlend = 1, float pitch = 1,
                                  float minDistance = 1, float maxDistance = 500);
  // Volume heard by a listener at `listener` with a linear roll-off between min and max distance.
  float volumeAt(engine::Vector3 listener) const;

  void reflect(engine::FieldVisitor& v) override;
};

}  // namespace fpskit
