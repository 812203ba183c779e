// Objects, references, templates, finding, scenes and survival across loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Time.h"
#include "platform/engine/World.h"

using namespace engine;

namespace {

// Holds a plain value, a reference to an object, one to a component of its own type and a list of
// references, so that the copy test meets each of these shapes through reflect.
struct Marker : Component {
  int value = 0;
  Ref<GameObject> target;
  Ref<Marker> peer;
  std::vector<Ref<Transform>> points;
  void reflect(FieldVisitor& v) override {
    v.field("value", value);
    v.field("target", target);
    v.field("peer", peer);
    v.field("points", points);
  }
};

// A Ref follows the life of its target: destroying the object empties references to the object, to
// its component and to the component's base type alike.
TEST(RefTest, ReadsNullOnceTargetIsDestroyed) {
  World w;
  GameObject& g = w.CreateGameObject("A");
  auto& m = g.AddComponent<Marker>();
  Ref<GameObject> rg = &g;
  Ref<Marker> rm = m;
  Ref<Component> base = rm;  // converts up
  EXPECT_TRUE(rg && rm && base);
  EXPECT_EQ(base.get(), &m);
  // Unlike Destroy, this takes effect before the call returns, with no Step needed. From here on
  // only the Refs may be asked; g and m name objects that are gone.
  w.DestroyImmediate(&g);
  EXPECT_FALSE(rg);
  EXPECT_FALSE(rm);
  EXPECT_FALSE(base);
  EXPECT_TRUE(rm == nullptr);
  Ref<Marker> empty;
  // Both references read null now, and wasSet tells them apart: `empty` never had a target, `rm`
  // had one and lost it.
  EXPECT_FALSE(empty.wasSet());
  EXPECT_TRUE(rm.wasSet());
}

TEST(TransformTest, SetParentKeepsWorldPoseByDefault) {
  World w;
  GameObject& p = w.CreateGameObject("P");
  p.transform().localPosition = {10, 0, 0};
  p.transform().localRotation = Quaternion::Euler(0, 90, 0);
  GameObject& c = w.CreateGameObject("C");
  c.transform().localPosition = {10, 0, 5};
  // The child stands at (0, 0, 5) from the parent. Turning that back by the parent's 90 degrees
  // gives the local position (-5, 0, 0), while the world position stays (10, 0, 5).
  c.transform().SetParent(&p.transform());
  EXPECT_NEAR((c.transform().position() - Vector3{10, 0, 5}).magnitude(), 0, 1e-4);
  EXPECT_NEAR(c.transform().localPosition.x, -5, 1e-4);  // +z of the world is -x of a parent turned 90 degrees
  c.transform().SetParent(nullptr);
  EXPECT_NEAR((c.transform().position() - Vector3{10, 0, 5}).magnitude(), 0, 1e-4);
  EXPECT_EQ(c.transform().parent(), nullptr);
  // Not keeping the world pose: the local values stay.
  c.transform().SetParent(&p.transform(), false);
  // The local position is still (10, 0, 5), now read in the parent's turned space, so the child
  // moves in the world to (15, 0, -10).
  EXPECT_NEAR(c.transform().localPosition.z, 5, 1e-4);
  // The parent is both moved and turned, so this round trip fails if the inverse undoes the two in
  // the wrong order.
  EXPECT_NEAR((c.transform().InverseTransformPoint(c.transform().TransformPoint({1, 2, 3})) - Vector3{1, 2, 3}).magnitude(), 0, 1e-4);
}

TEST(TransformTest, SiblingOrderAndFind) {
  World w;
  GameObject& root = w.CreateGameObject("R");
  for (const char* n : {"a", "b", "c"}) w.CreateGameObject(n, &root.transform());
  Transform& c = *root.transform().Find("c");
  // The children were a, b, c; moving c to the front makes them c, a, b.
  c.SetSiblingIndex(0);
  EXPECT_EQ(root.transform().GetChild(0)->gameObject().name, "c");
  EXPECT_EQ(c.GetSiblingIndex(), 0);
  w.CreateGameObject("deep", &c);
  // Transform::Find takes a path that starts at the children, World::Find one that starts at the
  // root's own name. Both must lead to the same object.
  EXPECT_EQ(&root.transform().Find("c/deep")->gameObject(), w.Find("R/c/deep"));
  EXPECT_EQ(root.transform().Find("c/none"), nullptr);
  // Leaves a and b directly under the root, with c below a. That makes the root an ancestor of c,
  // which the cycle check below needs.
  c.SetParent(root.transform().Find("a"));
  EXPECT_EQ(root.transform().childCount(), 2);
  root.transform().SetParent(&c);  // a cycle is refused
  EXPECT_EQ(root.transform().parent(), nullptr);
  EXPECT_TRUE(w.log().contains("cannot become a child of its own descendant"));
}

// Follows references from a template into its copy: one that points inside the copied tree must
// lead to the matching object of the copy, one that points outside must still lead to the same
// object.
TEST(InstantiateTest, CopiesTreeAndRepointsInnerReferences) {
  World w;
  GameObject& outside = w.CreateGameObject("Outside");
  GameObject& tpl = w.CreateTemplate("Enemy");
  tpl.tag = "Enemy";
  GameObject& head = w.CreateGameObject("Head", &tpl.transform());
  auto& m = tpl.AddComponent<Marker>();
  m.value = 42;
  m.target = &head;
  m.peer = head.AddComponent<Marker>();
  // One target inside the template and one outside, in the same list, so the choice has to be made
  // for each element.
  m.points = {Ref<Transform>(&head.transform()), Ref<Transform>(&outside.transform())};
  EXPECT_FALSE(m.awoken()) << "templates never wake";
  // Passing true includes inactive objects, so a null result means that templates are left out of
  // the search altogether. The marker on the child Head is not found either.
  EXPECT_EQ(w.FindObjectOfType<Marker>(true), nullptr) << "templates are not found";

  GameObject& copy = w.Instantiate(tpl, {1, 2, 3}, Quaternion::identity());
  auto* cm = copy.GetComponent<Marker>();
  ASSERT_NE(cm, nullptr);
  EXPECT_TRUE(cm->awoken());
  EXPECT_EQ(cm->value, 42);
  EXPECT_EQ(copy.tag, "Enemy");
  // The counterpart of `head` in the copy; the expectations below compare against it.
  GameObject* copyHead = &copy.transform().GetChild(0)->gameObject();
  EXPECT_EQ(cm->target.get(), copyHead);
  EXPECT_EQ(cm->peer.get(), copyHead->GetComponent<Marker>());
  EXPECT_EQ(cm->points[0].get(), &copyHead->transform());
  EXPECT_EQ(cm->points[1].get(), &outside.transform()) << "references outside the copy stay";
  EXPECT_EQ(copy.transform().position(), (Vector3{1, 2, 3}));
  EXPECT_EQ(m.target.get(), &head) << "the template keeps its own references";
}

// The copy takes over the template's inactive flag, and its component wakes only when the object
// is switched on, within the SetActive call itself.
TEST(InstantiateTest, InstantiatedInactiveObjectStaysAsleep) {
  World w;
  GameObject& tpl = w.CreateTemplate("T");
  tpl.SetActive(false);
  tpl.AddComponent<Marker>();
  GameObject& copy = w.Instantiate(tpl);
  EXPECT_FALSE(copy.activeSelf());
  EXPECT_FALSE(copy.GetComponent<Marker>()->awoken());
  copy.SetActive(true);
  EXPECT_TRUE(copy.GetComponent<Marker>()->awoken());
}

TEST(FindTest, ChildrenParentsAndScene) {
  World w;
  GameObject& root = w.CreateGameObject("Root");
  GameObject& mid = w.CreateGameObject("Mid", &root.transform());
  GameObject& leaf = w.CreateGameObject("Leaf", &mid.transform());
  auto& m = leaf.AddComponent<Marker>();
  leaf.tag = "Flag";
  EXPECT_EQ(root.GetComponentInChildren<Marker>(), &m);
  // The search upward begins with the object itself, so the leaf's own Transform is found before
  // its parent's.
  EXPECT_EQ(leaf.GetComponentInParent<Transform>(), &leaf.transform());
  EXPECT_EQ(w.FindObjectOfType<Marker>(), &m);
  EXPECT_EQ(w.FindWithTag("Flag"), &leaf);
  EXPECT_EQ(w.Find("Leaf"), &leaf);
  // Only the middle object is switched off. The leaf's own flag is untouched, but an inactive
  // parent is enough to hide it from the searches that look at active objects.
  mid.SetActive(false);
  EXPECT_EQ(root.GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<Marker>(true), &m);
  EXPECT_EQ(w.FindObjectOfType<Marker>(), nullptr);
  EXPECT_EQ(w.FindObjectOfType<Marker>(true), &m);
  EXPECT_EQ(w.Find("Leaf"), nullptr) << "the global find sees active objects only";
  EXPECT_EQ(w.FindIncludingInactive("Root/Mid/Leaf"), &leaf);
  EXPECT_EQ(w.FindWithTag("Flag"), nullptr);
}

TEST(DestroyTest, DeferredToEndOfFrameAndTakesChildren) {
  World w;
  GameObject& p = w.CreateGameObject("P");
  GameObject& c = w.CreateGameObject("C", &p.transform());
  Ref<GameObject> rc = &c;
  w.Destroy(&p);
  w.Destroy(&p);  // twice is harmless
  // Destroy only marks the object, so references still work until the frame has run.
  EXPECT_TRUE(rc);
  w.Step();
  EXPECT_FALSE(rc);
  // The count covers the child too: destroying the parent must leave neither behind.
  EXPECT_EQ(w.objectCount(), 0u);
  GameObject& d = w.CreateGameObject("D");
  Ref<GameObject> rd = &d;
  // The delay ends between the two calls below: 0.4 s have passed after the first, 0.6 s after the
  // second.
  w.Destroy(&d, 0.5f);
  w.StepSeconds(0.4);
  EXPECT_TRUE(rd);
  w.StepSeconds(0.2);
  EXPECT_FALSE(rd);
}

// Scenes: "A" at 0 and "B" at 1, each building one object with a component.
struct SceneProbe : Component {
  // Static because the scene builders create the probes without any hold on the fixture. While it
  // is null, probes record nothing.
  static inline std::vector<std::string>* trace = nullptr;
  std::string label;
  // Adds an entry such as "A:Awake@1": the label, the call and the frame it came in. The tests
  // compare whole lists of these, so they check order and timing together.
  void note(const char* what) {
    if (trace) trace->push_back(label + ":" + what + "@" + std::to_string(Time::frameCount()));
  }
  void Awake() override { note("Awake"); }
  void Start() override { note("Start"); }
  void OnDestroy() override { note("OnDestroy"); }
};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneProbe::trace = &trace;
    for (auto [i, n] : {std::pair{0, "A"}, std::pair{1, "B"}}) {
      // The builder keeps its own copy of the name, because it runs later, inside Step, when this
      // loop is long over.
      std::string name = n;
      w.RegisterScene(i, name, [name](World& world) {
        // The label is set after AddComponent has returned, yet the traces expect "A:Awake@1".
        // That holds only because components made while a scene is being built wake after the
        // builder is done.
        world.CreateGameObject(name + "-obj").AddComponent<SceneProbe>().label = name;
      });
    }
  }
  // The world is destroyed after TearDown, together with the fixture. With the pointer cleared
  // first, probes that die then write nothing.
  void TearDown() override { SceneProbe::trace = nullptr; }
  // Declared before the world, so it is destroyed after it.
  std::vector<std::string> trace;
  World w;
};

