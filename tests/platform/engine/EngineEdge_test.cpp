// Edge cases of the engine core: the world changed from inside its own callbacks, reparenting,
// templates, scene loads, routines, delayed calls, events, references and two worlds at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Time.h"
#include "platform/engine/World.h"

using namespace engine;

namespace {

// Tests build a small object tree in a World, provoke a change from inside a callback, routine,
// delayed call or scene load, and check what the engine did next. Most of them compare logs:
// Tracer components append one line per callback to the vector that g_log points at, which the
// fixture sets to its own lines for the length of a test. The usual order is to build, step once,
// discard the log so far with take(), act, and compare what take() then returns. The event and
// world tests near the end use no fixture and watch plain globals or counters.
std::vector<std::string>* g_log = nullptr;

// Records "label:Callback" and then runs an optional hook, which may change the world.
class Tracer : public Component {
 public:
  std::string label = "t";
  // May be empty, so note() tests it first: calling an empty std::function throws.
  std::function<void(Tracer&, std::string_view)> hook;
  // Logs before it runs the hook, so the line of a callback precedes the lines its hook causes, as
  // in "c:Update" followed by "c:OnDisable". Nothing of the component is touched after the hook
  // returns, because the hook may have destroyed it.
  void note(std::string_view what) {
    if (g_log) g_log->push_back(label + ":" + std::string(what));
    if (hook) hook(*this, what);
  }
  void Awake() override { note("Awake"); }
  void OnEnable() override { note("OnEnable"); }
  void Start() override { note("Start"); }
  void Update() override { note("Update"); }
  void OnDisable() override { note("OnDisable"); }
  void OnDestroy() override { note("OnDestroy"); }
};

using Hook = std::function<void(Tracer&, std::string_view)>;
using Lines = std::vector<std::string>;

// The world w is declared after lines and is therefore destroyed first. TearDown has already
// cleared g_log by then, so callbacks run by the world's destruction log nothing.
class EngineEdge : public ::testing::Test {
 protected:
  void SetUp() override { g_log = &lines; }
  void TearDown() override { g_log = nullptr; }
  // Label and hook can only be set once AddComponent has returned, so the build scope has to hold
  // back Awake and OnEnable until then. The logs expected below depend on it: they start with
  // "c:Awake", not with the default "t:Awake", and hooks on Awake do fire.
  Tracer& tracer(GameObject& g, std::string label, Hook hook = {}) {
    World::BuildScope scope(w);
    auto& t = g.AddComponent<Tracer>();
    t.label = std::move(label);
    t.hook = std::move(hook);
    return t;
  }
  // Hands over the lines logged since the last call and leaves the log empty. A bare take()
  // discards setup noise, so that the next comparison covers a single act.
  Lines take() { return std::exchange(lines, {}); }
  static bool has(const Lines& l, const std::string& s) { return std::find(l.begin(), l.end(), s) != l.end(); }
  Lines lines;
  World w;
};

// ---------------------------------------------------------------------------------------------
// A callback on one component reshapes its object while the world walks that object's components.

struct NeighbourCase {
  const char* name;
  const char* on;          // the callback of "a" that acts
  bool activateToWake;     // built inactive, then activated (else: built active, then deactivated)
  bool destroySelf;        // the act: DestroyImmediate(a); otherwise reactivate the object
  const char* mustSee;     // a line "b" must log ("" for none)
  bool bTicks;             // whether "b" ends up receiving Update
};

// Each case puts "a" before "b" on one object and lets "a" act in the middle of the walk. In the
// first case SetActive(true) runs a:Awake, which destroys "a"; "b" must still get its own Awake
// and tick afterwards. In the third, "a" goes during its OnDisable, and "b" must still be disabled
// and stop ticking.
TEST_F(EngineEdge, ComponentChangedDuringWakeOrSleepLeavesItsNeighbourConsistent) {
  const NeighbourCase cases[] = {
      {"Awake destroys itself", "Awake", true, true, "b:Awake", true},
      {"OnEnable destroys itself", "OnEnable", true, true, "b:Awake", true},
      {"OnDisable destroys itself", "OnDisable", false, true, "b:OnDisable", false},
      {"OnDisable reactivates the object", "OnDisable", false, false, "", true},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    GameObject& g = w.CreateGameObject(tc.name);
    // Must come before the tracers are added: on an active object Awake would be spent during
    // setup and not in the SetActive call under test.
    if (tc.activateToWake) g.SetActive(false);
    bool fired = false;
    tracer(g, "a", [&fired, tc](Tracer& self, std::string_view what) {
      // The comparison is by text, as what is a string_view. The fired flag matters in the
      // reactivating case: "a" is disabled a second time by the closing DestroyImmediate(&g), and
      // without the flag it would reactivate an object that is being destroyed.
      if (fired || what != tc.on) return;
      fired = true;
      if (tc.destroySelf) self.world().DestroyImmediate(&self);
      else self.gameObject().SetActive(true);
    });
    Tracer& b = tracer(g, "b");
    w.Step();
    take();
    // Flips the state chosen at setup: true wakes the object that was built inactive, false puts
    // the active one to sleep.
    g.SetActive(tc.activateToWake);
    Lines seen = take();
    ASSERT_TRUE(fired);
    // An empty mustSee starts with the terminating zero and skips the check. When "a" reactivates
    // the object, the test leaves open whether "b" sees an OnDisable at all and checks only that
    // it ticks in the end.
    if (*tc.mustSee) {
      EXPECT_TRUE(has(seen, tc.mustSee)) << ::testing::PrintToString(seen);
    }
    // The flag is checked first and then confirmed by a real frame, so a component marked as
    // ticking but missing from the update walk would still be caught.
    EXPECT_EQ(b.ticking(), tc.bTicks);
    w.Step();
    EXPECT_EQ(has(take(), "b:Update"), tc.bTicks);
    w.DestroyImmediate(&g);
    take();
  }
}

// A child whose OnDisable/OnDestroy detaches it from a parent being destroyed.
TEST_F(EngineEdge, ChildLeavingItsDyingParentIsNotLeftAmongTheRoots) {
  for (const char* on : {"OnDisable", "OnDestroy"}) {
    SCOPED_TRACE(on);
    World local;
    GameObject& parent = local.CreateGameObject("P");
    GameObject& child = local.CreateGameObject("C", &parent.transform());
    // The hook is assigned directly, because tracer() opens its build scope on the fixture's world
    // and not on local. Callbacks that ran during AddComponent miss the hook, which does no harm
    // since only OnDisable and OnDestroy are wanted.
    child.AddComponent<Tracer>().hook = [on](Tracer& self, std::string_view what) {
      if (what == on) self.transform().SetParent(nullptr);
    };
    local.DestroyImmediate(&parent);
    // The child went with its parent; a root entry for it dangles once the frame frees it, so
    // the frame is stepped only when the roots are clean.
    EXPECT_EQ(local.roots().size(), 0u);
    // The count must drop to zero within DestroyImmediate itself, before any frame has been
    // stepped.
    EXPECT_EQ(local.objectCount(), 0u);
    if (!local.roots().empty()) continue;
    local.Step();
    EXPECT_EQ(local.Find("C"), nullptr);
  }
}

// The hook runs while the world is walking its Update calls and removes both the component being
// updated and the next one, "d". The expected log also fixes the teardown order: every component
// of the child is disabled before the first OnDestroy.
TEST_F(EngineEdge, DestroyingTheParentFromAChildsUpdateEndsTheWholeTreeCleanly) {
  GameObject& parent = w.CreateGameObject("P");
  GameObject& child = w.CreateGameObject("C", &parent.transform());
  tracer(child, "c", [&](Tracer& self, std::string_view what) {
    if (what == "Update") self.world().DestroyImmediate(&self.transform().parent()->gameObject());
  });
  tracer(child, "d");
  // Ref handles are taken because they read as null once their object is destroyed, whereas the
  // plain references must not be used after the step.
  Ref<GameObject> p = &parent, c = &child;
  w.Step();
  // d started this frame but never reached its Update: the tree was gone by then.
  EXPECT_EQ(take(), (Lines{"c:Awake", "c:OnEnable", "d:Awake", "d:OnEnable", "c:Start", "d:Start", "c:Update",
                           "c:OnDisable", "d:OnDisable", "c:OnDestroy", "d:OnDestroy"}));
  EXPECT_FALSE(p);
  EXPECT_FALSE(c);
  EXPECT_TRUE(w.roots().empty());
  // A second frame shows that no destroyed component is still registered for callbacks.
  w.Step();
  EXPECT_TRUE(take().empty());
}

// ---------------------------------------------------------------------------------------------
// Reparenting live objects under inactive parents and back.

Routine countFrames(int* frames) {
  // Never returns on its own, so the counter goes up on each resume until the engine stops the
  // routine. The int it points at has to outlive the routine.
  for (;;) {
    ++*frames;
    co_await NextFrame{};
  }
}

// Checks that moving an object under an inactive parent acts like deactivating it, and moving it
// back like activating it, for the child as well. The callbacks arrive within SetParent, parent
// first, as the log is read before any step.
TEST_F(EngineEdge, ReparentingUnderAnInactiveParentAndBackSleepsAndWakesTheSubtree) {
  GameObject& off = w.CreateGameObject("Off");
  off.SetActive(false);
  GameObject& mover = w.CreateGameObject("Mover");
  GameObject& kid = w.CreateGameObject("Kid", &mover.transform());
  Tracer& m = tracer(mover, "m");
  tracer(kid, "k");
  int frames = 0;
  w.Step();
  m.StartCoroutine(countFrames(&frames));
  take();

  mover.transform().SetParent(&off.transform());
  EXPECT_EQ(take(), (Lines{"m:OnDisable", "k:OnDisable"}));
  // The object's own flag is untouched by the move; only the state inherited from the parent chain
  // changes.
  EXPECT_TRUE(mover.activeSelf());
  EXPECT_FALSE(mover.activeInHierarchy());
  EXPECT_FALSE(kid.activeInHierarchy());
  // Read after the move, so the check does not depend on how far StartCoroutine had already run
  // the routine.
  const int framesWhenMoved = frames;
  w.StepFrames(3);
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(frames, framesWhenMoved);  // the routine stopped with the deactivation

  mover.transform().SetParent(nullptr);
  EXPECT_EQ(take(), (Lines{"m:OnEnable", "k:OnEnable"}));  // no second Awake
  w.Step();
  // There is no Start line here, because Start already ran in the first step and is not repeated
  // on waking.
  EXPECT_EQ(take(), (Lines{"m:Update", "k:Update"}));
  EXPECT_EQ(frames, framesWhenMoved);  // not restarted
  EXPECT_EQ(w.Find("Mover"), &mover);
}

// ---------------------------------------------------------------------------------------------
// Instantiate and templates.

struct Holder : Component {
  Ref<GameObject> child;
  Ref<Tracer> childTracer;
  // Exposes both references to the engine. The next test relies on this to find a copy's
  // references pointing into the copy instead of back at the template.
  void reflect(FieldVisitor& v) override {
    v.field("child", child);
    v.field("childTracer", childTracer);
  }
};

// Covers a reference to an object and one to a component on it, both aimed at an inactive child.
// After Instantiate each must lead to the copied child, which keeps its inactive state but is no
// longer a template.
TEST_F(EngineEdge, InstantiatedTreeKeepsInactiveChildrenAsleepAndRepointsReferencesIntoThem) {
  GameObject& tpl = w.CreateTemplate("Tpl");
  GameObject& hidden = w.CreateGameObject("Hidden", &tpl.transform());
  hidden.SetActive(false);
  Tracer& ht = tracer(hidden, "h");
  auto& holder = tpl.AddComponent<Holder>();
  holder.child = &hidden;
  holder.childTracer = &ht;
  w.Step();
  EXPECT_TRUE(take().empty());  // templates never wake

  GameObject& copy = w.Instantiate(tpl);
  auto* ch = copy.GetComponent<Holder>();
  ASSERT_NE(ch, nullptr);
  ASSERT_TRUE(ch->child);
  EXPECT_NE(ch->child.get(), &hidden);
  EXPECT_EQ(ch->child->transform().parent(), &copy.transform());
  EXPECT_EQ(ch->childTracer.get(), ch->child->GetComponent<Tracer>());
  EXPECT_FALSE(ch->child->activeSelf());
  EXPECT_FALSE(copy.isTemplate());
  EXPECT_FALSE(ch->child->isTemplate());
  w.Step();
  EXPECT_TRUE(take().empty());  // the inactive copy does not wake
  // This is the copied child's first activation, so Awake comes now, and both callbacks run before
  // SetActive returns.
  ch->child->SetActive(true);
  EXPECT_EQ(take(), (Lines{"h:Awake", "h:OnEnable"}));
  EXPECT_TRUE(holder.child);  // the template's own references are untouched
  EXPECT_EQ(holder.child.get(), &hidden);
}

TEST_F(EngineEdge, TemplatesAreNeverFoundNorWokenAndGoWithTheirScene) {
  Ref<GameObject> tplRef, copyRef;
  w.RegisterScene(0, "A", [&](World& world) {
    GameObject& t = world.CreateTemplate("Enemy");
    t.tag = "Enemy";
    world.CreateGameObject("Gun", &t.transform());
    tracer(t, "t");
    // Kept by handle because no search returns a template, as the checks below confirm.
    tplRef = &t;
  });
  w.RegisterScene(1, "B", [](World& world) { world.CreateGameObject("B"); });
  w.LoadScene("A");
  w.Step();
  ASSERT_TRUE(tplRef);
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(w.Find("Enemy"), nullptr);
  EXPECT_EQ(w.Find("Enemy/Gun"), nullptr);
  EXPECT_EQ(w.FindIncludingInactive("Enemy"), nullptr);
  EXPECT_EQ(w.FindWithTag("Enemy"), nullptr);
  // Passing true widens the search to inactive objects, and even then the template must not turn
  // up.
  EXPECT_EQ(w.FindObjectOfType<Tracer>(true), nullptr);
  EXPECT_TRUE(w.checkRequiredReferences().empty());

  GameObject& copy = w.Instantiate(*tplRef);
  copyRef = &copy;
  // Instantiate wakes the copy before it returns; no frame is needed.
  EXPECT_EQ(take(), (Lines{"t:Awake", "t:OnEnable"}));
  EXPECT_EQ(w.FindWithTag("Enemy"), &copy);
  // The same path gave null while only the template existed, so this hit is the child of the copy.
  EXPECT_NE(w.Find("Enemy/Gun"), nullptr);

  w.LoadScene("B");
  w.Step();
  EXPECT_FALSE(tplRef);
  EXPECT_FALSE(copyRef);
  EXPECT_EQ(take(), (Lines{"t:OnDisable", "t:OnDestroy"}));  // only the woken copy reports
  // The one object left is "B" from the new scene. The template, the copy and the child of each
  // are gone.
  EXPECT_EQ(w.objectCount(), 1u);
}

struct PlacementCase {
  const char* name;
  // The table's lambdas capture nothing and cannot reach the fixture, so its tracer() is handed in
  // as addTracer.
  std::function<void(World&, GameObject& tpl, std::function<void(GameObject&, std::string)> addTracer)> build;
};

TEST_F(EngineEdge, ObjectsPlacedInsideATemplateStayAsleep) {
  auto add = [this](GameObject& g, std::string label) { tracer(g, std::move(label)); };
  const PlacementCase cases[] = {
      {"built, then parented under the template",
       [](World& world, GameObject& tpl, auto addTracer) {
         // "Gun" begins as an ordinary root object and would wake before it is parented. The scope
         // that tracer() opens ends inside this one, so an inner scope's end must not wake
         // anything while the outer one is still open.
         World::BuildScope scope(world);
         GameObject& gun = world.CreateGameObject("Gun");
         addTracer(gun, "gun");
         gun.transform().SetParent(&tpl.transform());
       }},
      {"a template instantiated under the template",
       [](World& world, GameObject& tpl, auto addTracer) {
         // "Part" is a template with a child of its own. Its instance would normally wake at once;
         // placed under another template, the whole subtree has to stay asleep.
         GameObject& part = world.CreateTemplate("Part");
         addTracer(part, "part");
         addTracer(world.CreateGameObject("PartChild", &part.transform()), "partChild");
         world.Instantiate(part, &tpl.transform());
       }},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    GameObject& tpl = w.CreateTemplate("Tpl");
    tc.build(w, tpl, add);
    w.Step();
    Lines seen = take();
    EXPECT_TRUE(seen.empty()) << ::testing::PrintToString(seen);
    EXPECT_EQ(w.FindObjectsOfType<Tracer>(true).size(), 0u);
    // A copy of the template holds the placed objects and wakes them.
    GameObject& copy = w.Instantiate(tpl);
    // Confirms that the tracers really are in the template: the silence above would also hold if
    // they had been lost.
    EXPECT_FALSE(take().empty());
    w.DestroyImmediate(&copy);
    w.DestroyImmediate(&tpl);
    take();
  }
}

// The new copy becomes a child of the object being copied. If the copier walked the live child
// list after attaching the copy, it would meet its own output and copy that too.
TEST_F(EngineEdge, InstantiatingAnObjectUnderItselfCopiesItsTreeOnce) {
  GameObject& a = w.CreateGameObject("A");
  w.CreateGameObject("B", &a.transform());
  GameObject& copy = w.Instantiate(a, &a.transform());
  // The copy is what A was before the call: one child, B.
  EXPECT_EQ(a.transform().childCount(), 2);
  EXPECT_EQ(copy.transform().childCount(), 1);
  EXPECT_EQ(copy.transform().GetChild(0)->childCount(), 0);
  // Four objects: A, its child B, the copy, and the copy's own B.
  EXPECT_EQ(w.objectCount(), 4u);
}

// ---------------------------------------------------------------------------------------------
// Scene loads.

TEST_F(EngineEdge, SceneLoadsLastRequestWinsBuilderMayQueueAnotherAndSurvivorsKeepChildren) {
  // Records each builder as it runs, so the comparisons show which scenes were built, in what
  // order, and that none was built twice.
  std::vector<std::string> built;
  w.RegisterScene(0, "A", [&](World& world) { built.push_back("A"); world.CreateGameObject("InA"); });
  w.RegisterScene(1, "B", [&](World& world) { built.push_back("B"); world.CreateGameObject("InB"); });
  w.RegisterScene(2, "Hop", [&](World& world) {
    built.push_back("Hop");
    world.CreateGameObject("InHop");
    world.LoadScene("A");  // from inside the builder: applies next frame
  });
  GameObject& keeper = w.CreateGameObject("Keeper");
  GameObject& keeperKid = w.CreateGameObject("KeeperKid", &keeper.transform());
  // Only the root is marked. Its child must survive through it, which is checked further down.
  w.DontDestroyOnLoad(keeper);
  Tracer& kt = tracer(keeperKid, "kk");
  Ref<GameObject> kid = &keeperKid;

  w.LoadScene("A");
  w.LoadScene("B");  // same frame: the last request wins
  w.Step();
  EXPECT_EQ(built, (std::vector<std::string>{"B"}));
  EXPECT_EQ(w.activeSceneName(), "B");
  // Two requests were made in the frame, but only the one that was carried out counts.
  EXPECT_EQ(w.sceneLoadCount(), 1);

  w.LoadScene("Hop");
  w.Step();
  EXPECT_EQ(w.activeSceneName(), "Hop");
  // The request made inside the "Hop" builder must neither be lost nor run at once: "InHop" exists
  // for this frame, and "A" replaces it on the next step.
  EXPECT_TRUE(w.loadPending());
  EXPECT_NE(w.Find("InHop"), nullptr);
  w.Step();
  EXPECT_EQ(built, (std::vector<std::string>{"B", "Hop", "A"}));
  EXPECT_EQ(w.activeSceneName(), "A");
  EXPECT_EQ(w.Find("InB"), nullptr);
  EXPECT_EQ(w.Find("InHop"), nullptr);
  EXPECT_NE(w.Find("InA"), nullptr);
  ASSERT_TRUE(kid);
  EXPECT_EQ(w.Find("Keeper/KeeperKid"), &keeperKid);
  EXPECT_TRUE(keeperKid.survivesSceneLoad());
  EXPECT_TRUE(kt.ticking());
  // Reads the log without clearing it. take() has not been called in this test, so the check
  // covers every load so far.
  EXPECT_FALSE(has(lines, "kk:OnDestroy"));
  w.Step();
  EXPECT_TRUE(has(take(), "kk:Update"));
}

struct SpawnOnDestroy : Component {
  // Creates an object in the middle of teardown, when a single pass over the old scene's objects
  // could already have gone by.
  void OnDestroy() override { world().CreateGameObject("Debris"); }
};

// "Debris" appears while scene A is being cleared for B. It belongs to the old scene, so it has to
// go as well, leaving "InB" as the only object.
TEST_F(EngineEdge, ObjectSpawnedByOnDestroyDuringASceneLoadDoesNotReachTheNextScene) {
  w.RegisterScene(0, "A", [](World& world) { world.CreateGameObject("Enemy").AddComponent<SpawnOnDestroy>(); });
  w.RegisterScene(1, "B", [](World& world) { world.CreateGameObject("InB"); });
  w.LoadScene("A");
  w.Step();
  w.LoadScene("B");
  w.Step();
  // Every object of the old scene goes before the new one is built.
  EXPECT_EQ(w.FindIncludingInactive("Debris"), nullptr);
  EXPECT_EQ(w.objectCount(), 1u);
}

// ---------------------------------------------------------------------------------------------
// The required-reference check.

struct Slot {
  // A plain record, not a Component, so its reflect is not virtual. The check has to descend into
  // it from the component that holds it.
  Ref<GameObject> target;
  void reflect(FieldVisitor& v) { v.required("target", target); }
};
struct NeedsField : Component {
  Ref<GameObject> target;
  void reflect(FieldVisitor& v) override { v.required("target", target); }
};
struct NeedsInRecord : Component {
  Slot slot;
  void reflect(FieldVisitor& v) override { v.field("slot", slot); }
};
struct NeedsInArray : Component {
  // Starts with one slot whose target is empty, so the check should report exactly one error.
  std::vector<Slot> slots = std::vector<Slot>(1);
  void reflect(FieldVisitor& v) override { v.field("slots", slots); }
};

// Three components need a target: one on an active object and one on an inactive object are left
// empty, and the third is set. The load therefore reports two errors, and destroying the target
// raises the count to three.
TEST_F(EngineEdge, RequiredReferenceCheckReportsEmptyAndDestroyedTargetsOnLiveAndInactiveObjects) {
  Ref<GameObject> target;
  w.RegisterScene(0, "S", [&](World& world) {
    world.CreateGameObject("Empty").AddComponent<NeedsField>();
    GameObject& off = world.CreateGameObject("Off");
    off.SetActive(false);
    off.AddComponent<NeedsField>();
    GameObject& t = world.CreateGameObject("Target");
    world.CreateGameObject("Set").AddComponent<NeedsField>().target = &t;
    target = &t;
  });
  w.LoadScene("S");
  w.Step();
  // The two messages are identical because they name the component type and the field, not the
  // object.
  EXPECT_EQ(w.lastLoadErrors(), (std::vector<std::string>{"NeedsField.target is not set", "NeedsField.target is not set"}));
  EXPECT_EQ(std::count_if(w.log().lines().begin(), w.log().lines().end(),
                          [](const LogLine& l) { return l.level == LogLevel::Error; }),
            2);
  w.DestroyImmediate(target.get());
  EXPECT_EQ(w.checkRequiredReferences().size(), 3u);  // a destroyed target reads as empty
}

TEST_F(EngineEdge, RequiredReferenceCheckReachesRecordsArraysAndTemplates) {
  struct Case {
    const char* name;
    std::function<void(World&)> build;
    const char* typeName;
  };
  const Case cases[] = {
      {"in a record", [](World& world) { world.CreateGameObject("R").AddComponent<NeedsInRecord>(); }, "NeedsInRecord"},
      {"in an array of records", [](World& world) { world.CreateGameObject("A").AddComponent<NeedsInArray>(); },
       "NeedsInArray"},
      {"on a template", [](World& world) { world.CreateTemplate("T").AddComponent<NeedsField>(); }, "NeedsField"},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    World local;
    local.RegisterScene(0, "S", tc.build);
    local.LoadScene("S");
    local.Step();
    EXPECT_EQ(local.lastLoadErrors().size(), 1u);
    // rfind with position 0 matches only at the start of the text, so this is a prefix test. Even
    // for a reference inside a record, the message must begin with the component's type, not with
    // the record's.
    for (const auto& e : local.lastLoadErrors()) EXPECT_EQ(e.rfind(tc.typeName, 0), 0u) << e;
  }
}

// ---------------------------------------------------------------------------------------------
// Routines that end their own object, or stop themselves.

enum class SelfEnd { DestroyImmediate, DestroyDeferred, StopAll, Deactivate, DisableComponentOnly };

// The first suspension makes the act happen on a later resume, driven by the world, and not inside
// StartCoroutine. After the switch only the two counters are touched, since the component may
// already be destroyed; they belong to the test and outlive the routine.
Routine ender(Component& c, SelfEnd how, int* before, int* after) {
  co_await NextFrame{};
  switch (how) {
    case SelfEnd::DestroyImmediate: c.world().DestroyImmediate(&c.gameObject()); break;
    case SelfEnd::DestroyDeferred: c.world().Destroy(&c.gameObject()); break;
    case SelfEnd::StopAll: c.StopAllCoroutines(); break;
    case SelfEnd::Deactivate: c.gameObject().SetActive(false); break;
    case SelfEnd::DisableComponentOnly: c.SetEnabled(false); break;
  }
  ++*before;  // the routine runs on to its next suspension
  co_await NextFrame{};
  ++*after;
}

// Every way of ending must let the current stretch run out, so before is 1, and then not resume
// it, so after stays 0. Disabling only the component is the exception: its routines carry on, and
// after reaches 1.
TEST_F(EngineEdge, RoutineEndingItsOwnObjectStopsAtItsNextSuspension) {
  struct Case {
    const char* name;
    SelfEnd how;
    int after;
  };
  const Case cases[] = {
      {"DestroyImmediate of its object", SelfEnd::DestroyImmediate, 0},
      {"Destroy of its object", SelfEnd::DestroyDeferred, 0},
      {"StopAllCoroutines", SelfEnd::StopAll, 0},
      {"deactivating its object", SelfEnd::Deactivate, 0},
      {"disabling its component only", SelfEnd::DisableComponentOnly, 1},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    World local;
    auto& t = local.CreateGameObject("G").AddComponent<Tracer>();
    int before = 0, after = 0, sibling = 0;
    RoutineHandle h = t.StartCoroutine(ender(t, tc.how, &before, &after));
    // A second routine on the same component shows that the ending applies to all of its routines,
    // not just to the one that caused it.
    RoutineHandle other = t.StartCoroutine(countFrames(&sibling));
    local.StepFrames(4);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, tc.after);
    // Holds for every case, though for different reasons: four are stopped from outside, while the
    // last one simply runs to its end.
    EXPECT_FALSE(h.running());
    EXPECT_EQ(other.running(), tc.how == SelfEnd::DisableComponentOnly);
    // The one routine left is countFrames, which never finishes by itself.
    EXPECT_EQ(local.routineCount(), tc.how == SelfEnd::DisableComponentOnly ? 1u : 0u);
  }
}

