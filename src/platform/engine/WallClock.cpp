/*
 * Reads the time in UTC seconds, either from the system clock or from a pinned base plus the real
 * time the world has run since, and converts such seconds to and from ISO 8601 text. The pin is
 * held in the world's AppState as a flag, a base and the moment it was set, so two worlds can show
 * different dates. Advance goes through nowUtc and Set, while the text functions touch no world
 * and rest on the calendar helpers.
 */
#include "platform/engine/WallClock.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "platform/engine/World.h"

namespace engine {
namespace {

int64_t systemNow() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's days_from_civil).
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March here, so January and February belong to the year before and a
  // leap day falls at the very end.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = unsigned(y - era * 400);
  // Day of the March-based year, from 0: 1 March gives 2 / 5 + 1 - 1 = 0, and 31 December gives
  // 1379 / 5 + 31 - 1 = 305.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + int64_t(doe) - 719468;
}

void civilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = unsigned(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = int64_t(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y += m <= 2;
}

bool leap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
unsigned daysInMonth(int64_t y, unsigned m) {
  static const unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && leap(y) ? 29 : kDays[m - 1];
}

// Reads exactly `n` digits at `pos`.
bool digits(std::string_view s, std::size_t& pos, int n, int& out) {
  // The position moves only after a full match, and a sign or a space is refused because it is not
  // a digit.
  if (pos + std::size_t(n) > s.size()) return false;
  out = 0;
  for (int i = 0; i < n; ++i) {
    char c = s[pos + std::size_t(i)];
    if (c < '0' || c > '9') return false;
    out = out * 10 + (c - '0');
  }
  pos += std::size_t(n);
  return true;
}

bool expect(std::string_view s, std::size_t& pos, char c) {
  if (pos >= s.size() || s[pos] != c) return false;
  ++pos;
  return true;
}

}  // namespace

int64_t WallClock::nowUtc(const World& w) {
  const AppState& a = w.app();
  if (!a.wallClockPinned) return systemNow();
  // Real time that reads lower than at the pin counts as zero, so the clock cannot fall below its
  // base.
  double since = w.time().realtimeSinceStartup - a.wallClockPinnedAt;
  return a.wallClockBase + int64_t(std::floor(since < 0 ? 0 : since));
}
int64_t WallClock::nowUtc() { return nowUtc(World::current()); }

void WallClock::Set(World& w, int64_t utcSeconds) {
  AppState& a = w.app();
  a.wallClockPinned = true;
  a.wallClockBase = utcSeconds;
  a.wallClockPinnedAt = w.time().realtimeSinceStartup;
}
void WallClock::Set(int64_t utcSeconds) { Set(World::current(), utcSeconds); }

// Pins again at the present reading plus the shift: pinned at 100, an Advance of 10 made 2.7 s
// later sets the base to 112 and counts on from there.
void WallClock::Advance(World& w, int64_t seconds) { Set(w, nowUtc(w) + seconds); }
void WallClock::Advance(int64_t seconds) { Advance(World::current(), seconds); }

void WallClock::UseSystemClock(World& w) { w.app().wallClockPinned = false; }
bool WallClock::pinned(const World& w) { return w.app().wallClockPinned; }

std::string WallClock::ToIso8601(int64_t utcSeconds) {
  // Rounds towards the earlier day, since plain division would round -1 up to day 0: -1 gives day
  // -1 and 86399 seconds, which prints as 1969-12-31T23:59:59Z.
  int64_t days = utcSeconds >= 0 ? utcSeconds / 86400 : -((-utcSeconds + 86399) / 86400);
  int64_t secs = utcSeconds - days * 86400;
  int64_t y;
  unsigned m, d;
  civilFromDays(days, y, m, d);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04lld-%02u-%02uT%02d:%02d:%02dZ", (long long)y, m, d, int(secs / 3600),
                int(secs / 60 % 60), int(secs % 60));
  return buf;
}

std::optional<int64_t> WallClock::ParseIso8601(std::string_view s) {
  std::size_t p = 0;
  int y, mo, d, h, mi, se;
  if (!digits(s, p, 4, y) || !expect(s, p, '-') || !digits(s, p, 2, mo) || !expect(s, p, '-') || !digits(s, p, 2, d))
    return std::nullopt;
  if (p >= s.size() || (s[p] != 'T' && s[p] != ' ')) return std::nullopt;
  ++p;
  if (!digits(s, p, 2, h) || !expect(s, p, ':') || !digits(s, p, 2, mi) || !expect(s, p, ':') || !digits(s, p, 2, se))
    return std::nullopt;
  if (p < s.size() && s[p] == '.') {
    ++p;
    std::size_t start = p;
    while (p < s.size() && s[p] >= '0' && s[p] <= '9') ++p;
    if (p == start) return std::nullopt;
  }
  int offset = 0;  // seconds east of UTC
  if (p < s.size()) {
    if (s[p] == 'Z') {
      ++p;
    } else if (s[p] == '+' || s[p] == '-') {
      int sign = s[p] == '+' ? 1 : -1;
      ++p;
      int oh, om;
      if (!digits(s, p, 2, oh) || !expect(s, p, ':') || !digits(s, p, 2, om) || oh > 23 || om > 59) return std::nullopt;
      offset = sign * (oh * 3600 + om * 60);
    } else {
      return std::nullopt;
    }
  }
  if (p != s.size()) return std::nullopt;
  // The month is tested before daysInMonth uses it as a table index, so the order of these tests
  // matters.
  if (mo < 1 || mo > 12 || d < 1 || unsigned(d) > daysInMonth(y, unsigned(mo)) || h > 23 || mi > 59 || se > 59)
    return std::nullopt;
  // An offset east of UTC is subtracted: 10:00:00+02:00 is 08:00:00 UTC.
  return daysFromCivil(y, unsigned(mo), unsigned(d)) * 86400 + h * 3600 + mi * 60 + se - offset;
}

}  // namespace engine
