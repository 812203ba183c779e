// The crawler on a budget: what it reaches from the splash by taps only, the same every run.
#include "driver/Crawler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using driver::Crawler;

// States crawled per run: the sanitizer build (ten times slower) checks memory on fewer, the
// release build the breadth; `fpsgame --crawl` walks them all.
#ifdef __SANITIZE_ADDRESS__
constexpr int kStates = 10;
#else
constexpr int kStates = 24;
#endif

bool reached(const Crawler::Report& r, const std::string& scene, const std::string& panel) {
  return std::any_of(r.states.begin(), r.states.end(), [&](const Crawler::State& s) {
    return s.scene == scene && (panel.empty() || std::find(s.panels.begin(), s.panels.end(), panel) != s.panels.end());
  });
}

TEST(Crawler, ReachesTheMenusScreensFromTheSplashTheSameWayEveryRun) {
  Crawler::Options o;
  o.maxStates = kStates;
  const Crawler::Report a = Crawler::run(o);
  const Crawler::Report b = Crawler::run(o);
  ASSERT_FALSE(a.states.empty());
  // The first state is the menu as a new player finds it, with the privacy notice over it.
  EXPECT_EQ(a.states[0].scene, "MainMenu");
  EXPECT_TRUE(a.states[0].path.empty());
  EXPECT_TRUE(a.budgetReached);
  EXPECT_GT(a.buttonsTapped, kStates);
  // Breadth first: every state's path is at most one tap longer than the one before it.
  for (std::size_t i = 1; i < a.states.size(); ++i) EXPECT_LE(a.states[i - 1].path.size(), a.states[i].path.size());
  EXPECT_TRUE(reached(a, "MainMenu", "Canvas/MainMenuPanel"));
  ASSERT_EQ(a.states.size(), b.states.size());
  for (std::size_t i = 0; i < a.states.size(); ++i) EXPECT_EQ(Crawler::stateLine(a.states[i]), Crawler::stateLine(b.states[i]));
  EXPECT_EQ(a.deadButtons, b.deadButtons);
}

// Every button tapped changes something a player sees or keeps, every state leads home, and the
// log stays clean, from a new player's store and from one with everything bought (on a budget;
// `fpsgame --crawl` walks everything).
TEST(Crawler, FindsNoDeadButtonNoTrapAndNoErrorFromEitherStore) {
  for (Crawler::Store store : {Crawler::Store::Fresh, Crawler::Store::Unlocked}) {
    Crawler::Options o;
    o.store = store;
    o.maxStates = kStates;
    const Crawler::Report r = Crawler::run(o);
    const char* name = store == Crawler::Store::Fresh ? "fresh" : "unlocked";
    EXPECT_GT(r.buttonsTapped, 3 * kStates) << name;
    for (const auto& d : r.deadButtons) ADD_FAILURE() << name << " store, dead button: " << d;
    for (const auto& t : r.traps) ADD_FAILURE() << name << " store, trap: " << t;
    for (const auto& e : r.errors) ADD_FAILURE() << name << " store, error: " << e;
  }
}

TEST(Crawler, AStateLineIsSceneTabPanelsTabPath) {
  Crawler::State s;
  s.scene = "MainMenu";
  s.panels = {"Canvas/A", "Canvas/B"};
  s.path = {"Canvas/X/Btn", "Canvas/Y/Btn"};
  EXPECT_EQ(Crawler::stateLine(s), "MainMenu\tCanvas/A,Canvas/B\tCanvas/X/Btn > Canvas/Y/Btn");
}

}  // namespace