// ---------------------------------------------------------------------------------------------
// Time scale 0, delayed calls.

struct FixedCounter : Component {
  int fixed = 0;
  void FixedUpdate() override { ++fixed; }
};

Routine waitGame(bool* done, float s) {
  co_await WaitForSeconds{s};
  *done = true;
}
Routine waitReal(bool* done, float s) {
  co_await WaitForSecondsRealtime{s};
  *done = true;
}

TEST_F(EngineEdge, TimeScaleZeroFreezesFixedStepsGameWaitsAndInvokesButNotRealtimeWaits) {
  auto& f = w.CreateGameObject("F").AddComponent<FixedCounter>();
  w.Step();
  w.time().timeScale = 0;
  bool gameDone = false, realDone = false;
  int invoked = 0;
  f.StartCoroutine(waitGame(&gameDone, 0.1f));
  f.StartCoroutine(waitReal(&realDone, 0.1f));
  f.Invoke("later", 0.1f, [&] { ++invoked; });
  // Taken after one normal frame and before the pause, so later differences count only the fixed
  // steps since then.
  const int fixedAtPause = f.fixed;
  const double timeAtPause = w.time().time;
  // Sixty frames are about one second of real time, well past the 0.1 s waits, so whatever is
  // still waiting is held by the time scale and not by a short run.
  w.StepFrames(60);
  EXPECT_EQ(f.fixed, fixedAtPause);
  EXPECT_EQ(w.time().time, timeAtPause);
  EXPECT_FALSE(gameDone);
  EXPECT_EQ(invoked, 0);
  EXPECT_TRUE(realDone);
  // The delayed call is held, not dropped: it is still listed now and fires once time runs again.
  EXPECT_TRUE(f.IsInvoking("later"));

  w.time().timeScale = 1;
  w.StepFrames(7);  // 0.1167 s of game time
  EXPECT_TRUE(gameDone);
  EXPECT_EQ(invoked, 1);
  EXPECT_FALSE(f.IsInvoking("later"));
  // A range, since the number of whole fixed steps that fit into seven frames depends on where the
  // pause fell between two steps.
  EXPECT_GE(f.fixed - fixedAtPause, 5);
  EXPECT_LE(f.fixed - fixedAtPause, 6);
}

