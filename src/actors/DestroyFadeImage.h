#pragma once
// Watches the image on its own object: once its alpha has faded to 0 or below, deactivates the
// object, once per start (`flag` is set at start and cleared when it acts).
#include "platform/engine/Component.h"

namespace game {

class DestroyFadeImage : public engine::Component {
 public:
  bool flag = false;  // runtime: still watching

  void Start() override;
  void Update() override;

  void reflect(engine::FieldVisitor& v) override;
};

}  // namespace game
