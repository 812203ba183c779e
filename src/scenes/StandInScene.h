#pragma once
// A placeholder for a scene not built yet (the splash, the main menu, the level-list mission):
// it starts the persistent services and shows its name, nothing else.
#include <string>

namespace engine { class World; }

namespace scenes {

class StandInScene {
 public:
  static void build(engine::World& w, const std::string& name);
};

}  // namespace scenes
