// The world keeps the answers of its type finds and its walk order until the hierarchy
// changes: finds asked again without a change reuse them, and every kind of change makes the
// next find look again. GetComponent remembers per class which casts fail.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/World.h"

using namespace engine;

namespace {

struct Beacon : Component {};
struct LoudBeacon : Beacon {};
struct Other : Component {};
struct Tagged {  // not a component: a cross cast
  virtual ~Tagged() = default;
};
struct TaggedOther : Other, Tagged {};

TEST(FindCache, AskingAgainWithoutAChangeKeepsTheAnswer) {
  World w;
  GameObject& a = w.CreateGameObject("A");
  auto& b = a.AddComponent<Beacon>();
  const uint64_t before = w.hierarchyVersion();
  EXPECT_EQ(w.FindObjectOfType<Beacon>(), &b);
  EXPECT_EQ(w.FindObjectOfType<Beacon>(), &b);
  EXPECT_EQ(w.FindObjectsOfType<Beacon>(), std::vector<Beacon*>{&b});
  EXPECT_EQ(w.FindObjectOfType<Other>(), nullptr);
  EXPECT_EQ(w.hierarchyVersion(), before) << "a find changes nothing, so its answer stays valid";
  // Steps without changes to the hierarchy keep the version too.
  w.Step();
  w.Step();
  EXPECT_EQ(w.hierarchyVersion(), before);
  EXPECT_EQ(w.FindObjectOfType<Beacon>(), &b);
}

TEST(FindCache, NewObjectsAndComponentsAreFound) {
  World w;
  GameObject& a = w.CreateGameObject("A");
  EXPECT_EQ(w.FindObjectOfType<Beacon>(), nullptr);  // remembered as none
  GameObject& child = w.CreateGameObject("Child", &a.transform());
  auto& b = child.AddComponent<Beacon>();
  EXPECT_EQ(w.FindObjectOfType<Beacon>(), &b);
  auto& loud = a.AddComponent<LoudBeacon>();
  EXPECT_EQ(w.FindObjectOfType<Beacon>(), &loud) << "A comes before its child";
  EXPECT_EQ(w.FindObjectsOfType<Beacon>(), (std::vector<Beacon*>{&loud, &b}));
  GameObject& copy = w.Instantiate(child);
  EXPECT_EQ(w.FindObjectsOfType<Beacon>().size(), 3u);
  EXPECT_EQ(w.FindObjectsOfType<Beacon>().back(), copy.GetComponent<Beacon>());
}

TEST(FindCache, ActivationIsSeen) {
  World w;
  GameObject& a = w.CreateGameObject("A");
  GameObject& child = w.CreateGameObject("Child", &a.transform());
  auto& b = child.AddComponent<Beacon>();
  child.tag = "Flag";
  EXPECT_EQ(w.FindObjectOfType<Beacon>(), &b);
  EXPECT_EQ(w.FindWithTag("Flag"), &child);
  a.SetActive(false);
  EXPECT_EQ(w.FindObjectOfType<Beacon>(), nullptr);
  EXPECT_EQ(w.FindObjectOfType<Beacon>(true), &b);
  EXPECT_EQ(w.FindWithTag("Flag"), nullptr);
  EXPECT_EQ(w.Find("Child"), nullptr);
  a.SetActive(true);
  EXPECT_EQ(w.FindObjectOfType<Beacon>(), &b);
  EXPECT_EQ(w.FindGameObjectsWithTag("Flag"), std::vector<GameObject*>{&child});
  EXPECT_EQ(w.Find("Child"), &child);
}

TEST(FindCache, TagsAndNamesAreReadAfresh) {
  World w;
  GameObject& a = w.CreateGameObject("A");
  EXPECT_EQ(w.FindWithTag("Flag"), nullptr);
  a.tag = "Flag";  // a plain field: no hierarchy change, still seen
  EXPECT_EQ(w.FindWithTag("Flag"), &a);
  a.name = "Renamed";
  EXPECT_EQ(w.Find("Renamed"), &a);
  EXPECT_EQ(w.Find("A"), nullptr);
}

TEST(FindCache, DestroyedObjectsAndComponentsAreGone) {
  World w;
  GameObject& a = w.CreateGameObject("A");
  GameObject& c = w.CreateGameObject("C");
  auto& first = a.AddComponent<Beacon>();
  auto& second = c.AddComponent<Beacon>();
  EXPECT_EQ(w.FindObjectOfType<Beacon>(), &first);
  w.DestroyImmediate(&first);
  EXPECT_EQ(w.FindObjectOfType<Beacon>(), &second);
  w.Destroy(&c);
  w.Step();
  EXPECT_EQ(w.FindObjectOfType<Beacon>(), nullptr);
  EXPECT_TRUE(w.FindObjectsOfType<Beacon>().empty());
}

TEST(FindCache, ParentsAndSiblingOrderAreSeen) {
  World w;
  GameObject& p = w.CreateGameObject("P");
  GameObject& x = w.CreateGameObject("X", &p.transform());
  GameObject& y = w.CreateGameObject("Y", &p.transform());
  auto& bx = x.AddComponent<Beacon>();
  auto& by = y.AddComponent<Beacon>();
  EXPECT_EQ(w.FindObjectOfType<Beacon>(), &bx);
  y.transform().SetSiblingIndex(0);
  EXPECT_EQ(w.FindObjectOfType<Beacon>(), &by);
  GameObject& off = w.CreateGameObject("Off");
  off.SetActive(false);
  y.transform().SetParent(&off.transform());
  EXPECT_EQ(w.FindObjectOfType<Beacon>(), &bx);
  EXPECT_EQ(w.FindObjectsOfType<Beacon>(true), (std::vector<Beacon*>{&bx, &by}));
}

TEST(FindCache, SurvivorsComeAfterTheScene) {
  World w;
  GameObject& first = w.CreateGameObject("First");
  GameObject& second = w.CreateGameObject("Second");
  auto& b1 = first.AddComponent<Beacon>();
  auto& b2 = second.AddComponent<Beacon>();
  EXPECT_EQ(w.FindObjectOfType<Beacon>(), &b1);
  w.DontDestroyOnLoad(first);
  EXPECT_EQ(w.FindObjectOfType<Beacon>(), &b2);
}

TEST(FindCache, EachKindOfChangeMovesTheVersion) {
  World w;
  GameObject& a = w.CreateGameObject("A");
  uint64_t v = w.hierarchyVersion();
  auto changed = [&] {
    bool c = w.hierarchyVersion() != v;
    v = w.hierarchyVersion();
    return c;
  };
  GameObject& b = w.CreateGameObject("B", &a.transform());
  EXPECT_TRUE(changed()) << "create";
  auto& beacon = b.AddComponent<Beacon>();
  EXPECT_TRUE(changed()) << "add component";
  b.SetActive(false);
  EXPECT_TRUE(changed()) << "deactivate";
  b.SetActive(false);
  EXPECT_FALSE(changed()) << "no change, no new version";
  b.transform().SetParent(nullptr);
  EXPECT_TRUE(changed()) << "reparent";
  w.DestroyImmediate(&beacon);
  EXPECT_TRUE(changed()) << "destroy component";
  w.DestroyImmediate(&b);
  EXPECT_TRUE(changed()) << "destroy object";
}

TEST(CastMemo, SubclassesUnrelatedAndCrossCasts) {
  World w;
  GameObject& a = w.CreateGameObject("A");
  auto& o = a.AddComponent<TaggedOther>();
  auto& loud = a.AddComponent<LoudBeacon>();
  for (int round = 0; round < 2; ++round) {  // the second round answers from the memo
    EXPECT_EQ(a.GetComponent<Beacon>(), &loud);
    EXPECT_EQ(a.GetComponent<LoudBeacon>(), &loud);
    EXPECT_EQ(a.GetComponent<Other>(), &o);
    EXPECT_EQ(a.GetComponent<Tagged>(), static_cast<Tagged*>(&o));
    EXPECT_EQ(a.GetComponent<Component>(), &a.transform());
    EXPECT_EQ(a.GetComponents<Beacon>(), std::vector<Beacon*>{&loud});
  }
  GameObject& plain = w.CreateGameObject("Plain");
  auto& beacon = plain.AddComponent<Beacon>();
  EXPECT_EQ(plain.GetComponent<LoudBeacon>(), nullptr) << "a Beacon is no LoudBeacon";
  EXPECT_EQ(plain.GetComponent<Beacon>(), &beacon);
  EXPECT_EQ(plain.GetComponent<Tagged>(), nullptr);
}

}  // namespace

