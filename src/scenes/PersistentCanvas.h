#pragma once
// The one canvas that survives scene loads and holds the persistent overlays, so their drawing
// order has a common parent: the top bar, the settings panel (and the cash-bundles store screen,
// built by its own function here). Made once per world, by the first menu scene; later loads find
// it in place.
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {
class SettingsPanel;
}

namespace scenes {

struct FrontendData;

class PersistentCanvas {
 public:
  static constexpr const char* kName = "PersistentCanvas";
  static constexpr int kSortingOrder = 20;  // above every scene's canvases

  // The canvas, made with its overlays when the world has none yet. `sceneCameras` are the
  // creating scene's extra cameras, which the settings panel switches off while it is open.
  static engine::GameObject& ensure(engine::World& w, const FrontendData& data,
                                    const std::vector<engine::Ref<engine::Camera>>& sceneCameras);
  static engine::GameObject* find(engine::World& w);
  // The settings panel on the canvas (also before it woke as the instance), or null.
  static game::SettingsPanel* settingsPanel(engine::World& w);

  // The overlays, one function each, in drawing order (the first is drawn first).
  static void buildTopBar(engine::World& w, engine::GameObject& canvas, const FrontendData& data);
  static void buildSettingsPanel(engine::World& w, engine::GameObject& canvas, const FrontendData& data,
                                 const std::vector<engine::Ref<engine::Camera>>& sceneCameras);
};

}  // namespace scenes