// One delayed call adds, cancels and destroys while the world is going through its due calls.
// Growing the table here would break a loop that kept a pointer or iterator into it.
TEST_F(EngineEdge, InvokeAddedOrCancelledFromInsideAnInvokeKeepsTheTableSound) {
  auto& c = w.CreateGameObject("C").AddComponent<Tracer>();
  auto& victim = w.CreateGameObject("V").AddComponent<Tracer>();
  std::vector<std::string> fired;
  c.Invoke("first", 0.05f, [&] {
    fired.push_back("first@" + std::to_string(Time::frameCount()));
    c.Invoke("now", 0, [&] { fired.push_back("now@" + std::to_string(Time::frameCount())); });
    for (int i = 0; i < 40; ++i) c.Invoke("bulk", 1000, [] {});  // moves the table
    c.CancelInvoke("bulk");
    // The victim's call has the same delay and was added later. Destroying its object must take
    // that call along, so "victim" never shows up in fired.
    victim.world().DestroyImmediate(&victim.gameObject());
  });
  victim.Invoke("victim", 0.05f, [&] { fired.push_back("victim"); });
  int repeats = 0;
  c.InvokeRepeating("rep", 0.0f, 0.05f, [&] {
    // Cancels itself on its third run. At one run every 0.05 s, half a second has room for more,
    // so a count of exactly three shows that the cancel took effect.
    if (++repeats == 3) c.CancelInvoke("rep");
  });
  w.StepSeconds(0.5);
  ASSERT_EQ(fired.size(), 2u) << ::testing::PrintToString(fired);
  // Skips the six characters of "first@" to get at the frame number. If the entry is "first@4",
  // the next one must be "now@5".
  const long long firstFrame = std::stoll(fired[0].substr(6));
  EXPECT_EQ(fired[1], "now@" + std::to_string(firstFrame + 1));  // never in the frame that added it
  EXPECT_EQ(repeats, 3);
  // Nothing may linger: the bulk calls and the repeating one were cancelled, the victim's call
  // went with its object, and the rest have fired.
  EXPECT_EQ(w.invokeCount(), 0u);
}

