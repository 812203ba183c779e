#pragma once
// The one seedable generator of a world. Every random draw of the game goes through it, so a
// seed replays a run exactly. xoshiro128** with a splitmix seed; ranges are drawn without bias.
#include <array>
#include <cstdint>

namespace engine {

class RandomGenerator {
 public:
  explicit RandomGenerator(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  uint32_t NextU32();
  // [min, maxExclusive); min when the range is empty.
  int Range(int min, int maxExclusive);
  // [min, maxInclusive].
  float Range(float min, float maxInclusive);
  float value() { return Range(0.0f, 1.0f); }  // [0, 1]
  // The whole state, for a recorded session to start its replay from the same point.
  std::array<uint32_t, 4> state() const { return {s_[0], s_[1], s_[2], s_[3]}; }
  void setState(const std::array<uint32_t, 4>& s);  // an all-zero state is refused (kept as it was)

 private:
  uint32_t s_[4];
};

// Facade over the current world's generator.
struct Random {
  static void InitState(uint64_t seed);
  static int Range(int min, int maxExclusive);
  static float Range(float min, float maxInclusive);
  static float value();
};

}  // namespace engine
