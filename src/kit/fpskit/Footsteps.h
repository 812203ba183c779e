#pragma once
// Step sounds while the player walks on the ground: one every `stepInterval` seconds of
// walking (shorter when running). On an active terrain object the terrain's clip is used,
// otherwise the default clip; an inactive or missing terrain is never consulted.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace fpskit {

class Footsteps : public engine::Component {
 public:
  std::string defaultClip = "footstep_concrete";
  std::string terrainClip = "footstep_grass";
  engine::Ref<engine::GameObject> terrain;   // the level's terrain, if it has one
  float stepInterval = 0.5f;                 // seconds between steps at walking speed
  float minSpeed = 0.5f;                     // units per second below which the player stands
  float volume = 0.6f;

  int steps = 0;                             // runtime: steps played
  std::string lastClip;

  void Start() override;
  void Update() override;
  // The clip a step plays now.
  const std::string& currentClip() const;

  void reflect(engine::FieldVisitor& v) override;

 private:
  float timer_ = 0;
  engine::Vector3 lastPos_;
};

}  // namespace fpskit
