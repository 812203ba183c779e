/*
 * Takes a mission's choices from a one-slot hand-off kept per world, or from the stored keys when
 * that slot is empty. Level and mode stay as stored until levelIndex clamps the one and settleMode
 * replaces the other.
 */
#include "progress/MissionRequest.h"

#include "platform/engine/World.h"
#include "progress/StoredIndex.h"
#include "progress/StoredKeys.h"

namespace game {

engine::WorldStatic<std::optional<MissionRequest>> MissionRequest::handed_;

int MissionRequest::levelIndex(const std::string& who) const {
  return clampIndex(level, 0, kLevelCount - 1, who, keys::LevelNum(environment).name);
}

MissionRequest MissionRequest::fromStore(const std::string& who) {
  MissionRequest r;
  // Clamped before the level is read: a stored environment 9 becomes 5, so the level comes from
  // "5Level_Num".
  r.environment = readClampedIndex(keys::SelectedEnvironment, 0, kEnvironmentCount - 1, who);
  r.level = storedLevel(r.environment);
  r.mode = keys::InfiniteMode.get();
  r.weapon = keys::Selected_Gun.get();
  r.trialWeapon = keys::TryWeapon.get() == 1;
  r.companion = keys::TeamMember.get();
  r.listLevel = storedListLevel();
  r.listWeapon = keys::SelectedItem.get();
  // Tells an absent key from a stored 0, since get yields 0 for both.
  r.listWeaponChosen = keys::SelectedItem.exists();
  return r;
}

int MissionRequest::storedLevel(int environment) { return keys::LevelNum(environment).get(); }

int MissionRequest::storedListLevel() { return keys::SelectedLevel.get(); }

void MissionRequest::settleMode(const std::string& who) {
  if (campaign() || endless()) return;
  // Logged before mode is overwritten, so the line shows the rejected text.
  engine::World::current().log().info(who + ": \"" + keys::InfiniteMode.name + "\" \"" + mode +
                                      "\" is not a mode; playing the campaign (\"No\")");
  mode = "No";
  keys::InfiniteMode.set(mode);
}

void MissionRequest::hand(const MissionRequest& request) { handed_ = request; }

MissionRequest MissionRequest::receive(const std::string& who) {
  std::optional<MissionRequest>& slot = handed_.get();
  if (!slot) return fromStore(who);
  // Copied out first, because reset destroys the request held in the slot.
  MissionRequest r = *slot;
  slot.reset();
  return r;
}

}  // namespace game