// LoadScene only queues the load; the next Step carries it out. Until then the active scene name
// is unchanged, which here means empty.
TEST_F(SceneTest, LoadTakesEffectNextFrameAndWakesBeforeFirstUpdate) {
  w.LoadScene("A");
  EXPECT_TRUE(w.loadPending());
  EXPECT_EQ(w.activeSceneName(), "");
  w.Step();
  EXPECT_EQ(w.activeSceneName(), "A");
  EXPECT_EQ(w.activeSceneIndex(), 0);
  EXPECT_EQ(trace, (std::vector<std::string>{"A:Awake@1", "A:Start@1"}));
  trace.clear();
  w.LoadScene(1);
  w.Step();
  // The old scene is destroyed before the new one wakes, and the whole change, including Start,
  // fits in frame 2.
  EXPECT_EQ(trace, (std::vector<std::string>{"A:OnDestroy@2", "B:Awake@2", "B:Start@2"}));
  EXPECT_EQ(w.Find("A-obj"), nullptr);
  EXPECT_EQ(w.SceneIndex("B"), 1);
}

TEST_F(SceneTest, SurvivorsKeepLivingAcrossLoads) {
  w.LoadScene("A");
  w.Step();
  GameObject& keep = w.CreateGameObject("Keep");
  GameObject& child = w.CreateGameObject("KeepChild", &keep.transform());
  w.DontDestroyOnLoad(keep);
  w.DontDestroyOnLoad(child);  // only roots survive: refused with a warning
  EXPECT_TRUE(w.log().contains("DontDestroyOnLoad only works for root GameObjects"));
  GameObject& gone = w.CreateGameObject("Gone");
  Ref<GameObject> rk = &keep, rc = &child, rg = &gone;
  w.LoadScene("B");
  w.Step();
  // The child was refused as a survivor of its own, but it lives on as part of the tree under
  // Keep.
  EXPECT_TRUE(rk && rc);
  EXPECT_FALSE(rg);
  EXPECT_TRUE(keep.survivesSceneLoad());
  auto roots = w.roots();
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_EQ(roots[0]->name, "B-obj") << "the scene's roots come before the survivors";
  EXPECT_EQ(roots[1], &keep);
}

