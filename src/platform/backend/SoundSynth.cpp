/*
 * Builds clips from a table of recipes, each naming a kind of sound and a base frequency. clip()
 * finds the recipe by name, synth() computes mono samples as floats, and clip() then fades, clamps
 * and doubles them into 16-bit stereo. Nothing is cached, so each call computes the clip again,
 * and the fixed noise seed makes the result the same every time.
 */
#include "platform/backend/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace backend {
namespace {

constexpr float kTau = 6.28318530718f;

enum class Kind { Shot, Explosion, Blip, Chime, Voice, Click, Step, Music, Hurt, Fail, Typewriter };

struct Recipe {
  std::string_view name;
  Kind kind;
  float pitch;  // base frequency, Hz
};

// Names are compared exactly, capitals included, so a spelling here must match the one the caller
// uses.
const Recipe kRecipes[] = {
    {"gunshot", Kind::Shot, 120},         {"headshot", Kind::Chime, 1400},     {"missile_explosion", Kind::Explosion, 60},
    {"fire in the hole", Kind::Voice, 180}, {"pickup_coins", Kind::Blip, 880},  {"pickup_ammo", Kind::Blip, 440},
    {"pickup_health", Kind::Blip, 660},   {"flag_captured", Kind::Chime, 660}, {"terminal_hacked", Kind::Chime, 520},
    {"iSR-Enemy_Down", Kind::Voice, 140}, {"iSR-Go_Go_Go", Kind::Voice, 160},  {"iSR-Good_Luck", Kind::Voice, 150},
    {"iSR-Well_Done", Kind::Voice, 130},  {"typewriter-key", Kind::Typewriter, 2000}, {"hurt", Kind::Hurt, 220},
    {"InappSuccess", Kind::Chime, 784},   {"LevelCOmplete", Kind::Chime, 523}, {"Failed", Kind::Fail, 330},
    {"ButtonClick", Kind::Click, 1200},   {"footstep_concrete", Kind::Step, 90}, {"footstep_grass", Kind::Step, 60},
    {"Music_MainMenu", Kind::Music, 220}, {"GamePlayBG", Kind::Music, 147},
};

// Advances the caller's state, with unsigned wrap-around, and maps 16 of its bits to a value from
// -1 to just under 1.
float noise(uint32_t& s) {
  s = s * 1664525u + 1013904223u;
  return float(int32_t(s >> 8) & 0xffff) / 32768.0f - 1.0f;
}

std::vector<float> synth(const Recipe& r) {
  auto secs = [](float s) { return std::size_t(s * SoundSynth::kRate); };
  std::vector<float> out;
  uint32_t seed = 12345;
  float lp = 0;
  auto t = [](std::size_t i) { return float(i) / SoundSynth::kRate; };
  switch (r.kind) {
    case Kind::Shot:
      out.resize(secs(0.35f));
      for (std::size_t i = 0; i < out.size(); ++i) {
        float e = std::exp(-t(i) * 18);
        // A one-pole low-pass filter: lp moves a fraction of the way to each new noise value. A
        // smaller fraction sounds duller, as with 0.06 for the explosion.
        lp += (noise(seed) - lp) * 0.5f;
        // The phase t * (1 - t) makes the tone fall: its frequency is pitch * (1 - 2t), so 120 Hz
        // drops to 36 Hz by 0.35 s.
        out[i] = e * (0.8f * lp + 0.6f * std::sin(kTau * r.pitch * t(i) * (1 - t(i))));
      }
      break;
    case Kind::Explosion:
      out.resize(secs(1.4f));
      for (std::size_t i = 0; i < out.size(); ++i) {
        lp += (noise(seed) - lp) * 0.06f;
        // The filtered noise is scaled up by 3 and the sum may pass 1; clip() clamps it.
        out[i] = std::exp(-t(i) * 3) * (3 * lp + 0.5f * std::sin(kTau * r.pitch * t(i)));
      }
      break;
    case Kind::Blip:
      // The phase used below makes the tone rise as pitch * (1 + 4t): 880 Hz ends near 1514 Hz.
      out.resize(secs(0.18f));
      for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = 0.5f * std::exp(-t(i) * 12) * std::sin(kTau * r.pitch * t(i) * (1 + 2 * t(i)));
      break;
    case Kind::Chime:
      out.resize(secs(0.6f));
      for (std::size_t i = 0; i < out.size(); ++i) {
        // Two notes: 660 Hz moves up to 990 Hz after 0.15 s.
        float f = t(i) < 0.15f ? r.pitch : r.pitch * 1.5f;
        out[i] = 0.45f * std::exp(-t(i) * 4) * std::sin(kTau * f * t(i));
      }
      break;
    case Kind::Fail:
      out.resize(secs(0.9f));
      for (std::size_t i = 0; i < out.size(); ++i) {
        // Three falling notes: 330 Hz, then about 277 and 231 Hz.
        float f = r.pitch * (t(i) < 0.3f ? 1.0f : t(i) < 0.6f ? 0.84f : 0.7f);
        out[i] = 0.4f * std::exp(-t(i) * 2) * std::sin(kTau * f * t(i));
      }
      break;
    case Kind::Voice:
    case Kind::Hurt: {
      // Buzzy syllables through a crude formant: a sawtooth with a vowel-like wobble.
      int syllables = r.kind == Kind::Hurt ? 1 : 3;
      out.resize(secs(0.22f * float(syllables) + 0.1f));
      for (std::size_t i = 0; i < out.size(); ++i) {
        // Each 0.22 s slot swells and fades over 0.18 s, then is silent for 0.04 s, which
        // separates the syllables.
        float ts = std::fmod(t(i), 0.22f), env = ts < 0.18f ? std::sin(ts / 0.18f * 3.14159f) : 0;
        float f = r.pitch * (r.kind == Kind::Hurt ? 1.2f - t(i) : 1 + 0.1f * std::sin(kTau * 3 * t(i)));
        float saw = 2 * std::fmod(f * t(i), 1.0f) - 1;
        lp += (saw - lp) * 0.25f;
        out[i] = 0.5f * env * lp;
      }
      break;
    }
    case Kind::Click:
    case Kind::Typewriter:
      out.resize(secs(0.05f));
      for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = 0.6f * std::exp(-t(i) * 120) * (r.kind == Kind::Click ? std::sin(kTau * r.pitch * t(i)) : noise(seed));
      break;
    case Kind::Step:
      out.resize(secs(0.12f));
      for (std::size_t i = 0; i < out.size(); ++i) {
        lp += (noise(seed) - lp) * 0.1f;
        out[i] = 1.5f * std::exp(-t(i) * 40) * lp;
      }
      break;
    case Kind::Music: {
      // An 8-second loop: a minor arpeggio over a bass note, soft enough to play under effects.
      const float steps[] = {1, 1.189f, 1.498f, 2, 1.498f, 1.189f, 1, 0.891f};
      out.resize(secs(8));
      for (std::size_t i = 0; i < out.size(); ++i) {
        float tt = t(i);
        // Four notes a second, so the eight steps repeat every 2 s; at 2.6 s the beat is 10 % 8 =
        // 2.
        int beat = int(tt * 4) % 8;
        float bt = std::fmod(tt, 0.25f);
        float note = 0.18f * std::exp(-bt * 8) * std::sin(kTau * r.pitch * 2 * steps[beat] * tt);
        // The bass drops for every second stretch of 2 s: at a pitch of 220 Hz it alternates
        // between 110 and about 98 Hz.
        float bass = 0.12f * std::sin(kTau * r.pitch * 0.5f * (int(tt / 2) % 2 ? 0.891f : 1.0f) * tt);
        out[i] = note + bass;
      }
      break;
    }
  }
  return out;
}

}  // namespace

std::optional<std::vector<int16_t>> SoundSynth::clip(std::string_view name) {
  for (const Recipe& r : kRecipes) {
    if (r.name != name) continue;
    std::vector<float> mono = synth(r);
    std::vector<int16_t> out(mono.size() * 2);
    for (std::size_t i = 0; i < mono.size(); ++i) {
      // Short fades at both ends, so a clip never starts or stops with a click.
      float fade = std::min({1.0f, float(i) / 64.0f, float(mono.size() - i) / 64.0f});
      // The fade is 0 at the first frame, 0.5 at frame 32 and 1/64 at the last. Clamping before
      // the scaling keeps the value within 16 bits.
      auto s = int16_t(std::clamp(mono[i] * fade, -1.0f, 1.0f) * 30000);
      out[2 * i] = out[2 * i + 1] = s;
    }
    return out;
  }
  return std::nullopt;
}

// Built on the first call, in recipe order. The views point at string literals, so they stay
// valid.
const std::vector<std::string_view>& SoundSynth::names() {
  static const std::vector<std::string_view> n = [] {
    std::vector<std::string_view> v;
    for (const Recipe& r : kRecipes) v.push_back(r.name);
    return v;
  }();
  return n;
}

}  // namespace backend
