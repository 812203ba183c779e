/*
 * Checks the value rules of a Slider with a range of 0 to 3: clamping, rounding and when listeners
 * are told. The fixture collects each notified value in seen, so a test compares the stored value
 * and the notifications separately.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/World.h"
#include "platform/engine/ui/Slider.h"

using namespace engine;
using namespace engine::ui;

namespace {

class UiSlider : public ::testing::Test {
 protected:
  void SetUp() override {
    s.minValue = 0;
    s.maxValue = 3;
    s.onValueChanged.AddListener([this](float v) { seen.push_back(v); });
  }
  World w;
  // Needs w to be constructed first, so it is declared after it.
  Slider& s = w.CreateGameObject("S").AddComponent<Slider>();
  std::vector<float> seen;
};

TEST_F(UiSlider, ValueClampedIntoRangeAndNotifiedOnlyOnChange) {
  struct Step { float set; float value; };
  const Step steps[] = {{1.5f, 1.5f}, {1.5f, 1.5f}, {7, 3}, {9, 3}, {-2, 0}, {std::nanf(""), 0}};
  for (const Step& st : steps) {
    s.SetValue(st.set);
    EXPECT_EQ(s.value(), st.value) << "after setting " << st.set;
  }
  // Six sets give three events: the repeated 1.5, the 9 that clamps to 3 again and the NaN change
  // nothing.
  EXPECT_EQ(seen, (std::vector<float>{1.5f, 3, 0}));
}

TEST_F(UiSlider, WholeNumbersRoundAndWithoutNotifyStaysSilent) {
  s.wholeNumbers = true;
  s.SetValue(1.6f);
  EXPECT_EQ(s.value(), 2);
  s.SetValue(2.2f);  // rounds to the same value: no change
  s.SetValueWithoutNotify(0.9f);
  EXPECT_EQ(s.value(), 1);
  EXPECT_EQ(seen, (std::vector<float>{2}));
}

TEST_F(UiSlider, NarrowedRangeStillHoldsTheValue) {
  s.SetValue(2.5f);
  s.maxValue = 2;
  // No set follows the narrowing, yet the stored 2.5 must already read as 2.
  EXPECT_EQ(s.value(), 2);
  EXPECT_FLOAT_EQ(s.normalizedValue(), 1);
}

}  // namespace
