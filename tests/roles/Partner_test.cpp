// Reaching an optional partner: the slot reads empty until the instance claims it, again once the
// owner is destroyed, and only the owner can release it; each world starts empty.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "roles/Partner.h"

namespace {

class Greeter {
 public:
  virtual ~Greeter() = default;
  virtual int Greet() = 0;
};

// Inherits both the component and the plain role interface, so one object can be passed to claim
// twice: once as the role to call and once as the owner whose lifetime decides how long the slot
// stays filled.
class GreeterComponent : public engine::Component, public Greeter {
 public:
  int calls = 0;
  int Greet() override { return ++calls; }
};

using game::Partner;

TEST(Partner, EmptyUntilClaimedThenCallableUntilTheOwnerIsDestroyed) {
  engine::World w;
  EXPECT_EQ(Partner<Greeter>::get(), nullptr);
  auto& go = w.CreateGameObject("Greeter");
  auto& c = go.AddComponent<GreeterComponent>();
  Partner<Greeter>::claim(&c, &c);
  ASSERT_EQ(Partner<Greeter>::get(), static_cast<Greeter*>(&c));
  if (auto* g = Partner<Greeter>::get()) g->Greet();
  EXPECT_EQ(c.calls, 1);
  // No release is called before this, so the slot has to read empty purely because its owner is
  // gone.
  w.DestroyImmediate(&go);
  EXPECT_EQ(Partner<Greeter>::get(), nullptr);
}

TEST(Partner, OnlyTheOwnerReleasesAndALaterClaimReplaces) {
  engine::World w;
  auto& a = w.CreateGameObject("A").AddComponent<GreeterComponent>();
  auto& b = w.CreateGameObject("B").AddComponent<GreeterComponent>();
  Partner<Greeter>::claim(&a, &a);
  Partner<Greeter>::release(&b);  // not the owner: no effect
  EXPECT_EQ(Partner<Greeter>::get(), static_cast<Greeter*>(&a));
  Partner<Greeter>::claim(&b, &b);
  EXPECT_EQ(Partner<Greeter>::get(), static_cast<Greeter*>(&b));
  // An instance replaced by a newer one may still release on its way out; that must not empty the
  // slot the newer one now holds.
  Partner<Greeter>::release(&a);  // the earlier owner no longer holds it
  EXPECT_EQ(Partner<Greeter>::get(), static_cast<Greeter*>(&b));
  Partner<Greeter>::release(&b);
  EXPECT_EQ(Partner<Greeter>::get(), nullptr);
}

// The claim is left unreleased when the inner world ends, so the second world would see it if the
// slot outlived its world.
TEST(Partner, EachWorldStartsWithoutAPartner) {
  {
    engine::World w;
    auto& a = w.CreateGameObject("A").AddComponent<GreeterComponent>();
    Partner<Greeter>::claim(&a, &a);
    EXPECT_NE(Partner<Greeter>::get(), nullptr);
  }
  engine::World fresh;
  EXPECT_EQ(Partner<Greeter>::get(), nullptr);
}

}  // namespace

// --- the single-instance claim and stored indices, the two other helpers of this folder ---
#include "platform/engine/Log.h"
#include "progress/SingleInstance.h"
#include "progress/StoredIndex.h"

namespace {

// Claims in Awake and releases in OnDestroy. The result is kept in won because a losing copy still
// exists until the end of the frame and can be asked.
class Solo : public engine::Component {
 public:
  static engine::WorldStatic<engine::Ref<Solo>> instance;
  bool won = false;
  void Awake() override { won = game::claimInstance(instance, *this); }
  void OnDestroy() override { game::releaseInstance(instance, *this); }
};
engine::WorldStatic<engine::Ref<Solo>> Solo::instance;

TEST(SingleInstance, FirstLiveCopyWinsALaterOneDestroysItsObjectAndTheSlotFreesWithTheWinner) {
  engine::World w;
  auto& first = w.CreateGameObject("First").AddComponent<Solo>();
  auto& secondGo = w.CreateGameObject("Second");
  auto& second = secondGo.AddComponent<Solo>();
  EXPECT_TRUE(first.won);
  EXPECT_FALSE(second.won);
  // The first get reaches this world's Ref, the second the raw pointer inside it.
  EXPECT_EQ(Solo::instance.get().get(), &first);
  w.Step();  // the loser's object goes at the end of the frame
  EXPECT_EQ(w.Find("Second"), nullptr);
  // The loser's OnDestroy has also called releaseInstance by now, and the winner must still hold
  // the slot.
  EXPECT_EQ(Solo::instance.get().get(), &first);
  w.DestroyImmediate(&first.gameObject());
  EXPECT_EQ(Solo::instance.get().get(), nullptr);
}

TEST(StoredIndex, ValuesOutsideTheRangeAreClampedWithOneWarning) {
  struct Case { int stored; int used; bool warns; };
  // Both ends of 0..5 are kept without a warning; -1 becomes 0 and 6 becomes 5. The lowest int is
  // written as a subtraction because 2147483648 does not fit an int literal.
  const Case cases[] = {{3, 3, false}, {0, 0, false}, {5, 5, false}, {-1, 0, true},
                        {6, 5, true}, {2147483647, 5, true}, {-2147483647 - 1, 0, true}};
  for (const Case& c : cases) {
    // A new world per case keeps an earlier case's warning out of the log being searched.
    engine::World w;
    game::keys::SelectedEnvironment.set(c.stored);
    EXPECT_EQ(game::readClampedIndex(game::keys::SelectedEnvironment, 0, 5, "Menu"), c.used) << c.stored;
    EXPECT_EQ(w.log().contains("Menu: SelectedEnvironment " + std::to_string(c.stored) + " is outside 0..5"),
              c.warns) << c.stored;
  }
}

}  // namespace
