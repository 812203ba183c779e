#pragma once
// Destroys its own object TimeToDestroy seconds of game time after start, through a delayed call
// by name ("DestroyObject"), so a pause holds it back.
#include "platform/engine/Component.h"

namespace game {

class DestroyAfterSomeTime : public engine::Component {
 public:
  float TimeToDestroy = 0;  // seconds, game time

  void Start() override;
  void DestroyObject();

  void reflect(engine::FieldVisitor& v) override;
};

}  // namespace game
