/*
 * Walks the listed weapons twice, first for the largest damage, spread, range and rate, then to
 * scale each weapon against them, so a bar changes with the list.
 */
#include "scenes/WeaponStatBars.h"

#include <algorithm>
#include <cmath>

#include "kit/fpskit/WeaponTable.h"

namespace scenes {
namespace {

float shotDamage(const fpskit::WeaponStats& s) { return s.damage * float(std::max(s.pellets, 1)); }

float roundsPerSecond(const fpskit::WeaponStats& s) {
  // Thirty rounds at 0.1 s and a 2 s reload take 5 s, giving 6 a second.
  const float clip = float(s.roundsPerClip) * s.fireRate + s.reloadTime;  // seconds per clip
  return clip > 0 ? float(s.roundsPerClip) / clip : 0;
}

float share(float v, float best) { return best > 0 ? std::clamp(v / best, 0.0f, 1.0f) : 0; }

}  // namespace

std::vector<WeaponStatBars::Bars> WeaponStatBars::of(const fpskit::WeaponTable& table, const SelectionData& data) {
  float damage = 0, spread = 0, range = 0, rate = 0;
  for (const auto& wd : data.weapons) {
    const fpskit::WeaponStats& s = table.weapon(wd.number);
    damage = std::max(damage, shotDamage(s));
    spread = std::max(spread, s.spread);
    range = std::max(range, s.range);
    rate = std::max(rate, roundsPerSecond(s));
  }
  std::vector<Bars> out;
  for (const auto& wd : data.weapons) {
    const fpskit::WeaponStats& s = table.weapon(wd.number);
    Bars b;
    // 18 against a best of 125 is 0.144, shown as 0.38.
    b.damage = std::sqrt(share(shotDamage(s), damage));
    // When no listed weapon has spread, all get full accuracy.
    b.accuracy = spread > 0 ? 1 - share(s.spread, spread) : 1;
    b.range = share(s.range, range);
    b.fireRate = share(roundsPerSecond(s), rate);
    out.push_back(b);
  }
  return out;
}

}  // namespace scenes
