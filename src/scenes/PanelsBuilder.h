#pragma once
// The mission's panels: objectives, pause, fail, endless results, complete, statistics, gift,
// rating and loading. Sets the outcome component's panel references and the summary texts of
// the wave director, and binds every panel button.
#include <functional>

#include "scenes/ChapterScene.h"

namespace engine { class World; class GameObject; }
namespace game { class GamePlayPanel; }
namespace fpskit { class LookControl; }

namespace scenes {

class PanelsBuilder {
 public:
  static void build(engine::World& w, ChapterScene::Parts& p);
  // The menu part every end and pause panel shares: home, replay and the sound and music
  // switches. Home is the panel's own (it binds it at start); `onReplay` is what replay does
  // (empty: the panel's own replay, which leads to the level-list scene).
  static game::GamePlayPanel& menuPanel(engine::World& w, engine::GameObject& panel,
                                        std::function<void()> onReplay = {});
  // The pause panel's own entries beside its menu part: the look-smoothing slider for `look`
  // and the two offers (everything, all weapons).
  static void pauseEntries(engine::World& w, engine::GameObject& pause, game::GamePlayPanel& menu, fpskit::LookControl* look);
};

}  // namespace scenes
