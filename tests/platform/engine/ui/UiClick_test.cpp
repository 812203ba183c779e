// The one input path: what a click, a slide or typed text reaches, and what it fires.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/World.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/UiClick.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Each value but Plain spoils one condition, so a refused input can be traced to a single cause.
enum class Arrange { Plain, ObjectInactive, ParentInactive, ComponentDisabled, NotInteractable, NoWidget };

// Gives each case its own name in the test output instead of a number. GoogleTest requires these
// names to be unique and made of letters, digits and underscores. It works for any parameter type
// with a `name` field.
struct CaseName {
  template <class P>
  std::string operator()(const ::testing::TestParamInfo<P>& p) const { return p.param.name; }
};

// A widget of type W on "Widget" under "Panel", arranged as `s` says.
template <class W>
GameObject& makeWidget(World& w, Arrange s) {
  GameObject& panel = w.CreateGameObject("Panel");
  GameObject& go = w.CreateGameObject("Widget", &panel.transform());
  // NoWidget still creates both objects, so the input call gets a valid object that merely lacks
  // the component.
  if (s != Arrange::NoWidget) {
    W& c = go.AddComponent<W>();
    if (s == Arrange::ComponentDisabled) c.SetEnabled(false);
    if (s == Arrange::NotInteractable) c.interactable = false;
  }
  if (s == Arrange::ObjectInactive) go.SetActive(false);
  if (s == Arrange::ParentInactive) panel.SetActive(false);
  return go;
}

struct ClickCase {
  const char* name;
  Arrange setup;
  ClickResult result;
};

class UiClick : public ::testing::TestWithParam<ClickCase> {
 protected:
  template <class W>
  GameObject& make(Arrange s) { return makeWidget<W>(w, s); }
  World w;
};

TEST_P(UiClick, ButtonReachedOnlyWhenAPlayerCouldPressIt) {
  const ClickCase& c = GetParam();
  GameObject& go = make<Button>(c.setup);
  int clicks = 0;
  // In the NoButton case there is nothing to listen to, and the count simply stays at 0.
  if (auto* b = go.GetComponent<Button>()) b->onClick.AddListener([&] { ++clicks; });
  EXPECT_EQ(Click(go), c.result);
  EXPECT_EQ(clicks, c.result == ClickResult::Clicked ? 1 : 0);
}

// The expected results separate two refusals: anything switched off, be it component, object or
// parent, is NotActive, while a live button that declines input is NotInteractable.
INSTANTIATE_TEST_SUITE_P(
    Rules, UiClick,
    ::testing::Values(ClickCase{"Plain", Arrange::Plain, ClickResult::Clicked},
                      ClickCase{"ObjectInactive", Arrange::ObjectInactive, ClickResult::NotActive},
                      ClickCase{"ParentInactive", Arrange::ParentInactive, ClickResult::NotActive},
                      ClickCase{"ComponentDisabled", Arrange::ComponentDisabled, ClickResult::NotActive},
                      ClickCase{"NotInteractable", Arrange::NotInteractable, ClickResult::NotInteractable},
                      ClickCase{"NoButton", Arrange::NoWidget, ClickResult::NoButton}),
    CaseName{});

struct InputCase {
  const char* name;
  Arrange setup;
  InputResult result;
};

// Both tests below run over the same table, so the slider and the text field have to follow the
// same rules.
class UiInputRules : public ::testing::TestWithParam<InputCase> {
 protected:
  template <class W>
  GameObject& make(Arrange s) { return makeWidget<W>(w, s); }
  World w;
};

TEST_P(UiInputRules, SliderMovedOnlyWhenReachable) {
  const InputCase& c = GetParam();
  GameObject& go = make<Slider>(c.setup);
  std::vector<float> seen;
  if (auto* s = go.GetComponent<Slider>()) s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  EXPECT_EQ(SetSlider(go, 0.5f), c.result);
  // An applied value is announced exactly once, and a refused one not at all.
  EXPECT_EQ(seen, c.result == InputResult::Applied ? std::vector<float>{0.5f} : std::vector<float>{});
  if (auto* s = go.GetComponent<Slider>()) {
    // A refusal must also leave the slider at its starting value of 0, not just keep quiet about
    // the change.
    EXPECT_EQ(s->value(), c.result == InputResult::Applied ? 0.5f : 0.0f);
  }
}

