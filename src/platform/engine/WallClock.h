#pragma once
// The wall clock: calendar time in UTC seconds since 1970-01-01T00:00:00Z, for the few things
// that count days rather than frames (the daily rewards). Game and real time (Time.h) stay the
// clocks of play; nothing else reads this one.
//
// Each world starts on the system clock. Set() pins it: from then on it reads the value set plus
// the whole seconds of the world's real time since (realtimeSinceStartup), so a headless run, whose
// real time is the fixed frame step, reads the same dates on every machine. The headless backend
// pins it at start; tests and the driver set and advance it ("clock set", "clock advance").
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class World;

struct WallClock {
  // Now, UTC seconds. The forms without a world use the current one.
  static int64_t nowUtc();
  static int64_t nowUtc(const World& w);
  // Pins the clock at `utcSeconds` now; it then advances with the world's real time.
  static void Set(int64_t utcSeconds);
  static void Set(World& w, int64_t utcSeconds);
  // Moves the clock by `seconds` (negative: back). A clock on the system time is pinned first.
  static void Advance(int64_t seconds);
  static void Advance(World& w, int64_t seconds);
  // Back to the system clock.
  static void UseSystemClock(World& w);
  static bool pinned(const World& w);

  // "2026-12-24T10:00:00Z" (seconds resolution, always UTC).
  static std::string ToIso8601(int64_t utcSeconds);
  // "YYYY-MM-DDTHH:MM:SS" with optional fractional seconds and an optional zone ("Z", "+HH:MM",
  // "-HH:MM"; none means UTC); a space may stand for the "T". Anything else, or a field out of
  // range (month 13, minute 60, February 30), is nothing.
  static std::optional<int64_t> ParseIso8601(std::string_view text);
};

}  // namespace engine
