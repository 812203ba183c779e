#pragma once
// Sets the animator bool parameter named AnimationName to true on its own object at start.
#include <string>

#include "platform/engine/Component.h"

namespace game {

class OnAnimationOnStart : public engine::Component {
 public:
  std::string AnimationName;

  void Start() override;

  void reflect(engine::FieldVisitor& v) override;
};

}  // namespace game
