// Routines (coroutines) and delayed calls: when they resume, when they stop.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Time.h"
#include "platform/engine/World.h"

using namespace engine;

namespace {

// An empty component, there only to give the tests something to start routines and delayed calls
// on.
struct Host : Component {};

class RoutineTest : public ::testing::Test {
 protected:
  RoutineTest() : go(w.CreateGameObject("H")), host(go.AddComponent<Host>()) {}
  // Members are initialised in declaration order, whatever the constructor lists, so w has to stay
  // above go and host, which refer to objects created in it.
  World w;
  GameObject& go;
  Host& host;
};

// The callbacks are taken by value so that the coroutine frame holds its own copies. Callers pass
// temporary lambdas that are gone once StartCoroutine returns, so reference parameters would
// dangle by the time the wait ends.
Routine waitThen(std::function<void()> before, float seconds, std::function<void()> after) {
  before();
  co_await WaitForSeconds{seconds};
  after();
}

TEST_F(RoutineTest, RunsSynchronouslyToFirstSuspension) {
  int stage = 0;
  auto h = host.StartCoroutine(waitThen([&] { stage = 1; }, 0.5f, [&] { stage = 2; }));
  // No frame has been stepped yet, so stage 1 can only come from StartCoroutine itself running the
  // body up to its first co_await.
  EXPECT_EQ(stage, 1);
  EXPECT_EQ(h.status(), RoutineStatus::Running);
}

// Game-time waits resume after the time has passed in the routine pass, never the same frame.
TEST_F(RoutineTest, WaitForSecondsTable) {
  struct Case {
    float wait;
    double stepped;
    bool resumed;
  };
  // The two zero waits differ only in whether a frame passes: with none stepped the routine is
  // still suspended, and one frame of 1/60 s resumes it. So a wait of 0 still gives up control
  // once.
  for (Case c : {Case{0.2f, 0.05, false}, Case{0.2f, 0.2, true}, Case{0.0f, 0.0, false}, Case{0.0f, 1.0 / 60, true},
                 Case{1.0f, 0.95, false}, Case{1.0f, 1.0, true}}) {
    World local;
    auto& h = local.CreateGameObject("H").AddComponent<Host>();
    bool done = false;
    h.StartCoroutine(waitThen([] {}, c.wait, [&] { done = true; }));
    if (c.stepped > 0) local.StepSeconds(c.stepped);
    EXPECT_EQ(done, c.resumed) << "wait " << c.wait << " stepped " << c.stepped;
  }
}

TEST_F(RoutineTest, GameTimeWaitsFreezeWhilePausedButRealtimeWaitsDoNot) {
  bool scaled = false, real = false;
  host.StartCoroutine(waitThen([] {}, 1.0f, [&] { scaled = true; }));
  // A coroutine lambda's captures live in the lambda object and not in the coroutine frame. It
  // therefore needs a named local that outlives every resumption; a capturing lambda called as a
  // temporary would leave the body reading a dead object.
  auto realtime = [&]() -> Routine {
    co_await WaitForSecondsRealtime{1.0f};
    real = true;
  };
  host.StartCoroutine(realtime());
  Time::SetTimeScale(0);
  // 1.5 s of real time is past both 1 s waits, so the scaled one staying suspended shows that it
  // counts game time alone.
  w.StepRealtime(1.5);
  EXPECT_TRUE(real);
  EXPECT_FALSE(scaled);
  EXPECT_EQ(Time::deltaTime(), 0.0f);
  Time::SetTimeScale(1);
  w.StepSeconds(1.0);
  EXPECT_TRUE(scaled);
}

TEST_F(RoutineTest, NextFrameUntilAndFixedUpdate) {
  std::vector<std::string> log;
  auto r = [&]() -> Routine {
    log.push_back("start@" + std::to_string(Time::frameCount()));
    co_await NextFrame{};
    log.push_back("next@" + std::to_string(Time::frameCount()));
    co_await WaitUntil{[&] { return Time::frameCount() >= 5; }};
    log.push_back("until@" + std::to_string(Time::frameCount()));
    co_await WaitForFixedUpdate{};
    log.push_back(std::string("fixed:") + (w.time().inFixedStep ? "in-step" : "outside"));
  };
  // Brings the frame count to 1 before the routine starts, hence "start@1". The ten frames after
  // it cover the wait for frame 5 and leave enough time for a fixed step to follow.
  w.Step();
  host.StartCoroutine(r());
  w.StepFrames(10);
  EXPECT_EQ(log, (std::vector<std::string>{"start@1", "next@2", "until@5", "fixed:in-step"}));
}

TEST_F(RoutineTest, DeactivationStopsRoutinesButDisablingDoesNot) {
  int ticks = 0;
  auto counter = [&]() -> Routine {
    for (;;) {
      ++ticks;
      co_await NextFrame{};
    }
  };
  auto h = host.StartCoroutine(counter());
  w.StepFrames(3);
  // One tick comes from the synchronous start and one from each of the three frames; the two
  // frames spent disabled then bring it to 6.
  EXPECT_EQ(ticks, 4);
  host.SetEnabled(false);
  w.StepFrames(2);
  EXPECT_EQ(ticks, 6) << "a disabled component keeps its routines";
  go.SetActive(false);
  EXPECT_EQ(h.status(), RoutineStatus::Stopped);
  go.SetActive(true);
  w.StepFrames(2);
  EXPECT_EQ(ticks, 6) << "reactivation does not restart a stopped routine";
}

TEST_F(RoutineTest, StopIsIdempotentAndSeveralRunAtOnce) {
  int a = 0, b = 0;
  auto loop = [](int& n) -> Routine {
    for (;;) {
      ++n;
      co_await NextFrame{};
    }
  };
  auto ha = host.StartCoroutine(loop(a));
  auto hb = host.StartCoroutine(loop(b));
  w.StepFrames(2);
  host.StopCoroutine(ha);
  host.StopCoroutine(ha);
  w.StepFrames(2);
  // Both count 1 at the start and 2 over the first two frames. Only b goes on for two more, giving
  // 3 against 5.
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 5);
  host.StopAllCoroutines();
  EXPECT_EQ(hb.status(), RoutineStatus::Stopped);
  EXPECT_EQ(ha.status(), RoutineStatus::Stopped);
}

