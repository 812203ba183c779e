// The services' driver verbs that say what happened in order and what did not happen: analytics
// events in order, sounds, addresses and ads never shown. Each case sets up what the game did, then
// runs one line.
#include "driver/ServiceDriverCommands.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "driver/ScenarioDriver.h"
#include "platform/engine/Application.h"
#include "platform/engine/World.h"
#include "platform/engine/audio/AudioRecorder.h"
#include "platform/sdk/RecordingAnalytics.h"
#include "services/SimulatedAdNetworkTicker.h"
#include "platform/sdk/SimulatedAdNetwork.h"

namespace {

// A world with a fixed past: five events, one opened address, one sound and one piece of music.
// The driver is built from w and out, and members are constructed in declaration order, so those
// two must stay above it.
struct ServiceRig {
  engine::World w;
  std::ostringstream out;
  driver::ScenarioDriver driver{w, out};
  ServiceRig() {
    driver::registerServiceCommands(driver);
    // The cast succeeds only while the world's Analytics service is a RecordingAnalytics; the
    // calls below depend on that.
    auto* rec = dynamic_cast<sdk::RecordingAnalytics*>(w.service<sdk::Analytics>());
    rec->start("key", {});
    for (const char* e : {"Start", "Episode-1-level-1-play", "Pause", "Episode-1-level-1-complete", "Quit"}) rec->logEvent(e);
    // A static call, yet the address is found in this world's app().openedUrls, the list one row
    // clears to make the bare "expect no url" hold.
    engine::Application::OpenURL("market://details?id=com.studio.fpsgame");
    auto& audio = engine::AudioRecorder::of(w);
    // Click goes in as OneShot and Menu as Play. The rows rely on that difference: "expect no
    // sound" holds for Menu although it was played, while "expect no music" fails for it.
    audio.record({0, "SoundManager", "Click", engine::AudioRecorder::Kind::OneShot, 1, false, 1, false, 1});
    audio.record({0, "SoundManager", "Menu", engine::AudioRecorder::Kind::Play, 1, true, 1, false, 2});
  }
  // Dereferenced without a check, so the world must already have a simulated network when a row
  // asks for it.
  sdk::SimulatedAdNetwork& net() { return *game::SimulatedAdNetworkTicker::networkOf(w); }
  void showInterstitial(const std::string& placement) {
    net().init("app-key");
    net().setInterstitialReady(true);
    net().showInterstitial(placement);
    // Confirms that the ad was really shown, so a later "expect no interstitial" is judged against
    // a real showing. The function returns void because a fatal assertion requires it.
    ASSERT_EQ(net().interstitialsShown().size(), 1u);
  }
  int run(const std::string& line) {
    // Drops the output of an earlier run, so that a search in out sees only this line's messages.
    out.str("");
    // The result is 0 when the line holds, 1 when an expectation fails and 2 when the line is
    // malformed, as the tests below check. The script name given here is what error messages start
    // with.
    return driver.runText(line + "\n", "svc.scn");
  }
};

// The listed events must appear in the given order, with gaps allowed: Start, Pause, Quit holds
// although a level event lies between Start and Pause. Each name needs a later event than the one
// before, so Start, Start fails because Start was logged once. The failure names the last match,
// or no match when the first name is already absent.
TEST(ServiceDriverCommands, OrderAndAbsenceHoldOrFailWithWhatWasThere) {
  struct Case {
    const char* line;
    const char* found;  // "" when the line must hold
    // Rows that need nothing beyond the rig's own past leave this null, and the loop tests it
    // before calling.
    std::function<void(ServiceRig&)> before = nullptr;
  } cases[] = {
      // events in order: others may come between, the order matters, each must be there
      {"expect events \"Episode-1-level-1-play\", \"Episode-1-level-1-complete\"", ""},
      {"expect events Start, Pause, Quit", ""},
      {"expect events Start,Quit", ""},
      {"expect events Quit", ""},
      {"expect events Episode-1-level-1-complete, Episode-1-level-1-play",
       "no \"Episode-1-level-1-play\" after \"Episode-1-level-1-complete\"; events: Start, Episode-1-level-1-play"},
      {"expect events Start, Start", "no \"Start\" after \"Start\""},
      {"expect events Missing, Start", "no \"Missing\"; events: Start"},
      // sounds and music apart: the one-shot "Click" is a sound, the looping "Menu" music
      {"expect no sound \"Boom\"", ""},
      {"expect no sound \"Menu\"", ""},
      {"expect no sound \"Click\"", "played: Click"},
      {"expect no music \"Click\"", ""},
      {"expect no music \"Menu\"", "played: Menu"},
      // addresses
      {"expect no url \"https://example.com/\"", ""},
      {"expect no url \"market://details?id=com.studio.fpsgame\"", "opened: market://details?id=com.studio.fpsgame"},
      {"expect no url", "opened: market://details?id=com.studio.fpsgame"},
      {"expect no url", "", [](ServiceRig& r) { r.w.app().openedUrls.clear(); }},
      // ads shown
      {"ads expect no interstitial", ""},
      {"ads expect no rewarded", ""},
      {"ads expect no interstitial", "shown: GamePlayComplete",
       [](ServiceRig& r) {
         r.showInterstitial("GamePlayComplete");
       }},
      {"ads expect no interstitial GamePlayFailed", "",
       [](ServiceRig& r) {
         // The ad that was shown had another placement, so naming GamePlayFailed makes the line
         // hold; without a placement the same showing fails it.
         r.showInterstitial("GamePlayComplete");
       }},
      {"ads expect no interstitial GamePlayComplete", "shown: GamePlayComplete",
       [](ServiceRig& r) {
         r.showInterstitial("GamePlayComplete");
       }},
  };
  for (auto& c : cases) {
    // A new rig for each row, so that cleared addresses or a shown ad cannot carry over into the
    // next one.
    ServiceRig r;
    if (c.before) c.before(r);
    bool holds = std::string(c.found).empty();
    EXPECT_EQ(r.run(c.line), holds ? 0 : 1) << c.line << "\n" << r.out.str();
    // Only rows that must fail have a text to look for; for the others the exit code is the whole
    // check.
    if (!holds) {
      EXPECT_NE(r.out.str().find(c.found), std::string::npos) << c.line << "\n" << r.out.str();
    }
  }
}

// A malformed line must give 2, not the 1 of a failed expectation. The list rows cover a missing
// comma, a doubled one, and one at the start or end; quoting the names does not replace the comma
// between them.
TEST(ServiceDriverCommands, MalformedListsAndArgumentsRunNothing) {
  struct Case {
    const char* line;
    const char* message;
  } cases[] = {
      {"expect events", "expect events: wrong number of arguments (usage: expect events NAME, NAME, ...)"},
      {"expect events A B", "expect events: expected NAME, NAME, ... (names separated by commas)"},
      {"expect events A,, B", "expect events: expected NAME, NAME, ..."},
      {"expect events , A", "expect events: expected NAME, NAME, ..."},
      {"expect events A,", "expect events: expected NAME, NAME, ..."},
      {"expect events \"A\" \"B\"", "expect events: expected NAME, NAME, ..."},
      {"expect no sound", "expect no sound: wrong number of arguments"},
      {"expect no url a b", "expect no url: wrong number of arguments"},
      {"ads expect no interstitial a b", "ads expect no interstitial: wrong number of arguments"},
  };
  for (auto& c : cases) {
    ServiceRig r;
    EXPECT_EQ(r.run(c.line), 2) << c.line;
    EXPECT_NE(r.out.str().find(std::string("svc.scn:1: ") + c.message), std::string::npos) << c.line << "\n" << r.out.str();
  }
}

}  // namespace
