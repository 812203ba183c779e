#pragma once
// Every clip the game plays, synthesised in code (no sound files): shots, explosions, pickups,
// the radio voice cues (buzzy syllables), UI clicks, footsteps and two music loops. Signed 16-bit
// stereo at kRate frames a second. An unknown name yields nothing: the caller stays silent and
// warns once.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace backend {

class SoundSynth {
 public:
  static constexpr int kRate = 44100;
  // Interleaved left/right samples.
  static std::optional<std::vector<int16_t>> clip(std::string_view name);
  // The names it knows (tests check every clip the game names is among them).
  static const std::vector<std::string_view>& names();
};

}  // namespace backend
