// The ads network's answers in a recorded session: a rewarded video closed early or watched to
// the end, on a network that kept it open for a while (as a window's ad with its countdown does),
// replays to the same reward or none at the same frames, even on a network scripted the other
// way: the replay hands the game the recorded events and answers, not the network's.
#include <gtest/gtest.h>

#include <unistd.h>

#include <sstream>

#include "platform/engine/SessionFile.h"
#include "platform/engine/SessionRecorder.h"
#include "platform/engine/SessionReplayer.h"
#include "platform/engine/World.h"
#include "platform/sdk/SessionAdNetwork.h"
#include "platform/sdk/SessionAnswers.h"
#include "platform/sdk/SimulatedAdNetwork.h"

namespace {

using Outcome = sdk::SimulatedAdNetwork::RewardedOutcome;

// The game's side: starts the SDK, asks for a video at frame 30 and again at frame 300, and
// notes what it hears, by frame.
class Game final : public engine::WorldSystem {
 public:
  Game(engine::World& w, sdk::AdsMediation& ads) : w_(w), ads_(ads) {
    ads.events().rewardedRewarded.subscribe([this](const sdk::AdsMediation::Placement& p) {
      heard.push_back(frame() + " rewarded " + std::to_string(p.rewardAmount));
    });
    ads.events().rewardedClosed.subscribe([this] { heard.push_back(frame() + " closed"); });
  }
  void lateFrame() override {
    const long long f = w_.time().frameCount;
    if (f == 1) heard.push_back(ads_.init("key") ? "started" : "not started");
    if ((f == 30 || f == 300) && ads_.isRewardedAvailable()) {
      heard.push_back(frame() + " shows");
      ads_.showRewarded("MainMenuRewarded");
    }
  }
  std::vector<std::string> heard;

 private:
  std::string frame() const { return "frame " + std::to_string(w_.time().frameCount); }
  engine::World& w_;
  sdk::AdsMediation& ads_;
};

class Tick final : public engine::WorldSystem {
 public:
  Tick(engine::World& w, sdk::SessionAdNetwork& net) : w_(w), net_(net) {}
  void lateFrame() override { net_.tick(w_.time().unscaledDeltaTime); }

 private:
  engine::World& w_;
  sdk::SessionAdNetwork& net_;
};

struct Rig {
  engine::World w;
  std::shared_ptr<sdk::SimulatedAdNetwork> sim = std::make_shared<sdk::SimulatedAdNetwork>(w.log());
  std::shared_ptr<sdk::SessionAdNetwork> net;
  Game* game = nullptr;
  // The first video's outcome and how long the network keeps a video open (real seconds).
  Rig(Outcome first, double open) {
    sim->setNextRewardedOutcome(first);
    sim->setAdDuration(open);
    sim->setReward("Coins", 100);
    net = std::make_shared<sdk::SessionAdNetwork>(w, sim, [s = sim.get()](double t) { s->tick(t); });
    game = &w.addSystem<Game>(w, *net);
    w.addSystem<Tick>(w, *net);
  }
};

TEST(SessionAdNetwork, ARewardedVideoReplaysToTheSameRewardOrNoneAtTheSameFrames) {
  struct Case {
    Outcome recorded;
    double open;
    Outcome replayNetwork;
    const char* firstVideo;  // what the game heard of the first video, and when
    const char* secondClosed;  // the second one is watched to the end
  } cases[] = {
      {Outcome::ClosedEarly, 2.0, Outcome::Completed, "frame 149 closed", "frame 419 closed"},
      {Outcome::Completed, 1.5, Outcome::ClosedEarly, "frame 119 rewarded 100", "frame 389 closed"},
  };
  const std::string path = ::testing::TempDir() + "/ads_" + std::to_string(::getpid()) + ".rec";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstVideo);
    std::vector<std::string> recorded;
    {
      Rig rec(c.recorded, c.open);
      std::string error;
      auto r = engine::SessionRecorder::start(rec.w, path, {"b", "d", "window", 1}, nullptr, error);
      ASSERT_TRUE(r) << error;
      for (int i = 0; i < 420; ++i) rec.w.Step();
      r->finish();
      recorded = rec.game->heard;
    }
    ASSERT_GE(recorded.size(), 4u);
    EXPECT_EQ(recorded[0], "started");
    EXPECT_EQ(recorded[1], "frame 30 shows");
    EXPECT_EQ(recorded[2], c.firstVideo);
    EXPECT_EQ(recorded.back(), c.secondClosed);

    // The same world on a network scripted the other way and showing videos for no time at all
    // hears something else when it plays live...
    Rig live(c.replayNetwork, 0);
    for (int i = 0; i < 420; ++i) live.w.Step();
    EXPECT_NE(live.game->heard, recorded);

    // ...and what was recorded when it replays.
    std::string error;
    auto session = engine::SessionFile::read(path, error, &sdk::SessionAnswers::check);
    ASSERT_TRUE(session) << error;
    Rig replay(c.replayNetwork, 0);
    std::ostringstream out;
    engine::SessionReplayer replayer(replay.w, std::move(*session), nullptr, out);
    replayer.prepare();
    while (replayer.frameDue()) replay.w.Step();
    replayer.finish();
    EXPECT_FALSE(replayer.diverged()) << replayer.divergence();
    EXPECT_EQ(replay.game->heard, recorded);
  }
  std::remove(path.c_str());
}

}  // namespace
