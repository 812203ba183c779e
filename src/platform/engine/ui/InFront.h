#pragma once
// A panel that comes in front of its siblings each time it opens (drawn last, so over a screen
// opened before it), without hiding or blocking anything: the statistics over a results
// screen. A Backdrop does the same and also covers what is behind.
#include "platform/engine/Component.h"

namespace engine::ui {

class InFront : public Component {
 public:
  void OnEnable() override;
};

}  // namespace engine::ui
