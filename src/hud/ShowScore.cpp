/*
 * Exposes three score text references by name through reflection.
 */
#include "hud/ShowScore.h"

namespace game {

void ShowScore::reflect(engine::FieldVisitor& v) {
  v.field("MenuScore", MenuScore);
  v.field("LevelScore", LevelScore);
  v.field("GunScore", GunScore);
}

}  // namespace game
