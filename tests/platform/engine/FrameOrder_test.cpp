// One frame runs its steps in the documented order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

using namespace engine;

namespace {

// Appends the name of each callback to a list shared with the Late system, so one vector shows
// their relative order. No callback checks out for null, so it must be set before the component
// first runs.
struct Recorder : Component {
  std::vector<std::string>* out = nullptr;
  bool armed = false;
  void Start() override { out->push_back("Start"); }
  void FixedUpdate() override { out->push_back("FixedUpdate"); }
  void Update() override {
    out->push_back("Update");
    // Only the first Update starts the routine and the delayed call, so each shows up once, in the
    // frame after.
    if (armed) return;
    armed = true;
    StartCoroutine(routine());
    // The delay of 0.01 s is shorter than the 0.02 s frame step, so one more frame is enough for
    // it to run out.
    Invoke("call", 0.01f, [this] { out->push_back("Invoke"); });  // due in the next frame
  }
  Routine routine() {
    co_await NextFrame{};
    out->push_back("Routine");
  }
  void OnAnimatorIK(int) override { out->push_back("IK"); }
  void LateUpdate() override { out->push_back("LateUpdate"); }
  void OnGUI() override { out->push_back("OnGUI"); }
};

struct Late : WorldSystem {
  std::vector<std::string>* out;
  explicit Late(std::vector<std::string>* o) : out(o) {}
  void fixedStep(float) override { out->push_back("physics"); }
  void lateFrame() override { out->push_back("lateFrame"); }
};

TEST(FrameOrderTest, StepsRunInTheDocumentedOrder) {
  World w;
  std::vector<std::string> order;
  w.addSystem<Late>(&order);
  w.time().frameStep = 0.02f;  // exactly one fixed step per frame
  GameObject& g = w.CreateGameObject("R");
  {
    // Holds back waking until ikPass and out are set.
    World::BuildScope scope(w);
    g.AddComponent<Animator>().ikPass = true;
    g.AddComponent<Recorder>().out = &order;
  }
  w.Step();  // frame 1: starts, arms the routine and the delayed call
  order.clear();
  w.Step();
  EXPECT_EQ(order, (std::vector<std::string>{"FixedUpdate", "physics", "Update", "Routine", "Invoke", "IK",
                                             "LateUpdate", "lateFrame", "OnGUI"}));
}

TEST(FrameOrderTest, DestroyAppliesAfterOnGuiAndStoreFlushesAtFrameEnd) {
  World w;
  struct Writer : Component {
    Ref<GameObject> victim;
    void Update() override {
      world().prefs().SetInt("k", Time::frameCount());
      world().Destroy(victim.get());
    }
    // Runs after Update has asked for the destroy, so a true value here shows that the object
    // outlives that call within the frame.
    void OnGUI() override { seenVictimInGui = bool(victim); }
    bool seenVictimInGui = false;
  };
  GameObject& v = w.CreateGameObject("V");
  auto& wr = w.CreateGameObject("W").AddComponent<Writer>();
  wr.victim = &v;
  auto commits = w.prefs().commitCount();
  w.Step();
  EXPECT_TRUE(wr.seenVictimInGui) << "the destroy waits for the end of the frame";
  EXPECT_FALSE(wr.victim);
  EXPECT_EQ(w.prefs().commitCount(), commits + 1) << "one commit for the frame's changes";
  // The victim is already gone in frame 2, but SetInt now stores 2 over 1, which is a changed
  // value, so this frame commits as well.
  w.Step();
  EXPECT_EQ(w.prefs().commitCount(), commits + 2);
}

}  // namespace
