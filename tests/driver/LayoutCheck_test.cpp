// What the layout check reports, each kind once, and what it lets be: a widget inside another,
// a screen's cover over what is behind it; and a game widget under the platform's banner,
// unless the banner's strip is kept free.
#include "driver/LayoutCheck.h"

#include <gtest/gtest.h>

#include "platform/engine/World.h"
#include "platform/engine/ui/Backdrop.h"
#include "platform/engine/ui/Canvas.h"
#include "scenes/UiFactory.h"

namespace {

using UF = scenes::UiFactory;

TEST(LayoutCheckRules, ReportsOverlapsUnfitTextsTheSafeAreaAndObjectNamesOnly) {
  std::string error;
  auto check = driver::LayoutCheck::open(error);
  if (!check) GTEST_SKIP() << "no font to measure with: " << error;
  engine::World w;
  engine::GameObject& canvas = UF::canvas(w, "Canvas");
  UF::button(w, canvas, "A", {300, 300, 200, 60}, "A");
  UF::button(w, canvas, "B", {380, 320, 200, 60}, "B");                     // over A
  UF::button(w, canvas, "Wide", {640, 600, 120, 60}, "FAR TOO LONG A WORD FOR IT");  // does not fit
  UF::button(w, canvas, "Edge", {1270, 100, 60, 60}, "E");                  // past the right edge
  UF::button(w, canvas, "MoreGamesBtn", {900, 300, 240, 60}, "MoreGamesBtn");  // the data's text missing
  auto& inside = UF::panel(w, canvas, "Panel", {640, 150, 400, 200}, true);  // holds a button: fine
  UF::button(w, inside, "Inner", {200, 100, 120, 60}, "OK");
  auto problems = check->problems(w);
  std::vector<std::string> expected = {"text does not fit: Canvas/Wide/Label (\"FAR TOO LONG A WORD FOR IT\" at 22)",
                                       "shows its object name: Canvas/MoreGamesBtn/Label",
                                       "outside the safe area: Canvas/Edge",
                                       "overlap: Canvas/A and Canvas/B",
                                       "overlap: Canvas/A and Canvas/B/Label",
                                       "overlap: Canvas/A/Label and Canvas/B"};
  for (const auto& e : expected) EXPECT_NE(std::find(problems.begin(), problems.end(), e), problems.end()) << e;
  for (const auto& p : problems) EXPECT_EQ(p.find("Inner"), std::string::npos) << p;

  // A screen opened over all of it: what is behind is hidden, nothing left to say.
  auto& screen = UF::panel(w, canvas, "Screen", {640, 360, 1280, 720}, true);
  screen.AddComponent<engine::ui::Backdrop>();
  EXPECT_TRUE(check->problems(w).empty());
}

TEST(LayoutCheckRules, AGameWidgetUnderThePlatformsBannerIsReportedUntilTheStripIsKeptFree) {
  std::string error;
  auto check = driver::LayoutCheck::open(error);
  if (!check) GTEST_SKIP() << "no font to measure with: " << error;
  engine::World w;
  engine::GameObject& canvas = UF::canvas(w, "Canvas");
  UF::button(w, canvas, "Cash", {640, 680, 200, 60}, "500");  // keeps to the top edge
  engine::GameObject& ads = UF::canvas(w, "Ads", 1000);
  ads.GetComponent<engine::ui::Canvas>()->platformOverlay = true;
  UF::image(w, ads, "Banner", {640, 676, 560, 88});
  auto has = [](const std::vector<std::string>& ps, const std::string& p) { return std::find(ps.begin(), ps.end(), p) != ps.end(); };
  auto problems = check->problems(w);
  EXPECT_TRUE(has(problems, "under Ads/Banner: Canvas/Cash")) << problems.size();
  EXPECT_EQ(problems.size(), 2u) << "the button and its label, nothing of the banner's own";

  // The strip the banner covers kept from the game: the button lies below it.
  w.app().overlayInsets.top = 88;
  EXPECT_TRUE(check->problems(w).empty());

  // A full page of the platform over the game (an interstitial): the game is not seen at all.
  w.app().overlayInsets.top = 0;
  auto& page = UF::panel(w, ads, "Page", {640, 360, 1280, 720}, false);
  page.AddComponent<engine::ui::Backdrop>();
  UF::button(w, page, "Close", {1100, 640, 200, 80}, "CLOSE");
  EXPECT_TRUE(check->problems(w).empty());
}

}  // namespace
