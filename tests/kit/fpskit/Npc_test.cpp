#include "kit/fpskit/Npc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/World.h"
#include "kit/fpskit/NavMeshAgent.h"
#include "kit/fpskit/TestArena.h"
#include "kit/fpskit/WaypointGroup.h"

namespace fpskit {
namespace {

// One enemy in an open arena, 12 units in front of the player or behind a wall.
struct Scene {
  engine::World w;
  TestArena a;
  Npc* npc = nullptr;
  Scene(bool wallBetween, bool facingPlayer) {
    TestArena::Options o;
    o.enemies = 0;
    o.innerWalls = false;
    a = TestArena::build(w, o);
    engine::World::BuildScope scope(w);
    if (wallBetween) TestArena::box(w, "Wall", {0, 1.5f, -9}, {6, 3, 1});
    engine::GameObject& go = w.Instantiate(*a.enemyTemplate, {0, 0, -3},
                                           engine::Quaternion::Euler(0, facingPlayer ? 180.0f : 0.0f, 0));
    npc = go.GetComponent<Npc>();
    npc->attackRange = 25;
  }
};

TEST(Npc, ModesTurnToAttackOnSightOnly) {
  struct Case {
    const char* mode;
    bool wall;
    bool facing;
    bool attacks;
  };
  const Case cases[] = {
      {"watch", false, true, true},   {"watch", true, true, false},  {"watch", false, false, false},
      {"patrol", false, true, true},  {"patrol", true, true, false},
  };
  for (const Case& c : cases) {
    Scene s(c.wall, c.facing);
    s.npc->huntPlayer = false;
    s.npc->standWatch = std::string(c.mode) == "watch";
    s.npc->walkOnPatrol = !s.npc->standWatch;
    if (s.npc->walkOnPatrol) {
      engine::GameObject& g = s.w.CreateGameObject("Route");
      auto& grp = g.AddComponent<WaypointGroup>();
      s.w.CreateGameObject("P0", &g.transform()).transform().SetPosition({-2, 0, -3});
      s.w.CreateGameObject("P1", &g.transform()).transform().SetPosition({2, 0, -3});
      s.npc->patrolGroup = &grp;
    }
    s.w.StepSeconds(1.5);
    EXPECT_EQ(s.npc->state == Npc::State::Attacking, c.attacks) << c.mode << " wall " << c.wall << " facing " << c.facing;
    EXPECT_EQ(s.npc->shotsFired > 0, c.attacks) << c.mode;
    EXPECT_EQ(s.a.player->hitPoints < 100, c.attacks && s.npc->shotsFired > 0 ? s.a.player->hitPoints < 100 : false);
  }
}

// Whether the segment a-b passes through the axis-aligned box [lo, hi] (slab test).
bool segmentMeetsBox(engine::Vector3 a, engine::Vector3 b, engine::Vector3 lo, engine::Vector3 hi) {
  float t0 = 0, t1 = 1;
  const float o[3] = {a.x, a.y, a.z}, d[3] = {b.x - a.x, b.y - a.y, b.z - a.z};
  const float l[3] = {lo.x, lo.y, lo.z}, h[3] = {hi.x, hi.y, hi.z};
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < 1e-9f) {
      if (o[i] < l[i] || o[i] > h[i]) return false;
      continue;
    }
    float ta = (l[i] - o[i]) / d[i], tb = (h[i] - o[i]) / d[i];
    t0 = std::max(t0, std::min(ta, tb));
    t1 = std::min(t1, std::max(ta, tb));
    if (t0 > t1) return false;
  }
  return true;
}

