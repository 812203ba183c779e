#pragma once
// The mission HUD: clock, enemy and grenade counters, medical kits, companion portrait and
// health bar, crosshair, head-shot and zoom images, fire, auto-fire, medical-kit, pause and
// weapon buttons, the collected-items message, the flag indicator, the talents bar, the
// touch controls, the in-mission weapon panel (switch buttons, buy buttons through the in-app
// store, the store entry) and the grenade and kit shop overlay. Every reference of the mission's components
// that points into the HUD is set here, and every HUD button is bound.
#include "scenes/ChapterScene.h"

namespace engine { class World; class GameObject; }

namespace scenes {

class HudBuilder {
 public:
  // The canvas and the player's HUD rectangle, made before the player (who points at it).
  static void begin(engine::World& w, ChapterScene::Parts& p);
  // Everything else, once the player and the mission's components exist.
  static void build(engine::World& w, ChapterScene::Parts& p);
  // The companion portrait's live bust of each team member, in the missions' look.
  static void dressPortrait(engine::World& w, ChapterScene::Parts& p, const ChapterLook& look);

 private:
  // The grenade and kit shop overlay and its "SHOP" entry beside the weapons button.
  static void buildShop(engine::World& w, ChapterScene::Parts& p, engine::GameObject& gameUi);
};

}  // namespace scenes
