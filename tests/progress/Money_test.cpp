/*
 * Checks that money arithmetic stops at the 32-bit limits instead of wrapping, first in the plain
 * helpers and then in addCash, which applies it to the stored balance.
 */
#include "progress/Money.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

TEST(Money, SumsAndProductsStopAtTheThirtyTwoBitLimits) {
  struct Case {
    int64_t a, b;
    int32_t sum;
  };
  // The operands are 64-bit and only the result is clamped, so the last row cancels to 0 although
  // each operand is out of range by itself.
  const Case sums[] = {{1, 2, 3},           {kMax, 1, kMax},          {kMax - 50, 50, kMax}, {kMax - 50, 49, kMax - 1},
                       {kMin, -1, kMin},    {kMin, kMax, -1},         {kMax, kMax, kMax},    {-5, 3, -2},
                       {int64_t(kMax) * 4, -int64_t(kMax) * 4, 0}};
  for (const auto& c : sums) EXPECT_EQ(game::saturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
  EXPECT_EQ(game::saturatingMul(100000, 200), 20000000);
  EXPECT_EQ(game::saturatingMul(kMax, 2), kMax);
  EXPECT_EQ(game::saturatingMul(kMin, 2), kMin);
  // Negating the minimum gives 2147483648, one more than the maximum can hold.
  EXPECT_EQ(game::saturatingMul(kMin, -1), kMax);
  EXPECT_EQ(game::saturatingMul(-3, 7), -21);
}

TEST(Money, CashCreditsAndDebitsSaturateInTheStore) {
  engine::World w;
  // addCash returns the new balance, not the amount added.
  EXPECT_EQ(game::addCash(500), 500);
  EXPECT_EQ(game::addCash(-200), 300);
  w.prefs().SetInt("Cash", kMax - 10);
  EXPECT_EQ(game::addCash(50), kMax);
  EXPECT_EQ(w.prefs().GetInt("Cash"), kMax);
  w.prefs().SetInt("Cash", kMin + 1);
  EXPECT_EQ(game::addCash(-5), kMin);
}

}  // namespace
