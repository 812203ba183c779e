// Reaching an optional partner: the slot reads empty until the instance claims it, again once the
// owner is destroyed, and only the owner can release it; each world starts empty.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "progress/Partner.h"

namespace {

// A plain interface with no tie to the engine, so callers need not know the component behind it.
class Greeter {
 public:
  virtual ~Greeter() = default;
  virtual int Greet() = 0;
};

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
  // The same object is passed as the owning component and as the interface callers receive.
  Partner<Greeter>::claim(&c, &c);
  ASSERT_EQ(Partner<Greeter>::get(), static_cast<Greeter*>(&c));
  // The usual calling pattern: the partner is optional, so it is looked up and tested at each use.
  if (auto* g = Partner<Greeter>::get()) g->Greet();
  EXPECT_EQ(c.calls, 1);
  // There is no release call here; destroying the owner is enough to empty the slot, so callers
  // cannot get a dangling pointer.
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
  // Without the owner check, a replaced partner shutting down late would take out its successor.
  Partner<Greeter>::release(&a);  // the earlier owner no longer holds it
  EXPECT_EQ(Partner<Greeter>::get(), static_cast<Greeter*>(&b));
  Partner<Greeter>::release(&b);
  EXPECT_EQ(Partner<Greeter>::get(), nullptr);
}

TEST(Partner, EachWorldStartsWithoutAPartner) {
  {
    engine::World w;
    auto& a = w.CreateGameObject("A").AddComponent<GreeterComponent>();
    Partner<Greeter>::claim(&a, &a);
    EXPECT_NE(Partner<Greeter>::get(), nullptr);
  }
  // The first owner never released its claim, so the empty slot here comes from the change of
  // world.
  engine::World fresh;
  EXPECT_EQ(Partner<Greeter>::get(), nullptr);
}

}  // namespace
