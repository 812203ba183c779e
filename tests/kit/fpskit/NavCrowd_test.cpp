// The crowd's neighbour search and collision passes, on a flat floor: every agent's neighbours
// are exactly its six nearest within range, however packed or spread the crowd is, and a packed
// crowd is pushed apart.
#include <gtest/gtest.h>

#include <DetourCrowd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Random.h"
#include "kit/fpskit/NavCrowd.h"
#include "kit/fpskit/NavMesh.h"

using engine::Bounds;
using fpskit::NavCrowd;
using fpskit::NavMesh;

namespace {

// Floor 60 x 60 with its top at y = 0.
const Bounds kFloor{{0, -0.5f, 0}, {30, 0.5f, 30}};

dtCrowdAgentParams npcParams() {
  dtCrowdAgentParams p{};
  p.radius = 0.4f;
  p.height = 2;
  p.maxAcceleration = 40;
  p.maxSpeed = 3.5f;
  p.collisionQueryRange = p.radius * 12;
  p.pathOptimizationRange = p.radius * 30;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
  p.separationWeight = 2;
  return p;
}

struct Layout {
  const char* name;
  int count;
  float spread;  // metres: agents are dropped at random within this square around the centre
};

class NavCrowdNeighbours : public ::testing::TestWithParam<Layout> {};

TEST_P(NavCrowdNeighbours, AreTheSixNearestWithinRange) {
  const Layout layout = GetParam();
  NavMesh mesh;
  ASSERT_TRUE(mesh.build({kFloor}));
  NavCrowd crowd(256, 2.0f, *mesh.detourMesh());
  ASSERT_TRUE(crowd.ok());
  engine::RandomGenerator random;
  random.Seed(11);
  std::vector<int> slots;
  for (int i = 0; i < layout.count; ++i) {
    const float pos[3] = {random.Range(-layout.spread, layout.spread) / 2, 0, random.Range(-layout.spread, layout.spread) / 2};
    const int slot = crowd.addAgent(pos, npcParams());
    ASSERT_GE(slot, 0);
    slots.push_back(slot);
  }
  for (int step = 0; step < 3; ++step) {
    // Neighbours are found before anyone moves in the step: where they stand now.
    std::vector<std::array<float, 3>> at;
    for (int s : slots) at.push_back({crowd.getAgent(s)->npos[0], crowd.getAgent(s)->npos[1], crowd.getAgent(s)->npos[2]});
    crowd.update(1.0f / 60);
    const float range = npcParams().collisionQueryRange;
    for (std::size_t a = 0; a < slots.size(); ++a) {
      std::vector<std::pair<float, int>> near;
      for (std::size_t b = 0; b < slots.size(); ++b) {
        if (a == b) continue;
        const float dx = at[a][0] - at[b][0], dz = at[a][2] - at[b][2];
        if (dx * dx + dz * dz <= range * range) near.push_back({dx * dx + dz * dz, slots[b]});
      }
      std::sort(near.begin(), near.end());
      near.resize(std::min<std::size_t>(near.size(), DT_CROWDAGENT_MAX_NEIGHBOURS));
      const dtCrowdAgent& ag = *crowd.getAgent(slots[a]);
      ASSERT_EQ(ag.nneis, int(near.size())) << layout.name << ", step " << step << ", agent " << a;
      for (int k = 0; k < ag.nneis; ++k) {
        EXPECT_EQ(ag.neis[k].idx, near[std::size_t(k)].second) << layout.name << ", step " << step << ", agent " << a;
        EXPECT_FLOAT_EQ(ag.neis[k].dist, near[std::size_t(k)].first);
      }
    }
  }
}

// Packed: far more agents within one another's range than the 32 a proximity grid would stop
// at. Spread: most alone or in twos, over a floor too wide for agent-sized cells.
INSTANTIATE_TEST_SUITE_P(Layouts, NavCrowdNeighbours,
                         ::testing::Values(Layout{"packed", 120, 4}, Layout{"loose", 60, 16}, Layout{"spread", 12, 56},
                                           Layout{"alone", 1, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(NavCrowd, APackedCrowdIsPushedApart) {
  NavMesh mesh;
  ASSERT_TRUE(mesh.build({kFloor}));
  NavCrowd crowd(64, 2.0f, *mesh.detourMesh());
  ASSERT_TRUE(crowd.ok());
  std::vector<int> slots;
  for (int i = 0; i < 40; ++i) {  // a column a few centimetres apart, standing still
    const float pos[3] = {0.01f * float(i % 7), 0, 0.01f * float(i / 7)};
    slots.push_back(crowd.addAgent(pos, npcParams()));
  }
  auto worstOverlap = [&] {
    float worst = 0;
    for (std::size_t a = 0; a < slots.size(); ++a)
      for (std::size_t b = a + 1; b < slots.size(); ++b) {
        const float* p = crowd.getAgent(slots[a])->npos;
        const float* q = crowd.getAgent(slots[b])->npos;
        worst = std::max(worst, 0.8f - std::hypot(p[0] - q[0], p[2] - q[2]));
      }
    return worst;
  };
  const float before = worstOverlap();
  for (int step = 0; step < 600; ++step) crowd.update(1.0f / 60);
  EXPECT_GT(before, 0.7f);
  EXPECT_LT(worstOverlap(), 0.1f);  // metres: nobody stands in anybody else any more
}

}  // namespace