// ---------------------------------------------------------------------------------------------
// Deferred destroys and references.

TEST_F(EngineEdge, DeferredDestroyOfAComponentAndItsObjectInOneFrameEndsEachOnce) {
  // Queues the component and its object in both orders, since whichever is handled first already
  // ends the component and the other request must then find nothing left to do.
  for (bool componentFirst : {true, false}) {
    SCOPED_TRACE(componentFirst ? "component first" : "object first");
    GameObject& g = w.CreateGameObject("G");
    Tracer& a = tracer(g, "a");
    tracer(g, "b");
    w.Step();
    take();
    if (componentFirst) { w.Destroy(&a); w.Destroy(&g); }
    else { w.Destroy(&g); w.Destroy(&a); }
    w.Destroy(&g);  // twice: still once
    w.Step();
    Lines seen = take();
    // Counts lines and does not compare the whole log, so the test does not depend on the order in
    // which "a" and "b" go.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "a:OnDestroy"), 1);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "b:OnDestroy"), 1);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "a:OnDisable"), 1);
    EXPECT_EQ(w.objectCount(), 0u);
  }
}

TEST_F(EngineEdge, RefsToDestroyedObjectsReadNullCompareEqualAndCanBeReassigned) {
  GameObject& x = w.CreateGameObject("X");
  GameObject& y = w.CreateGameObject("Y");
  Tracer& xt = tracer(x, "x");
  Ref<GameObject> rx = &x, ry = &y, rx2 = rx;
  Ref<Tracer> rt = &xt;
  // A handle to the base type, made from one to the derived type, must go null together with it.
  Ref<Component> asBase = rt;
  EXPECT_FALSE(rx == ry);
  w.Destroy(&x);
  EXPECT_TRUE(rx);  // deferred: alive until the end of the frame
  w.Step();
  EXPECT_FALSE(rx);
  EXPECT_FALSE(rx2);
  EXPECT_FALSE(rt);
  EXPECT_FALSE(asBase);
  EXPECT_TRUE(rx == nullptr);
  EXPECT_EQ(rx.get(), nullptr);
  w.DestroyImmediate(&y);
  // One was destroyed at the end of a frame and the other immediately; the way an object ended
  // makes no difference to the comparison.
  EXPECT_TRUE(rx == ry);  // two destroyed objects both read as null
  GameObject& z = w.CreateGameObject("Z");
  rx = &z;
  EXPECT_TRUE(rx);
  EXPECT_TRUE(rx == &z);
  EXPECT_FALSE(rx == ry);
  Ref<GameObject> copied = ry;  // copying a dead reference stays dead
  EXPECT_FALSE(copied);
  EXPECT_TRUE(copied.assignObject(&z));  // re-pointed through reflection
  EXPECT_EQ(copied.get(), &z);
}