// Only the indexes 0 and 1 are registered. A bad name or index is logged at once and leaves no
// load pending, so the next Step would not touch the current scene.
TEST_F(SceneTest, UnknownSceneIsAnErrorAndChangesNothing) {
  w.LoadScene("Nope");
  w.LoadScene(7);
  EXPECT_FALSE(w.loadPending());
  EXPECT_TRUE(w.log().contains("Scene 'Nope' couldn't be loaded"));
  EXPECT_TRUE(w.log().contains("build index 7"));
}

TEST_F(SceneTest, RequiredReferenceLeftEmptyFailsTheLoadCheck) {
  struct Needy : Component {
    Ref<GameObject> panel;
    // Left empty as well, but reflected with field instead of required, so it must not appear
    // among the errors.
    Ref<GameObject> optional;
    void reflect(FieldVisitor& v) override {
      v.required("panel", panel);
      v.field("optional", optional);
    }
  };
  w.RegisterScene(2, "C", [](World& world) { world.CreateGameObject("n").AddComponent<Needy>(); });
  w.LoadScene("C");
  w.Step();
  EXPECT_EQ(w.lastLoadErrors(), (std::vector<std::string>{"Needy.panel is not set"}));
  EXPECT_TRUE(w.log().contains("Needy.panel is not set"));
  w.LoadScene("A");
  w.Step();
  // The list describes the latest load only; a load without errors empties it.
  EXPECT_TRUE(w.lastLoadErrors().empty());
}

