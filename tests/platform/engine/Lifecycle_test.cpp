// The component lifecycle and the frame order, as game code relies on them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Time.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"

using namespace engine;

namespace {

// Where probes write. It is null outside a test, and Probe::note then records nothing. The fixture
// clears it in TearDown, before its members are destroyed; trace goes before w, so a late callback
// must not reach it.
std::vector<std::string>* g_trace = nullptr;

// Records every callback as "name:Callback@frame".
class Probe : public Component {
 public:
  std::string label = "p";
  void note(const char* what) {
    // The frame number comes from the engine's clock at the moment of the call, so "a:Start@2"
    // means Start ran during frame 2, or after it and before frame 3.
    if (g_trace) g_trace->push_back(label + ":" + what + "@" + std::to_string(Time::frameCount()));
  }
  void Awake() override { note("Awake"); }
  void OnEnable() override { note("OnEnable"); }
  void Start() override { note("Start"); }
  void Update() override { note("Update"); }
  void LateUpdate() override { note("LateUpdate"); }
  void OnDisable() override { note("OnDisable"); }
  void OnDestroy() override { note("OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_trace = &trace; }
  void TearDown() override { g_trace = nullptr; }
  // Adds a probe whose label is in place before it wakes: the scope closes on return, and only
  // then do Awake and OnEnable run and note the label.
  Probe& probe(GameObject& g, std::string label) {
    World::BuildScope scope(w);
    auto& p = g.AddComponent<Probe>();
    p.label = std::move(label);
    return p;
  }
  // Hands over what was recorded since the last call and leaves the list empty, so each
  // expectation covers only the steps just before it. g_trace stays valid because only the
  // contents move, not the vector.
  std::vector<std::string> take() { return std::exchange(trace, {}); }
  World w;
  std::vector<std::string> trace;
};

using Trace = std::vector<std::string>;

TEST_F(LifecycleTest, CallbacksRunInOrderAcrossFrames) {
  w.Step();  // frame 1: nothing yet
  GameObject& g = w.CreateGameObject("A");
  probe(g, "a");
  EXPECT_EQ(take(), (Trace{"a:Awake@1", "a:OnEnable@1"}));  // wakes when the scope closes
  w.Step();
  EXPECT_EQ(take(), (Trace{"a:Start@2", "a:Update@2", "a:LateUpdate@2"}));
  // Deactivation calls OnDisable at once, between frames, so the trace shows it without another
  // Step.
  g.SetActive(false);
  EXPECT_EQ(take(), (Trace{"a:OnDisable@2"}));
  w.Step();
  EXPECT_TRUE(take().empty());
  g.SetActive(true);
  EXPECT_EQ(take(), (Trace{"a:OnEnable@3"}));  // Awake and Start only once
  w.Step();
  EXPECT_EQ(take(), (Trace{"a:Update@4", "a:LateUpdate@4"}));
  w.Destroy(&g);
  EXPECT_TRUE(take().empty());  // deferred to the end of the frame
  // An object marked for destruction still gets its Update and LateUpdate in this frame; OnDisable
  // and OnDestroy follow them.
  w.Step();
  EXPECT_EQ(take(), (Trace{"a:Update@5", "a:LateUpdate@5", "a:OnDisable@5", "a:OnDestroy@5"}));
}

class Spawner : public Component {
 public:
  bool spawned = false;
  void Update() override {
    if (spawned) return;
    spawned = true;
    auto& g = world().CreateGameObject("child");
    // The label is assigned after AddComponent has already run Awake and OnEnable, which is why
    // those two are traced under the default "p" and everything later under "c".
    g.AddComponent<Probe>().label = "c";  // added outside a scope: wakes at once
  }
};

TEST_F(LifecycleTest, ComponentCreatedMidFrameStartsNextFrame) {
  w.CreateGameObject("S").AddComponent<Spawner>();
  w.Step();  // Spawner starts and spawns during Update of frame 1
  EXPECT_EQ(take(), (Trace{"p:Awake@1", "p:OnEnable@1"}));
  w.Step();
  EXPECT_EQ(take(), (Trace{"c:Start@2", "c:Update@2", "c:LateUpdate@2"}));
}

TEST_F(LifecycleTest, ObjectCreatedInactiveWakesOnActivation) {
  GameObject& g = w.CreateGameObject("A");
  g.SetActive(false);
  probe(g, "a");
  // These frames pass without a callback, and they move the counter to 2, the frame number that
  // Awake and OnEnable carry below.
  w.StepFrames(2);
  EXPECT_TRUE(take().empty());
  g.SetActive(true);
  EXPECT_EQ(take(), (Trace{"a:Awake@2", "a:OnEnable@2"}));
  w.Step();
  EXPECT_EQ(take(), (Trace{"a:Start@3", "a:Update@3", "a:LateUpdate@3"}));
}

TEST_F(LifecycleTest, ChildOfInactiveParentWakesWhenParentActivates) {
  GameObject& parent = w.CreateGameObject("P");
  parent.SetActive(false);
  GameObject& child = w.CreateGameObject("C", &parent.transform());
  probe(child, "c");
  // The child's own flag stays on; only the inactive parent keeps it from being active in the
  // hierarchy, so it needs no call of its own to wake.
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  w.Step();
  EXPECT_TRUE(take().empty());
  parent.SetActive(true);
  EXPECT_TRUE(child.activeInHierarchy());
  EXPECT_EQ(take(), (Trace{"c:Awake@1", "c:OnEnable@1"}));
}

TEST_F(LifecycleTest, DisabledComponentAwakesButStartsOnlyWhenEnabled) {
  GameObject& g = w.CreateGameObject("A");
  {
    World::BuildScope scope(w);
    auto& p = g.AddComponent<Probe>();
    p.label = "a";
    // Disabled before the scope closes, so the component wakes without OnEnable.
    p.SetEnabled(false);
  }
  EXPECT_EQ(take(), (Trace{"a:Awake@0"}));
  w.StepFrames(2);
  EXPECT_TRUE(take().empty());
  // Enabling calls OnEnable at once, but Start waits for the next frame, just before the first
  // Update.
  g.GetComponent<Probe>()->SetEnabled(true);
  EXPECT_EQ(take(), (Trace{"a:OnEnable@2"}));
  w.Step();
  EXPECT_EQ(take(), (Trace{"a:Start@3", "a:Update@3", "a:LateUpdate@3"}));
  g.GetComponent<Probe>()->SetEnabled(false);
  EXPECT_EQ(take(), (Trace{"a:OnDisable@3"}));
}

TEST_F(LifecycleTest, FieldsSetInsideBuildScopeAreSeenByAwake) {
  struct Reader : Component {
    // The two fields start out different, so -1 would show that Awake never ran and 0 that it ran
    // before the scope's assignment.
    int value = 0, seenAtAwake = -1;
    void Awake() override { seenAtAwake = value; }
  };
  GameObject* g;
  {
    World::BuildScope scope(w);
    g = &w.CreateGameObject("A");
    g->AddComponent<Reader>().value = 7;
  }
  EXPECT_EQ(g->GetComponent<Reader>()->seenAtAwake, 7);
}

class Killer : public Component {
 public:
  Ref<GameObject> victim;
  void Update() override {
    // The check matters in the second Step: the reference reads false once the object is
    // destroyed, so the call is not repeated.
    if (victim) world().DestroyImmediate(victim.get());
  }
};

TEST_F(LifecycleTest, UpdatePassSkipsWhatWasDestroyedMidPass) {
  // The killer is created before its victim, so its Update comes up first. Start has run for both
  // by then, hence v:Start@1 without v:Update@1.
  GameObject& k = w.CreateGameObject("K");
  GameObject& v = w.CreateGameObject("V");
  k.AddComponent<Killer>().victim = &v;
  probe(v, "v");
  w.Step();
  // v started this frame, but k's Update destroyed it before v's Update came up.
  EXPECT_EQ(take(), (Trace{"v:Awake@0", "v:OnEnable@0", "v:Start@1", "v:OnDisable@1", "v:OnDestroy@1"}));
  w.Step();
  EXPECT_TRUE(take().empty());
}

TEST_F(LifecycleTest, DestroyComponentOnlyLeavesObjectAlive) {
  GameObject& g = w.CreateGameObject("A");
  auto& p = probe(g, "a");
  w.Step();
  take();
  Ref<Probe> ref = &p;
  w.Destroy(&p);
  EXPECT_TRUE(ref);  // still there until the end of the frame
  w.Step();
  EXPECT_EQ(take(), (Trace{"a:Update@2", "a:LateUpdate@2", "a:OnDisable@2", "a:OnDestroy@2"}));
  EXPECT_FALSE(ref);
  EXPECT_EQ(g.GetComponent<Probe>(), nullptr);
  EXPECT_TRUE(g.alive());
}

TEST_F(LifecycleTest, ApplicationPauseAndQuitReachLiveComponents) {
  struct AppProbe : Component {
    std::vector<std::string> seen;
    void OnApplicationPause(bool p) override {
      seen.push_back(p ? "pause" : "resume");
      // Each callback writes a key of its own. Writing an unchanged value would leave nothing to
      // commit, and the commit counts below would not rise.
      world().prefs().SetInt(p ? "Paused" : "Resumed", 1);  // written inside the callback
    }
    void OnApplicationQuit() override {
      seen.push_back("quit");
      world().prefs().SetInt("Quit", 1);
    }
  };
  auto& a = w.CreateGameObject("A").AddComponent<AppProbe>();
  GameObject& off = w.CreateGameObject("Off");
  auto& b = off.AddComponent<AppProbe>();
  // Inactive from here on, so none of the three notifications may reach b.
  off.SetActive(false);
  // Each path commits what its callbacks wrote, with no frame in between.
  uint64_t commits = w.prefs().commitCount();
  w.Pause(true);
  EXPECT_FALSE(w.prefs().dirty());
  EXPECT_EQ(w.prefs().commitCount(), commits + 1);
  w.Pause(false);
  EXPECT_FALSE(w.prefs().dirty());
  w.requestQuit();
  EXPECT_FALSE(w.prefs().dirty());
  // Three commits in all: one each for pause, resume and quit.
  EXPECT_EQ(w.prefs().commitCount(), commits + 3);
  w.requestQuit();  // once only
  EXPECT_EQ(a.seen, (std::vector<std::string>{"pause", "resume", "quit"}));
  EXPECT_TRUE(b.seen.empty());
  EXPECT_TRUE(w.quitRequested());
  // None of these calls counts as a frame.
  EXPECT_EQ(w.time().frameCount, 0);
}

}  // namespace
