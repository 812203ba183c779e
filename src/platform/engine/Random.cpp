/*
 * Implements the generator's seeding, stepping and range mapping, plus static calls that forward
 * to the current world's instance. Both Range overloads take their bits from NextU32(), so the
 * number and order of calls determine all later results.
 */
#include "platform/engine/Random.h"

#include "platform/engine/World.h"

namespace engine {

namespace {
uint64_t splitmix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
uint32_t rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void RandomGenerator::Seed(uint64_t seed) {
  uint64_t x = seed;
  uint64_t a = splitmix(x), b = splitmix(x);
  s_[0] = uint32_t(a); s_[1] = uint32_t(a >> 32); s_[2] = uint32_t(b); s_[3] = uint32_t(b >> 32);
  // An all-zero state would stay zero through every step and yield only zeros.
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

void RandomGenerator::setState(const std::array<uint32_t, 4>& s) {
  if ((s[0] | s[1] | s[2] | s[3]) == 0) return;
  for (int i = 0; i < 4; ++i) s_[i] = s[std::size_t(i)];
}

uint32_t RandomGenerator::NextU32() {
  // The result comes from s_[1] before the state below is advanced.
  uint32_t result = rotl(s_[1] * 5, 7) * 9;
  uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0]; s_[3] ^= s_[1]; s_[1] ^= s_[2]; s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 11);
  return result;
}

int RandomGenerator::Range(int min, int maxExclusive) {
  // An empty range returns without drawing, so the sequence does not advance.
  if (maxExclusive <= min) return min;
  // Widened to 64 bits because the difference can exceed int, as from -2000000000 to 2000000000.
  uint32_t span = uint32_t(int64_t(maxExclusive) - int64_t(min));
  // Lemire's multiply-shift with rejection: uniform over span.
  uint64_t m = uint64_t(NextU32()) * span;
  uint32_t low = uint32_t(m);
  if (low < span) {
    // Unsigned negation makes this 2^32 mod span: for span 6 it is 4, so low values 0 to 3 are
    // redrawn. It is always below span, which lets the outer test skip the division.
    uint32_t threshold = uint32_t(-span) % span;
    while (low < threshold) {
      m = uint64_t(NextU32()) * span;
      low = uint32_t(m);
    }
  }
  return int(int64_t(min) + int64_t(m >> 32));
}

float RandomGenerator::Range(float min, float maxInclusive) {
  // 24 random bits over [0, 1] inclusive.
  float t = float(NextU32() >> 8) / float((1u << 24) - 1u);
  return min + (maxInclusive - min) * t;
}

void Random::InitState(uint64_t seed) { World::current().random().Seed(seed); }
int Random::Range(int min, int maxExclusive) { return World::current().random().Range(min, maxExclusive); }
float Random::Range(float min, float maxInclusive) { return World::current().random().Range(min, maxInclusive); }
float Random::value() { return World::current().random().value(); }

}  // namespace engine