// References inside records (a list of designer structs) are checked and named with their path;
// vectors and colours beside them hold none and cannot hide one.
TEST_F(SceneTest, RequiredReferencesInsideRecordsAreNamedWithTheirPath) {
  struct Slot {
    Vector3 offset;
    Ref<GameObject> target;
    void reflect(FieldVisitor& v) {
      v.field("offset", offset);
      v.required("target", target);
    }
  };
  struct Slots : Component {
    Color tint;
    std::vector<Slot> slots;
    Ref<GameObject> after;
    void reflect(FieldVisitor& v) override {
      v.field("tint", tint);
      v.field("slots", slots);
      v.required("after", after);
    }
  };
  w.RegisterScene(2, "C", [](World& world) {
    GameObject& go = world.CreateGameObject("n");
    auto& c = go.AddComponent<Slots>();
    // Only the middle slot is left without a target, and everything else that is required is set.
    // The result must therefore be exactly one line, with the slot counted from zero: slots[1].
    c.slots.resize(3);
    c.slots[0].target = &go;
    c.slots[2].target = &go;
    c.after = &go;
  });
  w.LoadScene("C");
  w.Step();
  EXPECT_EQ(w.lastLoadErrors(), (std::vector<std::string>{"Slots.slots[1].target is not set"}));
}