TEST_F(RoutineTest, RoutineCanStopItselfAndAwaitAnother) {
  bool afterStop = false, waited = false;
  // Declared before the lambda that captures it by reference. The routine's first NextFrame
  // matters: the body runs inside StartCoroutine up to that point, before the returned handle has
  // been assigned to self.
  RoutineHandle self;
  auto selfStopper = [&]() -> Routine {
    co_await NextFrame{};
    // Stopping from inside does not cut the body short here: it runs on to the next co_await and
    // is not resumed from there.
    self.stop();
    co_await NextFrame{};
    afterStop = true;
  };
  self = host.StartCoroutine(selfStopper());
  auto inner = host.StartCoroutine(waitThen([] {}, 0.5f, [] {}));
  auto outer = [&]() -> Routine {
    co_await inner;
    waited = true;
  };
  host.StartCoroutine(outer());
  // The inner wait lasts 0.5 s, so the outer routine is still held at 0.4 s and released by 0.7 s.
  w.StepSeconds(0.4);
  EXPECT_FALSE(waited);
  w.StepSeconds(0.3);
  EXPECT_TRUE(waited);
  EXPECT_FALSE(afterStop);
  EXPECT_EQ(self.status(), RoutineStatus::Stopped);
}

TEST_F(RoutineTest, DestroyingTheOwnerStopsItsRoutines) {
  bool resumed = false;
  auto h = host.StartCoroutine(waitThen([] {}, 0.1f, [&] { resumed = true; }));
  w.Destroy(&go);
  // A single default frame, about 0.017 s, carries out the deferred destruction well before the
  // 0.1 s wait is due.
  w.Step();
  w.StepSeconds(0.5);
  EXPECT_FALSE(resumed);
  EXPECT_EQ(h.status(), RoutineStatus::Stopped);
}

