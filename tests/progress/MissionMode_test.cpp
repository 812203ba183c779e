// The mission mode settled at mission start.
#include "progress/MissionMode.h"

#include <gtest/gtest.h>

#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"

namespace game {
namespace {

// Only an exact "Yes" selects the infinite mode. The match is case-sensitive, so "yes" falls back
// to "No", like an empty or missing value.
TEST(MissionMode, NeitherNoNorYesPlaysAndStoresTheCampaign) {
  struct Case { bool present; const char* stored; const char* mode; };
  for (Case c : {Case{false, "", "No"}, Case{true, "", "No"}, Case{true, "yes", "No"}, Case{true, "No", "No"},
                 Case{true, "Yes", "Yes"}}) {
    engine::World w;
    if (c.present) w.prefs().SetString("InfiniteMode", c.stored);
    EXPECT_EQ(settleMissionMode("Test"), c.mode) << c.stored;
    // The settled mode is written back, so later readers find a valid value.
    EXPECT_EQ(w.prefs().GetString("InfiniteMode", "absent"), c.mode) << c.stored;
  }
}

}  // namespace
}  // namespace game
