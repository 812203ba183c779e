#pragma once
// Role: the mission's wave director (one per mission scene), as the pickups need it.
// Reached with game::Partner<WaveDirector>::get(); absent: nothing is counted.
namespace game {

class WaveDirector {
 public:
  virtual ~WaveDirector() = default;
  virtual void CoinCollected() = 0;  // one cash pack picked up in this mission
};

}  // namespace game