// Every way a routine ends goes through one stop: the frame (and what it holds) goes exactly once,
// the handle reads Stopped, a second stop is a no-op, and the routine leaves the table at the end
// of the frame.
TEST(RoutineStops, EveryPathEndsTheRoutineOnceAndEmptiesTheTable) {
  // Lives inside the coroutine frame, so its destructor counts how often that frame is destroyed:
  // 0 would mean a leak, 2 a double release.
  struct Guard {
    int* freed;
    ~Guard() { ++*freed; }
  };
  enum class How { HandleStop, StopCoroutine, StopAll, Deactivate, Destroy, DestroyImmediate, StopsItself };
  const std::pair<const char*, How> cases[] = {
      {"RoutineHandle::stop", How::HandleStop}, {"StopCoroutine", How::StopCoroutine},
      {"StopAllCoroutines", How::StopAll},      {"deactivating the owner", How::Deactivate},
      {"Destroy of the owner", How::Destroy},   {"DestroyImmediate of the owner", How::DestroyImmediate},
      {"stopping itself", How::StopsItself},
  };
  for (auto [name, how] : cases) {
    SCOPED_TRACE(name);
    World w;
    GameObject& go = w.CreateGameObject("H");
    Host& host = go.AddComponent<Host>();
    int freed = 0, ticks = 0;
    RoutineHandle h;
    auto loop = [](int* f, int* t, RoutineHandle* self, bool stopSelf) -> Routine {
      Guard g{f};
      for (;;) {
        ++*t;
        // The second tick is the earliest that can do this, since the first runs before
        // StartCoroutine has returned the handle that self points to.
        if (stopSelf && *t == 2) self->stop();
        co_await NextFrame{};
      }
    };
    h = host.StartCoroutine(loop(&freed, &ticks, &h, how == How::StopsItself));
    w.Step();
    ASSERT_EQ(ticks, 2);
    switch (how) {
      case How::HandleStop: h.stop(); break;
      case How::StopCoroutine: host.StopCoroutine(h); break;
      case How::StopAll: host.StopAllCoroutines(); break;
      case How::Deactivate: go.SetActive(false); break;
      case How::Destroy: w.Destroy(&go); break;
      case How::DestroyImmediate: w.DestroyImmediate(&go); break;
      case How::StopsItself: break;
    }
    w.Step();  // a deferred Destroy lets the routine run in this frame still
    EXPECT_EQ(h.status(), RoutineStatus::Stopped);
    EXPECT_EQ(freed, 1);
    EXPECT_EQ(w.routineCount(), 0u);
    const int stoppedAt = ticks;
    // Tick 1 is the start and tick 2 the first Step. Only the deferred Destroy allows a third, in
    // the frame that carries it out.
    EXPECT_EQ(stoppedAt, how == How::Destroy ? 3 : 2);
    h.stop();
    w.StepFrames(2);
    EXPECT_EQ(ticks, stoppedAt) << "resumed after it was stopped";
    EXPECT_EQ(freed, 1);
  }
}

// A handle kept past its world: the routine was stopped with the world, and stopping it again
// touches nothing of the world that is gone.
TEST(RoutineStops, HandleOutlivingItsWorldStaysStopped) {
  // Declared ahead of the world because the guard writes to it while the world is being torn down.
  int freed = 0;
  RoutineHandle kept;
  {
    World w;
    auto& host = w.CreateGameObject("H").AddComponent<Host>();
    // This lambda is a temporary, so it captures nothing and gets the counter as a parameter,
    // which is copied into the coroutine frame.
    kept = host.StartCoroutine([](int* f) -> Routine {
      struct Guard {
        int* freed;
        ~Guard() { ++*freed; }
      } g{f};
      for (;;) co_await NextFrame{};
    }(&freed));
    w.Step();
    EXPECT_TRUE(kept.running());
  }
  EXPECT_EQ(kept.status(), RoutineStatus::Stopped);
  EXPECT_EQ(freed, 1);
  kept.stop();
  EXPECT_EQ(freed, 1);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefusedWithAnError) {
  go.SetActive(false);
  auto h = host.StartCoroutine(waitThen([] {}, 0.1f, [] {}));
  // A refused start still returns a handle that can be queried; it simply is not running.
  EXPECT_FALSE(h.running());
  EXPECT_TRUE(w.log().contains("Coroutine couldn't be started because the game object 'H' is inactive!"));
}

TEST_F(RoutineTest, InvokeFiresInGameTime) {
  struct Case {
    double stepped;
    int calls;
  };
  // The 2.0 s case runs ten times the delay and still expects one call, as Invoke does not repeat.
  for (Case c : {Case{0.05, 0}, Case{0.17, 0}, Case{0.2, 1}, Case{2.0, 1}}) {
    World local;
    auto& h = local.CreateGameObject("H").AddComponent<Host>();
    int calls = 0;
    h.Invoke("Tick", 0.2f, [&] { ++calls; });
    local.StepSeconds(c.stepped);
    EXPECT_EQ(calls, c.calls) << "after " << c.stepped;
  }
}

