#pragma once
// The crowd that walks a world's NavMeshAgents over one navigation mesh: each agent follows its
// path corridor (Detour's), steers to the next corners, keeps apart from its nearest neighbours
// and is pushed out of any it overlaps, then slides along the mesh. The steps, their order and
// their arithmetic are Detour's crowd update, so agents walk as they did on it, with three
// differences that only remove work:
//  - neighbours come from a grid of agent centres made each step: each agent takes its six
//    nearest within range out of all of them (Detour's proximity grid stops at the first 32 it
//    finds in a packed crowd, and its search cost grows with how packed the crowd is);
//  - the local wall boundary is gathered only for agents that avoid obstacles (nothing else
//    reads it);
//  - polygons are not checked for validity every step: the crowd lives on one mesh that does not
//    change under it (a rebuild makes a new crowd), and the mesh has no off-mesh links.
// Agents are kept in slots (their index, stable while placed) and stepped in slot order.
#include <DetourCrowd.h>
#include <DetourPathQueue.h>

#include <memory>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;

namespace fpskit {

class NavCrowd {
 public:
  static constexpr int kParamSets = DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS;

  // Room for maxAgents; maxAgentRadius (metres) sizes the placement search. ok() is false when
  // the mesh's query or the path queue could not be set up.
  NavCrowd(int maxAgents, float maxAgentRadius, dtNavMesh& nav);
  ~NavCrowd();
  NavCrowd(const NavCrowd&) = delete;
  NavCrowd& operator=(const NavCrowd&) = delete;
  bool ok() const { return ok_; }

  // The agent's slot, or -1 when every slot is taken. pos is put on the nearest polygon.
  int addAgent(const float* pos, const dtCrowdAgentParams& params);
  void removeAgent(int idx);
  void updateAgentParameters(int idx, const dtCrowdAgentParams& params);
  // A walk to pos on polygon ref, planned in the next update(). False for a bad slot or no ref.
  bool requestMoveTarget(int idx, dtPolyRef ref, const float* pos);
  bool resetMoveTarget(int idx);
  // Null for an index out of range; check `active` before use.
  const dtCrowdAgent* getAgent(int idx) const;
  dtCrowdAgent* getEditableAgent(int idx);

  const dtNavMeshQuery* navQuery() const { return query_; }
  const dtQueryFilter* filter() const { return &filter_; }
  const float* queryHalfExtents() const { return placementExtents_; }
  const dtObstacleAvoidanceParams* obstacleAvoidanceParams(int i) const;
  void setObstacleAvoidanceParams(int i, const dtObstacleAvoidanceParams& p);

  // One step of dt seconds for every active agent.
  void update(float dt);

 private:
  void requestReplan(dtCrowdAgent& ag);
  void replanWhereDue(float dt);
  void updateMoveRequests();
  void optimizeTopology(float dt);
  void findNeighbours();
  void steer();
  void resolveCollisions();

  bool ok_ = false;
  int maxAgents_ = 0;
  float placementExtents_[3] = {};
  std::unique_ptr<dtCrowdAgent[]> agents_;
  std::vector<dtCrowdAgent*> active_;  // this step's active agents, in slot order
  std::vector<dtPolyRef> pathResult_;
  dtPathQueue pathQueue_;
  dtNavMeshQuery* query_ = nullptr;
  dtObstacleAvoidanceQuery* avoidance_ = nullptr;
  dtQueryFilter filter_;
  dtObstacleAvoidanceParams avoidanceParams_[kParamSets] = {};
  // The neighbour grid: the agents' centres sorted by cell, cellStart_ indexing them.
  struct Centre {
    float pos[3];
    float height;
    int active;  // index into active_
    int slot;
  };
  std::vector<int> cellOf_, cellStart_, cellNext_;
  // The collision passes' copy of the walking agents (then of the standing agents they touch),
  // and each slot's place in it (-1: none).
  struct Body {
    float x, z, dx, dz;
    int touches;          // how many of its neighbours (walking agents only)
    dtCrowdAgent* agent;  // null for a standing agent
  };
  // A walking agent's neighbour: its place in bodies_, the sum of their radii, and the way it is
  // pushed when they stand on the very same spot.
  struct Touch {
    int other;
    float radii, sideX, sideZ;
  };
  // Per slot, this step: where an active agent stands, and its radius.
  struct Spot {
    float x, z, radius;
  };
  std::vector<Body> bodies_;
  std::vector<Touch> touches_;  // DT_CROWDAGENT_MAX_NEIGHBOURS per walking agent
  std::vector<Spot> spots_;
  std::vector<int> bodyOf_;
  // Per slot: without a path, the mesh gave the agent back the very position it was asked for
  // in the last step.
  std::vector<char> settled_;
  std::vector<char> live_;  // per slot: the agent is active (the records' own flags, side by side)
  std::vector<Centre> byCell_;
};

}  // namespace fpskit
