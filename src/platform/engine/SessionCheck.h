#pragma once
// The checkpoints of a recorded session: named parts of the game's state, taken at the end of a
// frame (every second of real time and at each scene load) by the recorder and again by the
// replay, part by part. The engine gives the scene and the store's changes since the first frame;
// the layers above add theirs (the player, the live enemies) through a probe.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/SessionFile.h"

namespace engine {

class Prefs;
class World;

class SessionCheck {
 public:
  // Adds the parts of the game above the engine, in a fixed order.
  using Probe = std::function<void(World&, std::vector<CheckPart>&)>;

  // Every key of the store with its value, sorted by key.
  static std::vector<StoredEntry> storeEntries(const Prefs& prefs);
  // "scene", the probe's parts, then "store": what changed against `start` (count and a hash of
  // the keys and values that differ, deleted ones included).
  static std::vector<CheckPart> take(World& w, const std::vector<StoredEntry>& start, const Probe& probe);
};

}  // namespace engine
