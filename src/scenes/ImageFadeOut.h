#pragma once
// A fade overlay's own motion: each time its object is switched on, its image shows at `from`
// and its alpha falls to 0 over `seconds` of real time (a pause does not hold a fade up). It
// only lowers the alpha; switching the faded object off is DestroyFadeImage's job beside it.
#include "platform/engine/Component.h"

namespace scenes {

class ImageFadeOut : public engine::Component {
 public:
  float from = 1;        // alpha when switched on
  float seconds = 0.8f;  // real time to 0

  void OnEnable() override;
  void Update() override;
  void reflect(engine::FieldVisitor& v) override;

 private:
  float left_ = 0;
};

}  // namespace scenes
