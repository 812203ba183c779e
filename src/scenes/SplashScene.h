#pragma once
// The first scene (build index 0): starts the persistent services, shows the splash picture,
// then its loading screen, then loads the main menu.
namespace engine { class World; }

namespace scenes {

class SplashScene {
 public:
  static void build(engine::World& w);
};

}  // namespace scenes