TEST_F(RoutineTest, InvokeIsCancelledByNameOrDestructionNotDeactivation) {
  int a = 0, b = 0, c = 0;
  host.Invoke("A", 0.1f, [&] { ++a; });
  host.Invoke("B", 0.1f, [&] { ++b; });
  EXPECT_TRUE(host.IsInvoking("A"));
  host.CancelInvoke("A");
  EXPECT_FALSE(host.IsInvoking("A"));
  go.SetActive(false);
  w.StepSeconds(0.2);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1) << "deactivation does not cancel delayed calls";
  go.SetActive(true);
  host.Invoke("C", 0.1f, [&] { ++c; });
  w.Destroy(&go);
  // The call is due after 0.1 s, well within this step, so only the owner's destruction can keep c
  // at 0.
  w.StepSeconds(0.3);
  EXPECT_EQ(c, 0);
}

TEST_F(RoutineTest, InvokeRepeatingAndPausedClock) {
  int n = 0;
  host.InvokeRepeating("R", 0.1f, 0.1f, [&] { ++n; });
  // Calls fall due at 0.1, 0.2 and 0.3 s. Ending halfway to the fourth keeps frame rounding from
  // changing the count.
  w.StepSeconds(0.35);
  EXPECT_EQ(n, 3);
  Time::SetTimeScale(0);
  w.StepRealtime(1.0);
  EXPECT_EQ(n, 3);
}

// A repeating call keeps its own schedule (due times 1, 2, 3, ... s) when frames do not land on
// them: each fires at the first frame at or past its due time, never drifting by the overshoot.
TEST_F(RoutineTest, ARepeatingCallKeepsItsScheduleBetweenFrames) {
  std::vector<double> at;
  host.InvokeRepeating("R", 1.0f, 1.0f, [&] { at.push_back(Time::time()); });
  const double start = Time::time();
  for (int frame = 0; frame < 34; ++frame) w.Step(0.3f);  // ten seconds and a frame
  ASSERT_EQ(at.size(), 10u);
  for (std::size_t k = 0; k < at.size(); ++k) {
    const double due = double(k + 1);
    // The frame after the due time: 0.3 s steps land 1.2, 2.1, 3.0, 4.2, ...
    const double frameAt = std::ceil(due / 0.3 - 1e-4) * 0.3;
    // A schedule that drifted would put the second call at 2.4 s, one second after the first at
    // 1.2 s and rounded up to a frame, instead of 2.1 s. The 1e-4 taken off before rounding up
    // keeps a due time that lands on a frame, such as 3 s on the tenth, from slipping to the next.
    EXPECT_NEAR(at[k] - start, frameAt, 1e-3) << "call " << k + 1;
  }
}

TEST(TimeTest, FixedStepsFollowScaledTime) {
  World w;
  struct Fixed : Component {
    int steps = 0;
    float seenDelta = 0;
    void FixedUpdate() override {
      ++steps;
      // Read inside the fixed step, where the delta is the fixed 0.02 s and not the frame's 1/60
      // s.
      seenDelta = Time::deltaTime();
    }
  };
  auto& f = w.CreateGameObject("F").AddComponent<Fixed>();
  w.Step();  // Start
  int before = f.steps;
  w.StepSeconds(1.0);
  // One second holds 1 / 0.02 = 50 fixed steps; the tolerance of one allows for time carried over
  // between frames.
  EXPECT_NEAR(f.steps - before, 50, 1);
  EXPECT_FLOAT_EQ(f.seenDelta, 0.02f);
  Time::SetTimeScale(0);
  int paused = f.steps;
  w.StepFrames(30);
  EXPECT_EQ(f.steps, paused);
  EXPECT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0f / 60, 1e-6);
  Time::SetTimeScale(2);
  w.Step();
  EXPECT_NEAR(Time::deltaTime(), 2.0f / 60, 1e-6);
}

TEST(TimeTest, ClockCountsFramesAndTime) {
  World w;
  w.StepFrames(60);
  EXPECT_EQ(Time::frameCount(), 60);
  EXPECT_NEAR(Time::time(), 1.0, 1e-4);
  // Real time here also advances by the stepped frames, so 60 of them read as one second however
  // fast the test itself runs.
  EXPECT_NEAR(Time::realtimeSinceStartup(), 1.0, 1e-4);
}

}  // namespace