TEST_P(UiInputRules, TextTypedOnlyWhenReachable) {
  const InputCase& c = GetParam();
  GameObject& go = make<InputField>(c.setup);
  std::vector<std::string> seen;
  if (auto* f = go.GetComponent<InputField>()) {
    f->onValueChanged.AddListener([&](const std::string& t) { seen.push_back("change:" + t); });
    f->onEndEdit.AddListener([&](const std::string& t) { seen.push_back("end:" + t); });
  }
  EXPECT_EQ(Type(go, "abc"), c.result);
  std::vector<std::string> expected;
  // The whole text arrives as one change, not one per letter, and the end of editing follows it.
  if (c.result == InputResult::Applied) expected = {"change:abc", "end:abc"};
  EXPECT_EQ(seen, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, UiInputRules,
    ::testing::Values(InputCase{"Plain", Arrange::Plain, InputResult::Applied},
                      InputCase{"ObjectInactive", Arrange::ObjectInactive, InputResult::NotActive},
                      InputCase{"ParentInactive", Arrange::ParentInactive, InputResult::NotActive},
                      InputCase{"ComponentDisabled", Arrange::ComponentDisabled, InputResult::NotActive},
                      InputCase{"NotInteractable", Arrange::NotInteractable, InputResult::NotInteractable},
                      InputCase{"NoWidget", Arrange::NoWidget, InputResult::NoWidget}),
    CaseName{});

TEST(UiClickCopy, InstantiatedButtonKeepsFieldsButNotListenersAndTargetsItsOwnImage) {
  World w;
  GameObject& tpl = w.CreateTemplate("Btn");
  auto& img = tpl.AddComponent<Image>();
  auto& b = tpl.AddComponent<Button>();
  // Refers to the template's own image. The copy made below must point at its own image instead,
  // or tinting the copy would reach the template.
  b.targetGraphic = img;
  b.normalColor = Color::red();
  int originalClicks = 0;
  b.onClick.AddListener([&] { ++originalClicks; });
  EXPECT_EQ(Click(tpl), ClickResult::NotActive);  // a template is never pressed

  GameObject& copy = w.Instantiate(tpl);
  auto* cb = copy.GetComponent<Button>();
  ASSERT_NE(cb, nullptr);
  EXPECT_EQ(cb->normalColor, Color::red());
  EXPECT_EQ(cb->targetGraphic.get(), copy.GetComponent<Image>());
  // Listeners stay behind with the original, so pressing the copy succeeds and still leaves
  // originalClicks at 0.
  EXPECT_EQ(cb->onClick.listenerCount(), 0u);
  EXPECT_EQ(Click(copy), ClickResult::Clicked);
  EXPECT_EQ(originalClicks, 0);
}

TEST(UiClickTint, DisabledTintWhenNotInteractable) {
  World w;
  auto& b = w.CreateGameObject("B").AddComponent<Button>();
  EXPECT_EQ(b.currentTint(), b.normalColor);
  b.pressed = true;
  EXPECT_EQ(b.currentTint(), b.pressedColor);
  // `pressed` is still true at this point, so the disabled colour has to win over the pressed one.
  b.interactable = false;
  EXPECT_EQ(b.currentTint(), b.disabledColor);
}

// Pointer hits: the topmost drawn target under the point decides, and canvases stack by order.
class UiClickHit : public ::testing::Test {
 protected:
  GameObject& canvas(const char* name, int order) {
    GameObject& c = w.CreateGameObject(name);
    c.AddComponent<Canvas>().sortingOrder = order;
    c.AddComponent<RectTransform>();
    return c;
  }
  // A full-canvas child with an Image, optionally a Button.
  GameObject& cover(GameObject& parent, const char* name, bool button) {
    // Children made later under the same parent are drawn later, so the order of calls to cover()
    // decides which one is on top.
    GameObject& g = w.CreateGameObject(name, &parent.transform());
    g.AddComponent<RectTransform>().Stretch();
    g.AddComponent<Image>();
    if (button) g.AddComponent<Button>();
    return g;
  }
  World w;
};

TEST_F(UiClickHit, TopmostTargetDecidesAndBlocksWhatIsBelow) {
  GameObject& low = canvas("Low", 0);
  GameObject& high = canvas("High", 5);
  GameObject& under = cover(high, "Under", true);
  GameObject& blocker = cover(high, "Blocker", false);  // drawn after Under: on top
  cover(low, "LowButton", true);
  // The middle of the canvas, which every stretched child covers, so only stacking can decide the
  // result.
  const Vector2 p{640, 360};

  EXPECT_EQ(ButtonAt(w, p), nullptr);  // the blocker has no button and hides Under
  blocker.SetActive(false);
  EXPECT_EQ(ButtonAt(w, p), &under);
  high.SetActive(false);
  // With the whole upper canvas off, the same point falls through to the canvas with the lower
  // sorting order.
  EXPECT_EQ(ButtonAt(w, p)->name, "LowButton");
  EXPECT_EQ(ButtonAt(w, {-1, 360}), nullptr);  // outside the canvas
}

TEST_F(UiClickHit, HitOnAChildImageReachesTheButtonAbove) {
  GameObject& c = canvas("C", 0);
  GameObject& btn = w.CreateGameObject("Btn", &c.transform());
  auto& rt = btn.AddComponent<RectTransform>();
  rt.sizeDelta = {200, 100};  // centred: x 540..740, y 310..410
  btn.AddComponent<Button>();
  // The button has no image of its own, so the point lands on this icon, which fills it. The
  // search must then climb to the parent to find the Button.
  GameObject& icon = cover(btn, "Icon", false);
  (void)icon;
  EXPECT_EQ(ButtonAt(w, {600, 400}), &btn);
  // y = 420 is 10 beyond the button's edge at 410, and the icon stretches only as far as the
  // button does.
  EXPECT_EQ(ButtonAt(w, {600, 420}), nullptr);
}

}  // namespace
