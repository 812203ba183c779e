#pragma once
// Asks the engine at start to destroy its own object destroyTime seconds of game time later.
#include "platform/engine/Component.h"

namespace game {

class DestryObject : public engine::Component {
 public:
  float destroyTime = 0;  // seconds, game time

  void Start() override;

  void reflect(engine::FieldVisitor& v) override;
};

}  // namespace game
