// The splash: the quality level by device memory at its thresholds, the device report in its
// order, the loading screen at 2 s and the menu requested at 7 s; and the loading screen's one
// pick of a background and a tip.
#include "frontend/SplashScreen.h"

#include <gtest/gtest.h>

#include <string>

#include "frontend/Loading.h"
#include "platform/engine/Application.h"
#include "platform/engine/World.h"

namespace {

// The rows sit on both sides of each threshold: 3000 MB and more gives level 2, 1001 to 2999 gives
// level 1, and 1000 or less, including 0, gives level 0.
TEST(SplashScreen, QualityByDeviceMemory) {
  struct Case {
    int mb, level;
    const char* text;
  };
  const Case cases[] = {{3000, 2, "QUALITY SETTING: Very High"}, {8000, 2, "QUALITY SETTING: Very High"},
                        {2999, 1, "QUALITY SETTING: MEDIUM"},    {1001, 1, "QUALITY SETTING: MEDIUM"},
                        {1000, 0, "QUALITY SETTING: Very LOW"},  {0, 0, "QUALITY SETTING: Very LOW"}};
  for (const Case& c : cases) {
    engine::World w;
    // Replaces the real memory size, so the result does not depend on the machine running the
    // test.
    engine::SystemInfo::SetSystemMemorySizeOverride(c.mb);
    auto& s = w.CreateGameObject("Splash").AddComponent<game::SplashScreen>();
    // Called directly without stepping the world, since the splash does not set the quality in its
    // own run, as the next test checks.
    s.SetQualitySettings();
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), c.level) << c.mb;
    EXPECT_TRUE(w.log().contains(std::string("DEVICE INFO: ") + c.text)) << c.mb;
  }
}

TEST(SplashScreen, ReportsTheDeviceOnceAndHandsOverToTheMenuAtSevenSeconds) {
  engine::World w;
  w.RegisterScene(0, "Splash", [](engine::World&) {});
  // The menu must be registered under this name, or the request at 7 s would have no scene to
  // load.
  w.RegisterScene(1, "MainMenu", [](engine::World&) {});
  engine::SystemInfo::SetSystemMemorySizeOverride(2048);
  // Declared outside the block so that both objects can still be checked after the build scope has
  // ended.
  engine::GameObject* loading = nullptr;
  engine::GameObject* img = nullptr;
  {
    engine::World::BuildScope scope(w);
    auto& s = w.CreateGameObject("Splash").AddComponent<game::SplashScreen>();
    img = &w.CreateGameObject("Img");
    s._SplashImg = &img->AddComponent<engine::ui::Image>();
    loading = &w.CreateGameObject("Loading");
    loading->SetActive(false);
    s._LoadingScreen = loading;
  }
  w.Step();
  const char* labels[] = {"deviceModel: ", "deviceName: ", "deviceType: ", "graphicsDeviceID: ", "graphicsDeviceName: ",
                          "graphicsDeviceType: ", "graphicsDeviceVendor: ", "graphicsDeviceVersion: ",
                          "graphicsMemorySize: ", "maxTextureSize: ", "operatingSystem: ", "processorCount: ",
                          "processorFrequency: ", "processorType: ", "systemMemorySize: "};
  // The position is not reset between labels, so each label has to appear at or after the line of
  // the one before it. Other log lines in between are skipped.
  std::size_t at = 0;
  const auto& lines = w.log().lines();
  for (const char* label : labels) {
    // The search below is anchored at position 0, so the line has to begin with this text and not
    // just contain it.
    std::string want = std::string("DEVICE INFO: ") + label;
    while (at < lines.size() && lines[at].text.rfind(want, 0) != 0) ++at;
    // A missing label leaves the position at the end of the log, so the later labels fail too; the
    // first one reported is the one to look at.
    EXPECT_LT(at, lines.size()) << label << " missing or out of order";
  }
  EXPECT_TRUE(w.log().contains("DEVICE INFO: systemMemorySize: 2048"));
  // 2048 MB would have given the MEDIUM line, so its absence shows that the splash leaves the
  // quality level alone.
  EXPECT_FALSE(w.log().contains("QUALITY SETTING"));

  // The waits add up from the first step: 1.9 s and 2.1 s enclose the loading screen at 2 s, then
  // 6.9 s and 7.1 s enclose the menu at 7 s.
  w.StepSeconds(1.9);
  EXPECT_FALSE(loading->activeSelf());
  w.StepSeconds(0.2);
  EXPECT_TRUE(loading->activeSelf());
  EXPECT_FALSE(img->activeSelf());
  w.StepSeconds(4.8);
  // The splash objects were built by hand and not through a scene load, so the count is still 0
  // until the menu is requested.
  EXPECT_EQ(w.sceneLoadCount(), 0);
  w.StepSeconds(0.2);
  EXPECT_EQ(w.activeSceneName(), "MainMenu");
}

TEST(Loading, PicksOnceAndSkipsEmptyLists) {
  engine::World w;
  // Creates the object inactive and fills its fields before it is first enabled, because the pick
  // needs the lists and targets in place. The text starts as a marker that shows whether a tip was
  // written.
  auto make = [&](std::vector<engine::ui::Sprite> bgs, std::vector<std::string> tips) {
    engine::World::BuildScope scope(w);
    auto& go = w.CreateGameObject("Loading");
    go.SetActive(false);
    auto& l = go.AddComponent<game::Loading>();
    l.loadingImageComponent = &w.CreateGameObject("Bg").AddComponent<engine::ui::Image>();
    l.TextforTips = &w.CreateGameObject("Tip").AddComponent<engine::ui::Text>();
    l.TextforTips->text = "unchanged";
    l.loadingBackGrounds = std::move(bgs);
    l.AllTips = std::move(tips);
    return &l;
  };
  EXPECT_EQ(game::Loading::DefaultTips().size(), 4u);
  // With a single entry in each list the random pick has just one possible result.
  auto* one = make({{"bg", "", engine::Color::white()}}, {"the tip"});
  one->gameObject().SetActive(true);
  w.Step();
  EXPECT_EQ(one->loadingImageComponent->sprite.name, "bg");
  EXPECT_EQ(one->TextforTips->text, "the tip");
  // Overwrites the tip, since picking again from a list of one would otherwise look the same as
  // not picking.
  one->TextforTips->text = "x";
  one->gameObject().SetActive(false);
  one->gameObject().SetActive(true);
  w.Step();
  EXPECT_EQ(one->TextforTips->text, "x");  // shown again: no new pick

  // With nothing to choose from, both targets keep what they had. An empty AllTips is not replaced
  // by the four default tips at this point either.
  auto* none = make({}, {});
  none->gameObject().SetActive(true);
  w.Step();
  EXPECT_EQ(none->TextforTips->text, "unchanged");
  EXPECT_TRUE(none->loadingImageComponent->sprite.empty());
}

}  // namespace
