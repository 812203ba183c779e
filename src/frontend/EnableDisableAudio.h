#pragma once
// On an object with an audio source: each time the object is enabled while sound effects are
// off, its audio source is disabled. It never enables it again.
#include "platform/engine/Component.h"

namespace game {

class EnableDisableAudio : public engine::Component {
 public:
  void OnEnable() override;
};

}  // namespace game