// ---------------------------------------------------------------------------------------------
// Events.

struct Sentinel {
  bool* destroyed;
  explicit Sentinel(bool* d) : destroyed(d) {}
  Sentinel(const Sentinel& o) : destroyed(o.destroyed) {}
  // Each copy sets the flag when it dies. The declared copy constructor and destructor also
  // suppress an implicit move, so moving the closure into the event copies the sentinel and the
  // discarded originals set the flag too; the test resets it before Invoke.
  ~Sentinel() { *destroyed = true; }
};

// These are globals so that the listener can reach the event, its own id and both flags without
// reading its captures, which may be gone once it has removed itself.
bool g_closureDestroyed = false;
bool g_closureDestroyedWhileRunning = false;
Event<int>* g_event = nullptr;
Event<int>::Id g_selfId = 0;

TEST(EngineEdgeEvent, ListenerRemovingItselfKeepsItsClosureUntilItReturns) {
  Event<int> ev;
  g_event = &ev;
  {
    Sentinel s(&g_closureDestroyed);
    // The id is known only after AddListener returns, so the closure reads it from the global when
    // it is called.
    g_selfId = ev.AddListener([s](int) {
      g_event->RemoveListener(g_selfId);
      // Nothing captured is touched from here on; only whether the running closure still exists.
      g_closureDestroyedWhileRunning = g_closureDestroyed;
    });
  }
  g_closureDestroyed = false;  // the temporaries above are gone
  ev.Invoke(1);
  EXPECT_FALSE(g_closureDestroyedWhileRunning);
  EXPECT_EQ(ev.listenerCount(), 0u);
  g_event = nullptr;
}

