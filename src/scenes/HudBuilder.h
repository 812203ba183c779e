#pragma once
// The mission HUD: clock, enemy and grenade counters, medical kits, companion portrait and
// health bar, crosshair, head-shot and zoom images, fire, auto-fire, medical-kit, pause and
// weapon buttons, the collected-items message, the flag indicator, the talents bar, the
// touch controls and the in-mission weapon panel. Every reference of the mission's components
// that points into the HUD is set here, and every HUD button is bound.
#include "scenes/ChapterScene.h"

namespace engine { class World; }

namespace scenes {

class HudBuilder {
 public:
  // The canvas and the player's HUD rectangle, made before the player (who points at it).
  static void begin(engine::World& w, ChapterScene::Parts& p);
  // Everything else, once the player and the mission's components exist.
  static void build(engine::World& w, ChapterScene::Parts& p);
};

}  // namespace scenes
