/*
 * Drives one Image through a series of fill amounts and checks that each is clamped to 0..1 and
 * that NaN is ignored.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/engine/World.h"
#include "platform/engine/ui/Image.h"

using namespace engine;
using namespace engine::ui;

namespace {

TEST(UiImage, FillAmountKeptInUnitRange) {
  World w;
  auto& img = w.CreateGameObject("Bar").AddComponent<Image>();
  struct Step { float set; float fill; };
  // The steps build on each other: NaN expects 0.6 only because the step before it set that.
  const Step steps[] = {{0.25f, 0.25f}, {1.5f, 1}, {-0.1f, 0}, {0.6f, 0.6f},
                        {std::nanf(""), 0.6f},  // e.g. 0 / 0 health: the bar keeps its last value
                        {std::numeric_limits<float>::infinity(), 1}};
  for (const Step& s : steps) {
    img.SetFillAmount(s.set);
    EXPECT_EQ(img.fillAmount(), s.fill) << "after setting " << s.set;
  }
}

}  // namespace
