#pragma once
// What completes a level of the level-list mission.
namespace game {

enum class LevelType : int {
  SimpleMode = 0,       // all its enemies dead
  WaveMode = 1,         // the kit's waves are over
  DestinationMode = 2,  // all its enemies dead, then the player reaches the destination
};

}  // namespace game
