// One scale rule from 4:3 to 21:9: the reference always fits, the canvas covers the screen (no
// bars), widgets are laid out in the safe area (less a banner's strip while one shows); a
// screen's backdrop stops pointers and comes in front of its siblings.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/World.h"
#include "platform/engine/ui/Backdrop.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasSpace.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UiClick.h"

using namespace engine;
using namespace engine::ui;

namespace {

// One screen in pixels with the scale and the canvas size in units it must give; the canvas sides
// are the pixel sides divided by the scale.
struct SizeCase {
  const char* name;
  int w, h;
  float scale, canvasW, canvasH;
};

class CanvasSpaceSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(CanvasSpaceSizes, TheReferenceFitsAndTheLongerSideGrows) {
  const SizeCase& c = GetParam();
  CanvasSpace s = CanvasSpace::of(c.w, c.h);
  EXPECT_FLOAT_EQ(s.scale, c.scale);
  EXPECT_NEAR(s.size.x, c.canvasW, 0.01f);
  EXPECT_NEAR(s.size.y, c.canvasH, 0.01f);
  EXPECT_EQ(s.safe, (Rect{0, 0, s.size.x, s.size.y})) << "no insets: the safe area is the screen";
  // The 0.01 slack absorbs float rounding where a side should come out at exactly 1280 or 720.
  EXPECT_GE(s.size.x, 1280 - 0.01f);
  EXPECT_GE(s.size.y, 720 - 0.01f);
}

// The expected scale is the smaller of width / 1280 and height / 720. At 2340x1080 that is
// min(1.828, 1.5) = 1.5, so the canvas is 2340 / 1.5 = 1560 wide and 720 high. At 1024x768 the
// width decides: min(0.8, 1.067) = 0.8, and the height grows to 768 / 0.8 = 960.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasSpaceSizes,
                         ::testing::Values(SizeCase{"Reference", 1280, 720, 1, 1280, 720},
                                           SizeCase{"Phone19by9", 2340, 1080, 1.5f, 1560, 720},
                                           SizeCase{"HalfPhone", 1170, 540, 0.75f, 1560, 720},
                                           SizeCase{"Tablet4by3", 1024, 768, 0.8f, 1280, 960},
                                           SizeCase{"Ultrawide21by9", 2560, 1080, 1.5f, 1706.67f, 720}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(CanvasSpace, SafeInsetsShrinkTheAreaWidgetsUseAndTooLargeOnesLeaveNothingNegative) {
  // Insets are screen pixels in the order left, right, top, bottom. At scale 1.5, left 90 becomes
  // 60, right 60 becomes 40 and bottom 30 becomes 20. The area therefore starts at (60, 20), with
  // y counted up from the bottom, and is 1560 - 100 wide and 720 - 20 high.
  CanvasSpace s = CanvasSpace::of(2340, 1080, {90, 60, 0, 30});
  EXPECT_EQ(s.safe, (Rect{60, 20, 1560 - 100, 700}));
  // Each pair of opposite insets takes 160 pixels from a side of 100, so a plain subtraction would
  // go below zero.
  CanvasSpace none = CanvasSpace::of(100, 100, {80, 80, 80, 80});
  EXPECT_GE(none.safe.width, 0);
  EXPECT_GE(none.safe.height, 0);
}

TEST(CanvasSpace, ABannersStripIsTheOverlaysAndTheReferenceStillFitsBesideIt) {
  struct Case {
    int w, h;
    SafeInsets insets;
  };
  for (const Case& c : {Case{1280, 720, {}}, Case{2340, 1080, {88, 88, 0, 0}}, Case{1170, 540, {}}, Case{1024, 768, {}}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const CanvasSpace without = CanvasSpace::of(c.w, c.h, c.insets);
    EXPECT_EQ(without.safe, without.display) << "no overlay: the game has the display's safe area";
    for (bool top : {true, false}) {
      SafeInsets strip;
      (top ? strip.top : strip.bottom) = 88;
      // The strip is in canvas units, not pixels like the display's insets: it takes 88 units at
      // every scale tried here. At 1280x720 the canvas must then be at least 720 + 88 = 808 units
      // high, which holds the scale to 720 / 808, about 0.891, or less.
      const CanvasSpace s = CanvasSpace::of(c.w, c.h, c.insets, strip);
      // The display's safe area is the overlay's; the game's is that less the strip, at its edge.
      EXPECT_FLOAT_EQ(s.display.height - s.safe.height, 88);
      EXPECT_FLOAT_EQ(s.safe.width, s.display.width);
      // With y pointing up, a top strip lowers the area's upper edge and leaves its origin alone,
      // while a bottom strip raises the origin.
      if (top) EXPECT_FLOAT_EQ(s.safe.yMax() + 88, s.display.yMax());
      else EXPECT_FLOAT_EQ(s.safe.y, s.display.y + 88);
      EXPECT_GE(s.safe.width, 1280 - 0.01f) << "the reference fits the game's area";
      EXPECT_GE(s.safe.height, 720 - 0.01f);
      // Equal is allowed because 1024x768 has height to spare: 960 - 88 = 872 units still hold the
      // reference's 720, so the scale stays at 0.8.
      EXPECT_LE(s.scale, without.scale);
    }
  }
  // Where the width sets the scale (4:3), the canvas already has the height to spare.
  EXPECT_FLOAT_EQ(CanvasSpace::of(1024, 768, {}, {0, 0, 88, 0}).scale, 0.8f);
  // An overlay larger than the display leaves the game an empty area, never a negative one.
  const CanvasSpace huge = CanvasSpace::of(1280, 720, {}, {0, 0, 5000, 5000});
  EXPECT_GE(huge.safe.height, 0);
}

TEST(CanvasSpace, ACornerAnchoredWidgetKeepsToTheSafeCornerOnEveryScreen) {
  World w;
  GameObject& canvas = w.CreateGameObject("Canvas");
  canvas.AddComponent<RectTransform>();
  canvas.AddComponent<Canvas>();
  GameObject& pause = w.CreateGameObject("Pause", &canvas.transform());
  auto& rt = pause.AddComponent<RectTransform>();
  // Equal anchors pin the widget to one point, the parent's upper right corner, so its size is
  // just sizeDelta. Moving its centre back by 40, half of 80, puts its right and top edges exactly
  // on that corner.
  rt.anchorMin = rt.anchorMax = {1, 1};
  rt.anchoredPosition = {-40, -40};
  rt.sizeDelta = {80, 80};
  // The widget is built once and only the app's screen values change, so its rectangle has to
  // follow them without being laid out by hand again.
  for (auto [width, height] : {std::pair{1280, 720}, std::pair{2340, 1080}, std::pair{1170, 540}, std::pair{1024, 768}}) {
    w.app().screenWidth = width;
    w.app().screenHeight = height;
    w.app().safeInsets = {0, 66, 0, 0};
    CanvasSpace s = CanvasSpace::of(w.app());
    Rect r = rt.canvasRect();
    EXPECT_FLOAT_EQ(r.xMax(), s.safe.xMax()) << width << "x" << height;
    EXPECT_FLOAT_EQ(r.yMax(), s.safe.yMax()) << width << "x" << height;
    EXPECT_FLOAT_EQ(s.toPixels(Vector2{r.xMax(), 0}).x, float(width) - 66) << "the right safe edge in pixels";
  }
}

TEST(Backdrop, AScreenTakesEveryPointerAndTheLastOpenedIsInFront) {
  World w;
  GameObject& canvas = w.CreateGameObject("Canvas");
  canvas.AddComponent<RectTransform>();
  canvas.AddComponent<Canvas>();
  // Places a widget by its lower left corner, measured from its parent's lower left corner. The
  // two screens sit at the origin, so positions inside them equal canvas positions.
  auto widget = [&](const char* name, GameObject& parent, Rect r) -> GameObject& {
    GameObject& g = w.CreateGameObject(name, &parent.transform());
    auto& rt = g.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.pivot = {0, 0};
    rt.anchoredPosition = r.min();
    rt.sizeDelta = r.size();
    return g;
  };
  GameObject& menuButton = widget("MenuButton", canvas, {100, 100, 200, 80});
  menuButton.AddComponent<Image>();
  menuButton.AddComponent<Button>();
  GameObject& screenA = widget("ScreenA", canvas, {0, 0, 1280, 720});
  screenA.AddComponent<Backdrop>();
  GameObject& screenB = widget("ScreenB", canvas, {0, 0, 1280, 720});
  screenB.AddComponent<Backdrop>();
  // With both screens hidden, the next check proves the button can be reached at (150, 130),
  // inside its 100..300 by 100..180 area. Without it, the later null results could come from a
  // badly placed button.
  screenA.SetActive(false);
  screenB.SetActive(false);
  EXPECT_EQ(ButtonAt(w, {150, 130}), &menuButton);

  screenB.SetActive(true);
  EXPECT_EQ(ButtonAt(w, {150, 130}), nullptr) << "the menu's button is behind the screen";
  EXPECT_EQ(ButtonAt(w, {1000, 600}), nullptr) << "far from the button too: nothing behind is reached";

  GameObject& onA = widget("OnA", screenA, {500, 300, 100, 60});
  onA.AddComponent<Image>();
  onA.AddComponent<Button>();
  screenA.SetActive(true);  // opened after B, built before it
  EXPECT_EQ(screenA.transform().GetSiblingIndex(), canvas.transform().childCount() - 1) << "drawn last, on top";
  // The screen's own button must stay reachable: a backdrop stops what lies behind its screen, not
  // the children drawn over it.
  EXPECT_EQ(ButtonAt(w, {520, 320}), &onA) << "the screen opened last takes the pointer";
  screenA.SetActive(false);
  // Screen B itself stays active and still covers the point, so this shows that the component, not
  // the object's presence, is what blocks pointers.
  screenB.GetComponent<Backdrop>()->SetEnabled(false);
  EXPECT_EQ(ButtonAt(w, {150, 130}), &menuButton) << "a disabled backdrop stops nothing";
}

}  // namespace