// Removals count at once, additions only from the next Invoke. In the first call "first" removes
// "second" before its turn and adds a listener that stays silent, giving first1 and third1.
TEST(EngineEdgeEvent, ListenersRemovedOrAddedDuringInvokeFollowTheSnapshotRules) {
  Event<int> ev;
  std::vector<std::string> calls;
  Event<int>::Id second = 0, third = 0;
  ev.AddListener([&](int v) {
    calls.push_back("first" + std::to_string(v));
    ev.RemoveListener(second);
    ev.AddListener([&](int u) { calls.push_back("added" + std::to_string(u)); });
  });
  second = ev.AddListener([&](int) { calls.push_back("second"); });
  third = ev.AddListener([&](int v) { calls.push_back("third" + std::to_string(v)); });
  ev.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first1", "third1"}));
  calls.clear();
  ev.RemoveListener(third);
  // "first" runs again, removes the stale id a second time without effect and adds another
  // listener. Only the one added last time is called, giving first2 and added2.
  ev.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first2", "added2"}));
  // Three remain: "first" and the two listeners it added, one per Invoke.
  EXPECT_EQ(ev.listenerCount(), 3u);
}

// ---------------------------------------------------------------------------------------------
// Two worlds alive at once.

WorldStatic<int> g_counter{5};