// A copy's references inside records lead to the copy's own objects.
TEST(WorldTest, InstantiateRemapsReferencesInsideRecords) {
  struct Slot {
    Quaternion turn;
    Ref<GameObject> target;
    void reflect(FieldVisitor& v) {
      v.field("turn", turn);
      v.field("target", target);
    }
  };
  struct Holder : Component {
    std::vector<Slot> slots;
    void reflect(FieldVisitor& v) override { v.field("slots", slots); }
  };
  World w;
  GameObject& proto = w.CreateTemplate("proto");
  GameObject& child = w.CreateGameObject("child", &proto.transform());
  auto& h = proto.AddComponent<Holder>();
  h.slots.resize(2);
  h.slots[0].target = &child;
  // A reference to the template's own root must turn into the copy's root, not only references to
  // its children.
  h.slots[1].target = &proto;
  GameObject& copy = w.Instantiate(proto);
  auto* ch = copy.GetComponent<Holder>();
  ASSERT_TRUE(ch);
  ASSERT_EQ(ch->slots.size(), 2u);
  EXPECT_EQ(ch->slots[0].target.get(), &copy.transform().GetChild(0)->gameObject());
  EXPECT_EQ(ch->slots[1].target.get(), &copy);
}

// A long frame (a 5 s hitch) is simulated as the cap only: game time, delayed calls and the
// fixed steps advance by maximumDeltaTime; real time by the whole frame.
TEST(WorldTest, ALongFrameAdvancesGameTimeByTheCapOnly) {
  World w;
  struct Fixed : Component {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
  };
  auto& f = w.CreateGameObject("F").AddComponent<Fixed>();
  int calls = 0;
  f.Invoke("late", 1.0f, [&] { ++calls; });
  // One ordinary frame first, so that the figures taken below are a baseline from a running world
  // and the differences belong to the long frame alone.
  w.Step();
  const double time = w.time().time, real = w.time().realtimeSinceStartup;
  const int steps = f.steps;
  const float cap = w.time().maximumDeltaTime;
  w.Step(5.0f);
  EXPECT_FLOAT_EQ(w.time().deltaTime, cap);
  EXPECT_NEAR(w.time().time - time, cap, 1e-6);
  EXPECT_NEAR(w.time().realtimeSinceStartup - real, 5.0, 1e-6);
  // The allowance of one step is for time left over between fixed steps, since a frame need not
  // end exactly on one.
  EXPECT_NEAR(f.steps - steps, cap / w.time().fixedDeltaTime, 1.0);
  EXPECT_EQ(calls, 0) << "a call due in a second of game time waits";
}

// The statics outlive both worlds, but their values belong to a world: 9 and the object "I" set in
// the first are not seen in the second, which starts again from 5 and an empty reference.
TEST(WorldStaticTest, EachWorldStartsFromTheInitialValue) {
  static WorldStatic<int> counter{5};
  static WorldStatic<Ref<GameObject>> instance;
  {
    World a;
    EXPECT_EQ(counter.get(), 5);
    counter = 9;
    instance = &a.CreateGameObject("I");
    EXPECT_TRUE(*instance);
    EXPECT_EQ(instance->name, "I");
  }
  World b;
  EXPECT_EQ(counter.get(), 5);
  EXPECT_FALSE(*instance);
}

TEST(EventTest, InvokesInOrderAndToleratesChangesDuringInvoke) {
  Event<int> e;
  std::vector<std::string> seen;
  // Declared before the first listener, which captures it by reference and so sees the id that is
  // assigned only further down.
  Event<int>::Id second = 0;
  e.AddListener([&](int v) {
    seen.push_back("a" + std::to_string(v));
    e.RemoveListener(second);  // removed before its turn: not called
    // A listener added during Invoke waits for the next one. Invoke(2) adds another, yet "late"
    // appears once there, from the listener added by Invoke(1). The id removed again in that
    // second round is already gone, which must do no harm.
    e.AddListener([&](int) { seen.push_back("late"); });
  });
  second = e.AddListener([&](int v) { seen.push_back("b" + std::to_string(v)); });
  e.Invoke(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"a1"}));
  seen.clear();
  e.Invoke(2);
  EXPECT_EQ(seen, (std::vector<std::string>{"a2", "late"}));
  Event<int> copy = e;
  EXPECT_EQ(copy.listenerCount(), 0u) << "a copied event starts without listeners";
}

