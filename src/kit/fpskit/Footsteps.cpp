/*
 * Works out walking speed from how far the transform moved since the last update, and plays a clip
 * whenever enough walking time has built up.
 */
#include "kit/fpskit/Footsteps.h"

#include "platform/engine/World.h"
#include "kit/fpskit/OneShotAudio.h"

namespace fpskit {

void Footsteps::Start() { lastPos_ = transform().position(); }

const std::string& Footsteps::currentClip() const {
  return terrain && terrain->activeInHierarchy() ? terrainClip : defaultClip;
}

void Footsteps::Update() {
  float dt = world().time().deltaTime;
  if (dt <= 0) return;
  engine::Vector3 p = transform().position();
  engine::Vector3 d = p - lastPos_;
  lastPos_ = p;
  // Height is dropped, so a purely vertical move counts as standing.
  d.y = 0;
  float speed = d.magnitude() / dt;
  if (speed < minSpeed) {
    timer_ = 0;
    return;
  }
  timer_ += dt;
  if (timer_ < stepInterval) return;
  // Subtracting keeps the remainder: at 0.52 with an interval of 0.5, 0.02 counts towards the next
  // step.
  timer_ -= stepInterval;
  ++steps;
  lastClip = currentClip();
  OneShotAudio::PlayClipAt(world(), lastClip, p, volume);
}

void Footsteps::reflect(engine::FieldVisitor& v) {
  v.field("defaultClip", defaultClip);
  v.field("terrainClip", terrainClip);
  v.field("terrain", terrain);
  v.field("stepInterval", stepInterval);
  v.field("steps", steps);
}

}  // namespace fpskit