TEST(Npc, HunterWalksAroundAWallToThePlayer) {
  // Scene's wall, x -3..3, z -9.5..-8.5, stands between the NPC and the player.
  Scene s(true, true);
  s.npc->transform().SetPosition({0, 0, 0});
  constexpr float kBodyRadius = 0.35f;  // the enemy template's capsule
  const engine::Vector3 wallLo{-3, 0, -9.5f}, wallHi{3, 3, -8.5f};
  auto insideWall = [&](engine::Vector3 p) {
    return std::fabs(p.x) < 3 + kBodyRadius && std::fabs(p.z + 9) < 0.5f + kBodyRadius;
  };
  bool crossed = false, shotThroughWall = false;
  int shots = 0;
  float closest = 1e9f;
  for (int frame = 0; frame < 60 * 8 && !crossed; ++frame) {
    s.w.Step();
    engine::Vector3 p = s.npc->transform().position();
    crossed = insideWall(p);
    closest = std::min(closest, engine::Vector3::Distance(p, s.a.player->transform().position()));
    if (s.npc->shotsFired > shots) {
      shots = s.npc->shotsFired;
      engine::Vector3 playerChest = s.a.player->transform().position() + engine::Vector3{0, 1.3f, 0};
      shotThroughWall |= segmentMeetsBox(s.npc->eyePosition(), playerChest, wallLo, wallHi);
    }
  }
  EXPECT_FALSE(crossed) << "walked into the wall at " << s.npc->transform().position().x << ", "
                        << s.npc->transform().position().z;
  EXPECT_FALSE(shotThroughWall);
  // It came round the wall's end into sight and opened fire.
  EXPECT_LT(closest, 12);
  EXPECT_EQ(s.npc->state, Npc::State::Attacking);
  EXPECT_GT(shots, 0);
  EXPECT_LT(s.a.player->hitPoints, 100);
}

// Blind hunters (they never stop to shoot) started side by side, all after one player who
// stands still: the last stretch of their paths ends on the same point.
struct Convergence {
  float closest = 1e9f;         // nearest two hunters over the last second, metres, flat
  float farthestFromPlayer = 0;  // at the end
  bool allOnMesh = true;
};

Convergence converge(int hunters, bool withAgents) {
  engine::World w;
  w.random().Seed(3);
  TestArena::Options o;
  o.enemies = 0;
  o.innerWalls = false;
  o.playerPosition = {0, 0, -10};
  TestArena a = TestArena::build(w, o);
  a.player->maximumHitPoints = a.player->hitPoints = 1e9f;
  std::vector<Npc*> npcs;
  {
    engine::World::BuildScope scope(w);
    for (int i = 0; i < hunters; ++i) {
      Npc& n = a.spawnEnemy(w, {-3.0f + 6.0f * float(i) / float(std::max(hunters - 1, 1)), 0, 6});
      n.sightRange = 0;
      npcs.push_back(&n);
    }
  }
  if (!withAgents)
    for (Npc* n : npcs) n->agent()->SetEnabled(false);  // the transform moved along NavPath's corners
  Convergence c;
  for (int frame = 0; frame < 60 * 10; ++frame) {
    w.Step();
    if (frame < 60 * 9) continue;
    for (std::size_t i = 0; i < npcs.size(); ++i)
      for (std::size_t j = i + 1; j < npcs.size(); ++j) {
        engine::Vector3 d = npcs[i]->transform().position() - npcs[j]->transform().position();
        d.y = 0;
        c.closest = std::min(c.closest, d.magnitude());
      }
  }
  for (Npc* n : npcs) {
    engine::Vector3 d = n->transform().position() - a.player->transform().position();
    d.y = 0;
    c.farthestFromPlayer = std::max(c.farthestFromPlayer, d.magnitude());
    c.allOnMesh = c.allOnMesh && n->agent()->isOnNavMesh();
  }
  return c;
}

TEST(Npc, HuntersConvergingOnThePlayerStayApartByTheirRadii) {
  constexpr float kBodyRadius = 0.35f;  // the enemy template's capsule
  for (int hunters : {2, 4}) {
    Convergence c = converge(hunters, true);
    EXPECT_TRUE(c.allOnMesh) << hunters;
    EXPECT_GE(c.closest, 0.9f * 2 * kBodyRadius) << hunters << " hunters";
    // They did come all the way: round the player, shoulder to shoulder.
    EXPECT_LT(c.farthestFromPlayer, 2.0f) << hunters << " hunters";
  }
  // Walking the corners by hand, they end on top of each other.
  Convergence byHand = converge(2, false);
  EXPECT_LT(byHand.closest, 0.1f);
}

