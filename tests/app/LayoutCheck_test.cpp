// The layout check over every screen state (tests/screens/*.scn, and the crawler's list in
// docs/screens/states.txt when there is one) at the four screen sizes, without and with the ad
// banner at the top (as the window's player meets it): nothing to report.
#include "driver/LayoutCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/GameApp.h"
#include "driver/DriverCommands.h"
#include "driver/ScenarioDriver.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/engine/World.h"
#include "platform/sdk/SimulatedAdNetwork.h"
#include "platform/sdk/SimulatedAdPage.h"
#include "services/SimulatedAdNetworkTicker.h"

namespace {

namespace fs = std::filesystem;

struct Screen {
  const char* name;
  int width, height;
  engine::ui::SafeInsets insets;
};
// 16:9, a 19.5:9 phone with a notch on each side, a small one, and a 4:3 tablet.
const Screen kScreens[] = {{"1280x720", 1280, 720, {}},
                           {"2340x1080", 2340, 1080, {88, 88, 0, 0}},
                           {"1170x540", 1170, 540, {}},
                           {"1024x768", 1024, 768, {}}};

struct State {
  std::string name, script;
};

// The crawler's line: scene, active panels, the taps from the splash (" > " between them).
std::string scriptFromCrawl(const std::string& line) {
  std::istringstream in(line);
  std::string scene, panels, taps;
  std::getline(in, scene, '\t');
  std::getline(in, panels, '\t');
  std::getline(in, taps);
  // Replayed as the crawler found it: each tap followed by the crawler's settle.
  std::string s = "seed 1\nstore memory\nload #0\nsettle\n";
  for (std::size_t at = 0; at < taps.size();) {
    std::size_t next = taps.find(" > ", at);
    std::string tap = taps.substr(at, next == std::string::npos ? std::string::npos : next - at);
    if (!tap.empty()) s += "click " + tap + "\nsettle\n";
    if (next == std::string::npos) break;
    at = next + 3;
  }
  return s + "wait scene " + scene + " 10\nframes 30\n";
}

std::vector<State> states() {
  std::vector<State> out;
  const fs::path dir = fs::path(FPS_SOURCE_DIR) / "tests" / "screens";
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".scn") {
      std::ifstream in(e.path());
      std::stringstream b;
      b << in.rdbuf();
      out.push_back({e.path().stem().string(), b.str()});
    }
  std::ifstream crawl(fs::path(FPS_SOURCE_DIR) / "docs" / "screens" / "states.txt");
  int n = 0;
  for (std::string line; std::getline(crawl, line);)
    if (!line.empty() && line[0] != '#') out.push_back({"crawl" + std::to_string(++n), scriptFromCrawl(line)});
  std::sort(out.begin(), out.end(), [](const State& a, const State& b) { return a.name < b.name; });
  return out;
}

TEST(LayoutCheck, EveryScreenStateAtEverySizeHasNothingToReport) {
  std::string error;
  auto check = driver::LayoutCheck::open(error);
  if (!check) GTEST_SKIP() << "no font to measure with: " << error;
  const auto all = states();
  ASSERT_GE(all.size(), 20u) << "the screens of tests/screens";
  std::string report;
  for (const State& s : all) {
    driver::CommandLineOptions o;
    o.store = "memory";
    app::GameApp app(o);
    engine::World& w = app.world();
    backend::HeadlessBackend headless(w);
    std::ostringstream log;
    driver::ScenarioDriver d(w, log);
    driver::registerDriverCommands(d);
    ASSERT_EQ(d.runText(s.script, s.name + ".scn"), 0) << log.str();
    auto judge = [&](const std::string& how) {
      for (const Screen& sc : kScreens) {
        w.app().screenWidth = sc.width;
        w.app().screenHeight = sc.height;
        w.app().safeInsets = sc.insets;
        for (const auto& p : check->problems(w)) report += "\n  " + s.name + " at " + sc.name + how + ": " + p;
      }
    };
    judge("");
    // The same state with the banner up, drawn by the ads' own page as in the window: any screen
    // may have it over it (the menu and the mission show it; the check asks it of every one).
    sdk::SimulatedAdNetwork* ads = game::SimulatedAdNetworkTicker::networkOf(w);
    ASSERT_NE(ads, nullptr);
    ads->setPresentation(sdk::SimulatedAdNetwork::Presentation::Player);
    if (!ads->bannerLoaded()) ads->loadBanner(sdk::AdsMediation::BannerPosition::Top);
    ads->showBanner();
    for (int i = 0; i < 10 && !(ads->bannerVisible() && w.app().overlayInsets.top > 0); ++i) w.Step();
    ASSERT_TRUE(ads->bannerVisible()) << s.name;
    ASSERT_EQ(w.app().overlayInsets.top, sdk::SimulatedAdPage::kBannerSize.y) << s.name << ": the banner keeps its strip";
    judge(" with the banner");
  }
  EXPECT_TRUE(report.empty()) << report;
}

}  // namespace
