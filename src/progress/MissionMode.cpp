/*
 * Accepts only the exact texts "No" and "Yes"; after one call the stored mode is valid, so later
 * calls neither log nor write.
 */
#include "progress/MissionMode.h"

#include "platform/engine/World.h"
#include "progress/StoredKeys.h"

namespace game {

std::string settleMissionMode(const std::string& who) {
  const std::string mode = keys::InfiniteMode.get();
  if (mode == "No" || mode == "Yes") return mode;
  engine::World::current().log().info(who + ": \"InfiniteMode\" \"" + mode + "\" is not a mode; playing the campaign (\"No\")");
  keys::InfiniteMode.set("No");
  return "No";
}

}  // namespace game
