#pragma once
// The mission's panels: objectives, pause, fail, endless results, complete, statistics, gift,
// rating and loading. Sets the outcome component's panel references and the summary texts of
// the wave director, and binds every panel button.
#include "scenes/ChapterScene.h"

namespace engine { class World; }

namespace scenes {

class PanelsBuilder {
 public:
  static void build(engine::World& w, ChapterScene::Parts& p);
};

}  // namespace scenes
