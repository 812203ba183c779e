// The simple object pool: hand-out order, growth limit, returns, and copies destroyed elsewhere.
#include <gtest/gtest.h>

#include <set>

#include "actors/ObjectPoolerSimple.h"
#include "platform/engine/World.h"

using Tavish::Components::ObjectPooling::ObjectPoolerSimple;

namespace {

// Holds a world with one pool, whose fields are set before the step that runs its Start, so the
// list is already filled when a test looks at it. Tests take objects through drain and then check
// the list and what the next request returns.
struct PoolWorld {
  engine::World w;
  engine::Ref<ObjectPoolerSimple> pool;
  PoolWorld(int amount, bool grow, int maxGrow) {
    auto& tpl = w.CreateTemplate("Bullet");
    auto& p = w.CreateGameObject("Pool").AddComponent<ObjectPoolerSimple>();
    p.pooledObject = &tpl;
    p.pooledAmount = amount;
    p.isPoolGrow = grow;
    p.maxGrowAmount = maxGrow;
    pool = &p;
    w.Step();
  }
  // Takes objects until the pool says none (at most 20); each is activated as a user would.
  int drain() {
    // Activation matters in this loop: an inactive copy counts as free, so the same one could be
    // handed out again until the bound of 20 ended the loop.
    int n = 0;
    while (n < 20) {
      engine::GameObject* go = pool->GetPooledObject();
      if (!go) break;
      go->SetActive(true);
      ++n;
    }
    return n;
  }
};

TEST(ObjectPoolerSimpleTest, MakesInactiveCopiesAtStartAndIsTheLastPoolWoken) {
  PoolWorld pw(3, false, 0);
  ASSERT_EQ(pw.pool->pooledObjectsList.size(), 3u);
  for (auto& r : pw.pool->pooledObjectsList) EXPECT_FALSE(r->activeSelf());
  EXPECT_EQ(ObjectPoolerSimple::instance.get().get(), pw.pool.get());
  // No step follows, so the static instance changes as soon as the component is added.
  auto& second = pw.w.CreateGameObject("Pool2").AddComponent<ObjectPoolerSimple>();
  EXPECT_EQ(ObjectPoolerSimple::instance.get().get(), &second);
}

TEST(ObjectPoolerSimpleTest, HandsOutUpToItsLimit) {
  struct Case { int amount; bool grow; int maxGrow; int handedOut; };
  // Starting from 3, growth to 5 gives 5 and no growth gives 3. A limit of 2 lies below the
  // starting amount and removes nothing, so 3 remain; an empty pool grows to 4.
  for (Case c : {Case{3, true, 5, 5}, Case{3, false, 5, 3}, Case{3, true, 2, 3}, Case{0, true, 4, 4}}) {
    PoolWorld pw(c.amount, c.grow, c.maxGrow);
    EXPECT_EQ(pw.drain(), c.handedOut) << c.amount << " " << c.grow << " " << c.maxGrow;
    EXPECT_EQ(pw.pool->GetPooledObject(), nullptr);
  }
}

TEST(ObjectPoolerSimpleTest, AGrownCopyIsActiveAndAReturnedOneComesBackFirst) {
  PoolWorld pw(2, true, 3);
  pw.drain();
  ASSERT_EQ(pw.pool->pooledObjectsList.size(), 3u);
  EXPECT_TRUE(pw.pool->lastCreated->activeSelf());
  engine::GameObject* second = pw.pool->pooledObjectsList[1].get();
  pw.pool->DestroyPooledObject(second);
  EXPECT_FALSE(second->activeSelf());
  // The pool is at its limit of 3 with the other two active, so the returned copy is the only one
  // it can give.
  EXPECT_EQ(pw.pool->GetPooledObject(), second);
}

TEST(ObjectPoolerSimpleTest, CopiesDestroyedElsewhereArePrunedAndFreeTheirPlace) {
  PoolWorld pw(3, true, 3);
  EXPECT_EQ(pw.drain(), 3);
  pw.w.Destroy(pw.pool->pooledObjectsList[0].get());
  // Destruction takes effect during the step; only then does the list hold a dead reference.
  pw.w.Step();
  // Without pruning the dead copy would still count and the pool would refuse to grow.
  engine::GameObject* go = pw.pool->GetPooledObject();
  ASSERT_NE(go, nullptr);
  // Two survivors and one new copy.
  EXPECT_EQ(pw.pool->pooledObjectsList.size(), 3u);
  for (auto& r : pw.pool->pooledObjectsList) EXPECT_TRUE(r);
}

}  // namespace
