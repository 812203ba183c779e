/*
 * Checks the rectangles that RectTransform computes in canvas units, with the origin at the bottom
 * left and y pointing up. The fixture supplies a root canvas of 1280 x 720, and each test hangs
 * children below it, sets anchors, pivot, size or offsets, and compares the result with numbers
 * worked out by hand.
 */
#include <gtest/gtest.h>

#include "platform/engine/World.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"

using namespace engine;
using namespace engine::ui;

namespace {

class UiRectTransform : public ::testing::Test {
 protected:
  RectTransform& child(GameObject& parent, const char* name) {
    return w.CreateGameObject(name, &parent.transform()).AddComponent<RectTransform>();
  }
  World w;
  // Initialised after w, which it uses, so the two members must stay in this order.
  GameObject& root = [this]() -> GameObject& {
    GameObject& g = w.CreateGameObject("Canvas");
    g.AddComponent<Canvas>();
    auto& rt = g.AddComponent<RectTransform>();
    rt.sizeDelta = {10, 10};  // ignored: a root canvas covers the whole canvas
    return g;
  }();
};

TEST_F(UiRectTransform, RootCanvasCoversTheReferenceCanvas) {
  EXPECT_EQ(root.GetComponent<RectTransform>()->canvasRect(), (Rect{0, 0, 1280, 720}));
}

TEST_F(UiRectTransform, AnchorSetupsLayOutInTheParent) {
  struct Case {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;
  };
  // The size is the anchor span plus sizeDelta, and the pivot sits at the anchor point plus
  // anchoredPosition. Top-left corner: the top edge is at 720 - 10 = 710, so the bottom is at 710
  // - 50 = 660. Stretched: the width is 1280 - 40 = 1240, centred on 640, so x starts at 20.
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {540, 310, 200, 100}},
      {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {20, -10}, {100, 50}, {20, 660, 100, 50}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {20, 10, 1240, 700}},
      {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 80}, {0, 5, 1280, 80}},
  };
  for (const Case& c : cases) {
    RectTransform& rt = child(root, c.name);
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    rt.anchoredPosition = c.anchoredPosition;
    rt.sizeDelta = c.sizeDelta;
    EXPECT_EQ(rt.canvasRect(), c.expected) << c.name;
  }
}

TEST_F(UiRectTransform, NestedRectsFollowParentAndScaleAboutThePivot) {
  RectTransform& panel = child(root, "Panel");
  panel.sizeDelta = {400, 200};  // 440..840 x 260..460
  RectTransform& icon = child(panel.gameObject(), "Icon");
  icon.anchorMin = icon.anchorMax = {1, 1};
  icon.pivot = {1, 1};
  icon.sizeDelta = {50, 50};
  // The icon's top right corner is pinned to the panel's, (840, 460), so it starts 50 lower on
  // both axes.
  EXPECT_EQ(icon.canvasRect(), (Rect{790, 410, 50, 50}));
  // localRect counts from the panel's bottom left corner: 790 - 440 = 350 and 410 - 260 = 150.
  EXPECT_EQ(icon.localRect(), (Rect{350, 150, 50, 50}));

  panel.transform().localScale = {0.5f, 0.5f, 1};  // about the panel's centre (640, 360)
  EXPECT_EQ(panel.canvasRect(), (Rect{540, 310, 200, 100}));
  // Distances from the centre halve too: 790 is 150 right of 640, so it moves to 640 + 75 = 715.
  EXPECT_EQ(icon.canvasRect(), (Rect{715, 385, 25, 25}));
  EXPECT_TRUE(icon.Contains({720, 400}));
  // This point is inside the unscaled icon, so a hit test that ignored the parent's scale would
  // accept it.
  EXPECT_FALSE(icon.Contains({800, 420}));
}

TEST_F(UiRectTransform, OffsetsMoveOneCornerAndKeepTheOther) {
  RectTransform& rt = child(root, "R");
  rt.Stretch();
  rt.SetOffsetMin({10, 20});
  rt.SetOffsetMax({-30, -40});
  // The width is 1280 - 10 - 30 and the height 720 - 20 - 40.
  EXPECT_EQ(rt.canvasRect(), (Rect{10, 20, 1240, 660}));
  EXPECT_EQ(rt.offsetMin(), (Vector2{10, 20}));
  EXPECT_EQ(rt.offsetMax(), (Vector2{-30, -40}));
}

}  // namespace