struct StaticBumper : Component {
  int seenInUpdate = 0;
  // get() returns a reference, so the increment writes to the value of the world that is current
  // at that moment.
  void Update() override { seenInUpdate = ++g_counter.get(); }
};

// Each world has its own value, starting at 5. The assignment of 100 goes to b, the newest;
// stepping a turns its 5 into 6, and stepping b turns 100 into 101. Stepping must make a world
// current only for the duration of the step.
TEST(EngineEdgeWorlds, WorldStaticFollowsTheWorldBeingSteppedAndTheNewestWorldOtherwise) {
  auto a = std::make_unique<World>();
  auto& ba = a->CreateGameObject("A").AddComponent<StaticBumper>();
  auto b = std::make_unique<World>();
  auto& bb = b->CreateGameObject("B").AddComponent<StaticBumper>();
  EXPECT_EQ(&World::current(), b.get());
  g_counter = 100;  // b's value
  a->Step();        // a's callbacks reach a's value while a steps
  EXPECT_EQ(ba.seenInUpdate, 6);
  EXPECT_EQ(&World::current(), b.get());  // and b is current again afterwards
  b->Step();
  EXPECT_EQ(bb.seenInUpdate, 101);
  a->makeCurrent();
  EXPECT_EQ(g_counter.get(), 6);
  b->makeCurrent();
  // b was made current explicitly and is then destroyed, so the world still alive has to take
  // over.
  b.reset();
  EXPECT_EQ(World::currentOrNull(), a.get());
}

TEST(EngineEdgeWorlds, CurrentWorldNeverPointsAtADestroyedWorld) {
  // Requires that every earlier test in the process has destroyed its worlds, fixtures included.
  ASSERT_EQ(World::currentOrNull(), nullptr);
  {
    auto a = std::make_unique<World>();
    auto b = std::make_unique<World>();
    // Destroying a world that is not current must leave the current one alone, and must also
    // forget a, so that b's end does not fall back to it.
    a.reset();  // not in reverse order of creation
    EXPECT_EQ(World::currentOrNull(), b.get());
    b.reset();
    EXPECT_EQ(World::currentOrNull(), nullptr) << "current world left pointing at a destroyed world";
  }
  {
    auto a = std::make_unique<World>();
    auto b = std::make_unique<World>();
    a->makeCurrent();
    a.reset();  // the explicitly current world goes: the newest live one is current again
    EXPECT_EQ(World::currentOrNull(), b.get());
  }
}

}  // namespace