TEST(Npc, WalksWithItsOwnAgentWhetherTheTemplateCarriesOneOrNot) {
  engine::World w;
  TestArena::Options o;
  o.enemies = 0;
  o.innerWalls = false;
  TestArena a = TestArena::build(w, o);
  engine::GameObject& bare = w.CreateTemplate("Bare");
  bare.AddComponent<Npc>();
  Npc* fromBare = nullptr;
  Npc* fromKit = nullptr;
  {
    engine::World::BuildScope scope(w);
    fromBare = w.Instantiate(bare, {3, 0, 5}, engine::Quaternion::identity()).GetComponent<Npc>();
    fromKit = &a.spawnEnemy(w, {-3, 0, 5});
  }
  EXPECT_EQ(bare.GetComponents<NavMeshAgent>().size(), 0u);  // the template itself is left alone
  for (Npc* n : {fromBare, fromKit}) {
    ASSERT_EQ(n->gameObject().GetComponents<NavMeshAgent>().size(), 1u);
    NavMeshAgent* ag = n->agent();
    ASSERT_NE(ag, nullptr);
    EXPECT_EQ(ag, n->GetComponent<NavMeshAgent>());  // its own, not the template's
    EXPECT_FLOAT_EQ(ag->radius, Npc::kAgentRadius);
    EXPECT_FALSE(ag->updateRotation);
  }
  fromBare->sightRange = fromKit->sightRange = 0;
  w.StepSeconds(0.5);
  for (Npc* n : {fromBare, fromKit}) {
    EXPECT_TRUE(n->agent()->isOnNavMesh());
    EXPECT_TRUE(n->moving);
    EXPECT_NEAR(n->agent()->speed, n->runSpeed, 1e-5f);
    EXPECT_GT(n->agent()->velocity().magnitude(), 0.5f * n->runSpeed);
  }
  // A dead NPC leaves the crowd.
  DamageInfo kill;
  kill.amount = 1000;
  fromKit->ApplyDamage(kill);
  EXPECT_FALSE(fromKit->agent() && fromKit->agent()->isOnNavMesh());
}

}  // namespace
}  // namespace fpskit

namespace fpskit {
namespace {

// A crowd of hunters kept apart round a player who cannot die: those at the back see past the
// bodies of those in front, so in the end every one of them is attacking (a wall still hides
// the player: HunterWalksAroundAWallToThePlayer).
TEST(Npc, HuntersAtTheBackOfACrowdSeePastTheOnesInFront) {
  engine::World w;
  w.random().Seed(7);
  TestArena::Options o;
  o.enemies = 50;
  TestArena a = TestArena::build(w, o);
  a.player->maximumHitPoints = a.player->hitPoints = 1e12f;
  w.StepSeconds(90);
  int attacking = 0, living = 0;
  for (auto& e : a.enemies) {
    if (!e || e->dead) continue;
    ++living;
    attacking += e->state == Npc::State::Attacking;
  }
  EXPECT_EQ(living, 50);
  EXPECT_EQ(attacking, living);
}

// However many living bodies stand on the line (twenty here, forty body parts), they hide
// nothing; a wall on it does.
TEST(Npc, AnyNumberOfLivingBodiesOnTheLineHideNothingButAWallDoes) {
  for (bool wall : {false, true}) {
    Scene s(wall, true);
    engine::World::BuildScope scope(s.w);
    for (int i = 0; i < 20; ++i) s.w.Instantiate(*s.a.enemyTemplate, {0, 0, -4.0f - 0.25f * float(i)}, engine::Quaternion::identity());
    s.w.Step();
    EXPECT_EQ(s.npc->canSee(s.a.player->gameObject()), !wall) << (wall ? "behind a wall" : "behind the crowd");
  }
}

}  // namespace
}  // namespace fpskit
