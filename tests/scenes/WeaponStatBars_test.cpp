// The weapon selection's bars from the weapons' own numbers.
#include "scenes/WeaponStatBars.h"

#include <gtest/gtest.h>

#include "kit/fpskit/WeaponTable.h"

namespace {

struct Shipped {
  fpskit::WeaponTable table = fpskit::WeaponTable::load(fpskit::WeaponTable::defaultPath());
  scenes::SelectionData data;
  std::vector<scenes::WeaponStatBars::Bars> bars;
  Shipped() {
    std::string error;
    auto d = scenes::SelectionData::load(scenes::SelectionData::defaultDir(), error);
    EXPECT_TRUE(d) << error;
    if (d) data = *d;
    bars = scenes::WeaponStatBars::of(table, data);
  }
  const scenes::WeaponStatBars::Bars& of(const std::string& name) const {
    for (std::size_t i = 0; i < data.weapons.size(); ++i)
      if (data.weapons[i].name == name) return bars[i];
    ADD_FAILURE() << name;
    return bars[0];
  }
};

TEST(WeaponStatBars, EachBarRanksTheGunsByWhatTheyFire) {
  Shipped s;
  ASSERT_EQ(s.bars.size(), s.data.weapons.size());
  float best[3] = {};
  for (const auto& b : s.bars) {
    for (float v : {b.damage, b.accuracy, b.range, b.fireRate}) {
      EXPECT_GE(v, 0);
      EXPECT_LE(v, 1);
    }
    best[0] = std::max(best[0], b.damage);
    best[1] = std::max(best[1], b.range);
    best[2] = std::max(best[2], b.fireRate);
  }
  for (float b : best) EXPECT_FLOAT_EQ(b, 1) << "the best gun fills the damage, range and fire-rate bars";
  // Every pellet of a shot counts: eight shotgun pellets hit harder than one sniper round.
  EXPECT_GT(s.of("SHOTGUN").damage, s.of("SNIPER").damage);
  EXPECT_GT(s.of("SNIPER").damage, s.of("SMG3").damage);
  // The widest spread (the minigun's) is the least accurate, the narrowest the most; the sniper reaches
  // further than the shotgun.
  EXPECT_FLOAT_EQ(s.of("MINIGUN").accuracy, 0);
  EXPECT_GT(s.of("AMRIFLE").accuracy, s.of("SNIPER").accuracy);
  EXPECT_GT(s.of("SNIPER").range, s.of("SHOTGUN").range);
  // Reloads count: a launcher that fires its one rocket at once still fires slower than the
  // sub-machine gun over a minute.
  EXPECT_LT(s.of("BAZOOKA").fireRate, s.of("SMG3").fireRate);
  EXPECT_FLOAT_EQ(s.of("MINIGUN").fireRate, 1);
}

}  // namespace