TEST(RandomTest, SeedReplaysAndRangesHoldTheirBounds) {
  RandomGenerator a(42), b(42), c(43);
  std::vector<int> ra, rb, rc;
  for (int i = 0; i < 50; ++i) {
    ra.push_back(a.Range(0, 1000));
    rb.push_back(b.Range(0, 1000));
    rc.push_back(c.Range(0, 1000));
  }
  EXPECT_EQ(ra, rb);
  EXPECT_NE(ra, rc);
  std::vector<int> hits(3);
  for (int i = 0; i < 3000; ++i) {
    // The upper bound of the integer form is excluded, so this yields -1, 0 or 1, counted in
    // hits[0] to hits[2].
    int v = a.Range(-1, 2);
    ASSERT_GE(v, -1);
    ASSERT_LT(v, 2);
    ++hits[std::size_t(v + 1)];
  }
  // About 1000 hits each are expected, with a standard deviation near 26, so 850 leaves wide room.
  // The seed is fixed, so the counts do not vary between runs.
  for (int h : hits) EXPECT_GT(h, 850);  // each of the three values about a third of the time
  EXPECT_EQ(a.Range(5, 5), 5);
  // When the upper bound is not above the lower, the first argument comes back: 5 for both (5, 5)
  // and (5, 3).
  EXPECT_EQ(a.Range(5, 3), 5);
  for (int i = 0; i < 1000; ++i) {
    float f = a.Range(2.0f, 3.0f);
    ASSERT_GE(f, 2.0f);
    // The float form may return its upper bound, unlike the integer form above.
    ASSERT_LE(f, 3.0f);
  }
}

TEST(LogTest, KeepsLinesWithLevelsAndDropsOldestBeyondCapacity) {
  Log log;
  // With room for two lines, the third pushes out "one", and the rest keep their order.
  log.setCapacity(2);
  log.info("one");
  log.warning("two");
  log.error("three");
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(log.lines()[0].text, "two");
  EXPECT_EQ(log.lines()[1].level, LogLevel::Error);
  EXPECT_FALSE(log.contains("one"));
}

TEST(ApplicationTest, OpenUrlAllowsOnlyKnownSchemes) {
  World w;
  for (const char* ok : {"https://example.test/a", "http://x.test", "mailto:a@b.test", "market://details?id=x"})
    Application::OpenURL(ok);
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://", ""}) Application::OpenURL(bad);
  EXPECT_EQ(w.app().openedUrls.size(), 4u);
  EXPECT_TRUE(w.log().contains("OpenURL refused"));
}

// What a window or a page hands to a browser: web addresses of printable characters, nothing else.
TEST(ApplicationTest, OnlyPrintableWebAddressesGoToABrowser) {
  struct Case {
    const char* url;
    bool opened;
  } cases[] = {
      {"https://www.example.com/privacy-policy", true},
      {"http://x.test/?a=1&b=%20", true},
      {"https://", false},
      {"http://", false},
      {"market://details?id=com.studio.fpsgame", false},
      {"mailto:a@b.test", false},
      {"javascript:alert(1)", false},
      {"https://www.example.com/a page", false},
      {"https://x.test/a\tb", false},
      {"https://x.test/\n", false},
      {"https://x.test/\x7f", false},
      {"https://x.test/caf\xc3\xa9", false},
  };
  // This check is narrower than OpenURL: market and mailto addresses pass there but not here.
  for (const auto& c : cases) EXPECT_EQ(Application::isBrowserAddress(c.url), c.opened) << c.url;
}

// Press and release are queued before the same frame. Applied together they would leave the button
// up with no press to see, so the release is held back: frame 1 reports the press, frame 2 the
// release.
TEST(InputTest, TapIsSplitOverTwoFrames) {
  World w;
  w.input().queueButton("Fire", true);
  w.input().queueButton("Fire", false);
  w.Step();
  EXPECT_TRUE(Input::GetButtonDown("Fire"));
  EXPECT_TRUE(Input::GetButton("Fire"));
  w.Step();
  EXPECT_TRUE(Input::GetButtonUp("Fire"));
  EXPECT_FALSE(Input::GetButton("Fire"));
  w.Step();
  // The release is reported for one frame only.
  EXPECT_FALSE(Input::GetButtonUp("Fire"));
}

}  // namespace