namespace {

struct SysA : WorldSystem {};
struct SysB : WorldSystem {};
struct SysB2 : SysB {};
struct SysC : WorldSystem {};

// system<T>() remembers its answer per type; adding a system makes every type look again, and
// the answer is the first system that is a T, as a search over the systems in order finds.
TEST(FindCache, SystemLookupsFollowAddedSystems) {
  World w;
  EXPECT_EQ(w.system<SysA>(), nullptr);
  EXPECT_EQ(w.system<SysB>(), nullptr);  // a miss is remembered too...
  SysB2& b2 = w.addSystem<SysB2>();
  EXPECT_EQ(w.system<SysB>(), &b2);  // ...until a system is added; a derived one counts
  EXPECT_EQ(w.system<SysB2>(), &b2);
  EXPECT_EQ(w.system<SysA>(), nullptr);
  SysA& a = w.addSystem<SysA>();
  SysB& b = w.addSystem<SysB>();
  EXPECT_EQ(w.system<SysA>(), &a);
  EXPECT_EQ(w.system<SysB>(), &b2) << "the first one added wins";
  EXPECT_EQ(w.system<SysC>(), nullptr);
  SysC& c = w.addSystem<SysC>();
  EXPECT_EQ(w.system<SysC>(), &c);
  EXPECT_EQ(w.system<SysA>(), &a);
  (void)b;
  // Another world has systems of its own.
  World other;
  EXPECT_EQ(other.system<SysA>(), nullptr);
  EXPECT_EQ(w.system<SysA>(), &a);
}

}  // namespace
