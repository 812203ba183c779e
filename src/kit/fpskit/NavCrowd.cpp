#include "kit/fpskit/NavCrowd.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourObstacleAvoidance.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace fpskit {

namespace {

constexpr int kMaxPathResult = 256;       // polygons in a corridor
constexpr int kPathQueueNodes = 4096;     // search nodes of the long-path queue
constexpr int kQueryNodes = 512;          // the local searches need few nodes
constexpr int kPathItersPerUpdate = 100;  // long-path search iterations per step
constexpr int kQueuedPathsPerUpdate = 8;  // long-path requests started per step
constexpr float kTargetReplanDelay = 1.0f;  // seconds on a path that stops short before a new plan
constexpr int kCheckLookahead = 10;       // a path this short that stops short is planned again
constexpr float kTopologyInterval = 0.5f;  // seconds between topology optimisations of an agent

bool walksPath(const dtCrowdAgent& ag) {
  return ag.targetState != DT_CROWDAGENT_TARGET_NONE && ag.targetState != DT_CROWDAGENT_TARGET_VELOCITY;
}

// Velocity towards the agent's new one, no faster than its acceleration, then the move.
void integrate(dtCrowdAgent& ag, float dt) {
  const float maxDelta = ag.params.maxAcceleration * dt;
  float dv[3];
  dtVsub(dv, ag.nvel, ag.vel);
  const float ds = dtVlen(dv);
  if (ds > maxDelta) dtVscale(dv, dv, maxDelta / ds);
  dtVadd(ag.vel, ag.vel, dv);
  if (dtVlen(ag.vel) > 0.0001f) dtVmad(ag.npos, ag.npos, ag.vel, dt);
  else dtVset(ag.vel, 0, 0, 0);
}

// Distance to the end of the path when it is among the corners, else `range`; never above it.
float distanceToGoal(const dtCrowdAgent& ag, float range) {
  if (!ag.ncorners) return range;
  if (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END)
    return dtMin(dtVdist2D(ag.npos, &ag.cornerVerts[(ag.ncorners - 1) * 3]), range);
  return range;
}

// Towards the first corner, bent toward the second so the agent starts its turn early.
void smoothSteerDirection(const dtCrowdAgent& ag, float* dir) {
  if (!ag.ncorners) {
    dtVset(dir, 0, 0, 0);
    return;
  }
  const float* p0 = &ag.cornerVerts[0];
  const float* p1 = &ag.cornerVerts[dtMin(1, ag.ncorners - 1) * 3];
  float dir0[3], dir1[3];
  dtVsub(dir0, p0, ag.npos);
  dtVsub(dir1, p1, ag.npos);
  dir0[1] = 0;
  dir1[1] = 0;
  const float len0 = dtVlen(dir0);
  const float len1 = dtVlen(dir1);
  if (len1 > 0.001f) dtVscale(dir1, dir1, 1.0f / len1);
  dir[0] = dir0[0] - dir1[0] * len0 * 0.5f;
  dir[1] = 0;
  dir[2] = dir0[2] - dir1[2] * len0 * 0.5f;
  dtVnormalize(dir);
}

void straightSteerDirection(const dtCrowdAgent& ag, float* dir) {
  if (!ag.ncorners) {
    dtVset(dir, 0, 0, 0);
    return;
  }
  dtVsub(dir, &ag.cornerVerts[0], ag.npos);
  dir[1] = 0;
  dtVnormalize(dir);
}

// Keeps `queue` (at most `most` agents) ordered by `key`, largest first; an agent whose key ties
// the last one's goes after it.
template <class Key>
int addByLargest(dtCrowdAgent* ag, dtCrowdAgent** queue, int n, int most, Key key) {
  int slot = n;
  if (n && key(*ag) <= key(*queue[n - 1])) {
    if (n >= most) return n;
  } else if (n) {
    int i = 0;
    while (i < n && key(*ag) < key(*queue[i])) ++i;
    const int moved = dtMin(n - i, most - (i + 1));
    if (moved > 0) std::memmove(&queue[i + 1], &queue[i], sizeof(dtCrowdAgent*) * moved);
    slot = i;
  }
  queue[slot] = ag;
  return dtMin(n + 1, most);
}

}  // namespace

NavCrowd::NavCrowd(int maxAgents, float maxAgentRadius, dtNavMesh& nav) : maxAgents_(maxAgents) {
  // Wider than an agent: also the search that puts an agent or a goal back on the mesh.
  dtVset(placementExtents_, maxAgentRadius * 2.0f, maxAgentRadius * 1.5f, maxAgentRadius * 2.0f);
  for (dtObstacleAvoidanceParams& p : avoidanceParams_) {
    p.velBias = 0.4f;
    p.weightDesVel = 2.0f;
    p.weightCurVel = 0.75f;
    p.weightSide = 0.75f;
    p.weightToi = 2.5f;
    p.horizTime = 2.5f;
    p.gridSize = 33;
    p.adaptiveDivs = 7;
    p.adaptiveRings = 2;
    p.adaptiveDepth = 5;
  }
  pathResult_.resize(kMaxPathResult);
  agents_ = std::make_unique<dtCrowdAgent[]>(std::size_t(maxAgents));
  active_.reserve(std::size_t(maxAgents));
  bodyOf_.assign(std::size_t(maxAgents), -1);
  spots_.resize(std::size_t(maxAgents));
  settled_.assign(std::size_t(maxAgents), 0);
  live_.assign(std::size_t(maxAgents), 0);
  ok_ = pathQueue_.init(kMaxPathResult, kPathQueueNodes, &nav);
  for (int i = 0; i < maxAgents; ++i) {
    agents_[i].active = false;
    ok_ = ok_ && agents_[i].corridor.init(kMaxPathResult);
  }
  avoidance_ = dtAllocObstacleAvoidanceQuery();
  ok_ = ok_ && avoidance_ && avoidance_->init(6, 8);
  query_ = dtAllocNavMeshQuery();
  ok_ = ok_ && query_ && !dtStatusFailed(query_->init(&nav, kQueryNodes));
}

NavCrowd::~NavCrowd() {
  dtFreeObstacleAvoidanceQuery(avoidance_);
  dtFreeNavMeshQuery(query_);
}

const dtObstacleAvoidanceParams* NavCrowd::obstacleAvoidanceParams(int i) const {
  return i >= 0 && i < kParamSets ? &avoidanceParams_[i] : nullptr;
}

void NavCrowd::setObstacleAvoidanceParams(int i, const dtObstacleAvoidanceParams& p) {
  if (i >= 0 && i < kParamSets) avoidanceParams_[i] = p;
}

const dtCrowdAgent* NavCrowd::getAgent(int idx) const {
  return idx >= 0 && idx < maxAgents_ ? &agents_[idx] : nullptr;
}

dtCrowdAgent* NavCrowd::getEditableAgent(int idx) {
  return idx >= 0 && idx < maxAgents_ ? &agents_[idx] : nullptr;
}

void NavCrowd::updateAgentParameters(int idx, const dtCrowdAgentParams& params) {
  if (idx >= 0 && idx < maxAgents_) agents_[idx].params = params;
}

int NavCrowd::addAgent(const float* pos, const dtCrowdAgentParams& params) {
  int idx = 0;
  while (idx < maxAgents_ && live_[std::size_t(idx)]) ++idx;
  if (idx == maxAgents_) return -1;
  dtCrowdAgent& ag = agents_[idx];
  ag.params = params;
  float nearest[3];
  dtPolyRef ref = 0;
  dtVcopy(nearest, pos);
  if (dtStatusFailed(query_->findNearestPoly(pos, placementExtents_, &filter_, &ref, nearest))) {
    dtVcopy(nearest, pos);
    ref = 0;
  }
  ag.corridor.reset(ref, nearest);
  ag.boundary.reset();
  ag.partial = false;
  ag.topologyOptTime = 0;
  ag.targetReplanTime = 0;
  ag.nneis = 0;
  dtVset(ag.dvel, 0, 0, 0);
  dtVset(ag.nvel, 0, 0, 0);
  dtVset(ag.vel, 0, 0, 0);
  dtVcopy(ag.npos, nearest);
  ag.desiredSpeed = 0;
  ag.state = ref ? DT_CROWDAGENT_STATE_WALKING : DT_CROWDAGENT_STATE_INVALID;
  ag.targetState = DT_CROWDAGENT_TARGET_NONE;
  ag.active = true;
  live_[std::size_t(idx)] = 1;
  settled_[std::size_t(idx)] = 0;
  return idx;
}

void NavCrowd::removeAgent(int idx) {
  if (idx < 0 || idx >= maxAgents_) return;
  agents_[idx].active = false;
  live_[std::size_t(idx)] = 0;
}

bool NavCrowd::requestMoveTarget(int idx, dtPolyRef ref, const float* pos) {
  if (idx < 0 || idx >= maxAgents_ || !ref) return false;
  dtCrowdAgent& ag = agents_[idx];
  ag.targetRef = ref;
  dtVcopy(ag.targetPos, pos);
  ag.targetPathqRef = DT_PATHQ_INVALID;
  ag.targetReplan = false;
  ag.targetState = DT_CROWDAGENT_TARGET_REQUESTING;
  return true;
}

void NavCrowd::requestReplan(dtCrowdAgent& ag) {
  ag.targetPathqRef = DT_PATHQ_INVALID;
  ag.targetReplan = true;
  ag.targetState = ag.targetRef ? DT_CROWDAGENT_TARGET_REQUESTING : DT_CROWDAGENT_TARGET_FAILED;
}

bool NavCrowd::resetMoveTarget(int idx) {
  if (idx < 0 || idx >= maxAgents_) return false;
  dtCrowdAgent& ag = agents_[idx];
  ag.targetRef = 0;
  dtVset(ag.targetPos, 0, 0, 0);
  dtVset(ag.dvel, 0, 0, 0);
  ag.targetPathqRef = DT_PATHQ_INVALID;
  ag.targetReplan = false;
  ag.targetState = DT_CROWDAGENT_TARGET_NONE;
  return true;
}

// A valid path that ends short of its goal polygon is planned again after a while, when its
// end is near (every polygon stays valid: the mesh does not change under the crowd).
void NavCrowd::replanWhereDue(float dt) {
  for (dtCrowdAgent* ag : active_) {
    if (ag->state != DT_CROWDAGENT_STATE_WALKING) continue;
    ag->targetReplanTime += dt;
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) continue;
    if (ag->targetReplanTime > kTargetReplanDelay && ag->corridor.getPathCount() < kCheckLookahead &&
        ag->corridor.getLastPoly() != ag->targetRef)
      requestReplan(*ag);
  }
}

// New goals get a quick search of a few iterations; those it cannot reach go to the long-path
// queue, whose results are then merged into the corridors.
void NavCrowd::updateMoveRequests() {
  dtCrowdAgent* queue[kQueuedPathsPerUpdate];
  int nqueue = 0;
  for (dtCrowdAgent* ag : active_) {
    if (ag->state == DT_CROWDAGENT_STATE_INVALID || !walksPath(*ag)) continue;
    if (ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING) {
      const dtPolyRef* path = ag->corridor.getPath();
      const int npath = ag->corridor.getPathCount();
      constexpr int kMaxRes = 32;
      constexpr int kQuickIters = 20;
      float reqPos[3];
      dtPolyRef reqPath[kMaxRes];
      int reqPathCount = 0;
      query_->initSlicedFindPath(path[0], ag->targetRef, ag->npos, ag->targetPos, &filter_);
      query_->updateSlicedFindPath(kQuickIters, nullptr);
      // A new plan keeps to the path it has where it can; a new goal heads for the goal.
      dtStatus status = ag->targetReplan ? query_->finalizeSlicedFindPathPartial(path, npath, reqPath, &reqPathCount, kMaxRes)
                                         : query_->finalizeSlicedFindPath(reqPath, &reqPathCount, kMaxRes);
      if (!dtStatusFailed(status) && reqPathCount > 0) {
        if (reqPath[reqPathCount - 1] != ag->targetRef) {
          // Partial: the goal is put inside the last polygon reached.
          if (dtStatusFailed(query_->closestPointOnPoly(reqPath[reqPathCount - 1], ag->targetPos, reqPos, nullptr)))
            reqPathCount = 0;
        } else {
          dtVcopy(reqPos, ag->targetPos);
        }
      } else {
        reqPathCount = 0;
      }
      if (!reqPathCount) {
        // No path found: start again from where the agent stands.
        dtVcopy(reqPos, ag->npos);
        reqPath[0] = path[0];
        reqPathCount = 1;
      }
      ag->corridor.setCorridor(reqPos, reqPath, reqPathCount);
      ag->boundary.reset();
      ag->partial = false;
      if (reqPath[reqPathCount - 1] == ag->targetRef) {
        ag->targetState = DT_CROWDAGENT_TARGET_VALID;
        ag->targetReplanTime = 0;
      } else {
        ag->targetState = DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE;  // longer or unreachable: a full plan
      }
    }
    if (ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE)
      nqueue = addByLargest(ag, queue, nqueue, kQueuedPathsPerUpdate, [](const dtCrowdAgent& a) { return a.targetReplanTime; });
  }
  for (int i = 0; i < nqueue; ++i) {
    dtCrowdAgent* ag = queue[i];
    ag->targetPathqRef = pathQueue_.request(ag->corridor.getLastPoly(), ag->targetRef, ag->corridor.getTarget(), ag->targetPos, &filter_);
    if (ag->targetPathqRef != DT_PATHQ_INVALID) ag->targetState = DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
  }
  pathQueue_.update(kPathItersPerUpdate);

  for (dtCrowdAgent* ag : active_) {
    if (!walksPath(*ag) || ag->targetState != DT_CROWDAGENT_TARGET_WAITING_FOR_PATH) continue;
    dtStatus status = pathQueue_.getRequestStatus(ag->targetPathqRef);
    if (dtStatusFailed(status)) {
      // The search failed: try again while the goal stands.
      ag->targetPathqRef = DT_PATHQ_INVALID;
      ag->targetState = ag->targetRef ? DT_CROWDAGENT_TARGET_REQUESTING : DT_CROWDAGENT_TARGET_FAILED;
      ag->targetReplanTime = 0;
      continue;
    }
    if (!dtStatusSucceed(status)) continue;
    const dtPolyRef* path = ag->corridor.getPath();
    const int npath = ag->corridor.getPathCount();
    float targetPos[3];
    dtVcopy(targetPos, ag->targetPos);
    dtPolyRef* res = pathResult_.data();
    const int maxRes = int(pathResult_.size());
    int nres = 0;
    status = pathQueue_.getPathResult(ag->targetPathqRef, res, &nres, maxRes);
    bool valid = !dtStatusFailed(status) && nres;
    ag->partial = dtStatusDetail(status, DT_PARTIAL_RESULT);
    // The search started at the corridor's end as it was asked: it must still be there.
    if (valid && path[npath - 1] != res[0]) valid = false;
    if (valid) {
      if (npath > 1) {
        // The corridor so far in front of the result, then the back-and-forths taken out.
        if ((npath - 1) + nres > maxRes) nres = maxRes - (npath - 1);
        std::memmove(res + npath - 1, res, sizeof(dtPolyRef) * nres);
        std::memcpy(res, path, sizeof(dtPolyRef) * (npath - 1));
        nres += npath - 1;
        for (int j = 0; j < nres; ++j) {
          if (j - 1 >= 0 && j + 1 < nres && res[j - 1] == res[j + 1]) {
            std::memmove(res + (j - 1), res + (j + 1), sizeof(dtPolyRef) * (nres - (j + 1)));
            nres -= 2;
            j -= 2;
          }
        }
      }
      if (res[nres - 1] != ag->targetRef) {
        float nearest[3];
        if (dtStatusSucceed(query_->closestPointOnPoly(res[nres - 1], targetPos, nearest, nullptr))) dtVcopy(targetPos, nearest);
        else valid = false;
      }
    }
    if (valid) {
      ag->corridor.setCorridor(targetPos, res, nres);
      ag->boundary.reset();
      ag->targetState = DT_CROWDAGENT_TARGET_VALID;
    } else {
      ag->targetState = DT_CROWDAGENT_TARGET_FAILED;
    }
    ag->targetReplanTime = 0;
  }
}

// One agent a step (the one waiting longest) gets its corridor's polygons straightened.
void NavCrowd::optimizeTopology(float dt) {
  dtCrowdAgent* queue[1];
  int nqueue = 0;
  for (dtCrowdAgent* ag : active_) {
    if (ag->state != DT_CROWDAGENT_STATE_WALKING || !walksPath(*ag)) continue;
    if (!(ag->params.updateFlags & DT_CROWD_OPTIMIZE_TOPO)) continue;
    ag->topologyOptTime += dt;
    if (ag->topologyOptTime >= kTopologyInterval)
      nqueue = addByLargest(ag, queue, nqueue, 1, [](const dtCrowdAgent& a) { return a.topologyOptTime; });
  }
  for (int i = 0; i < nqueue; ++i) {
    queue[i]->corridor.optimizePathTopology(query_, &filter_);
    queue[i]->topologyOptTime = 0;
  }
}

// Each walking agent's six nearest agents whose centres lie within its collision query range
// (and who overlap it in height), nearest first. From a grid of the centres, cells about an
// agent wide, searched in rings outward from the agent's cell until no farther ring could hold
// a nearer one: in a packed crowd that is the next ring or two, whatever the crowd's size.
void NavCrowd::findNeighbours() {
  const int n = int(active_.size());
  byCell_.clear();
  if (!n) return;
  float widest = 0;
  float lo[2] = {active_[0]->npos[0], active_[0]->npos[2]}, hi[2] = {lo[0], lo[1]};
  for (const dtCrowdAgent* ag : active_) {
    widest = std::max(widest, 2 * ag->params.radius);
    lo[0] = std::min(lo[0], ag->npos[0]);
    lo[1] = std::min(lo[1], ag->npos[2]);
    hi[0] = std::max(hi[0], ag->npos[0]);
    hi[1] = std::max(hi[1], ag->npos[2]);
  }
  // Coarser cells when the agents are spread too far for that many.
  float cell = std::max(widest / 2, 0.1f);
  const long long most = 16LL * n + 256;
  auto columns = [&](float c, int axis) { return (long long)((hi[axis] - lo[axis]) / c) + 1; };
  while (columns(cell, 0) * columns(cell, 1) > most) cell *= 2;
  const int cols = int(columns(cell, 0)), rows = int(columns(cell, 1));
  const float inv = 1.0f / cell;
  auto cellAt = [&](float v, int axis, int count) { return std::clamp(int((v - lo[axis]) * inv), 0, count - 1); };
  cellOf_.resize(std::size_t(n));
  cellStart_.assign(std::size_t(cols) * rows + 1, 0);
  for (int i = 0; i < n; ++i) {
    cellOf_[i] = cellAt(active_[i]->npos[2], 1, rows) * cols + cellAt(active_[i]->npos[0], 0, cols);
    ++cellStart_[cellOf_[i] + 1];
  }
  for (std::size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
  // The centres in cell order, side by side, so a search reads them in a row.
  byCell_.resize(std::size_t(n));
  cellNext_.assign(cellStart_.begin(), cellStart_.end() - 1);
  for (int i = 0; i < n; ++i) {
    const dtCrowdAgent& ag = *active_[i];
    byCell_[cellNext_[cellOf_[i]]++] = {{ag.npos[0], ag.npos[1], ag.npos[2]}, ag.params.height, i, int(&ag - agents_.get())};
  }

  // In cell order, so agents searched one after another read the same cells.
  for (const Centre& self : byCell_) {
    const int i = self.active;
    dtCrowdAgent* ag = active_[std::size_t(i)];
    if (ag->state != DT_CROWDAGENT_STATE_WALKING) continue;
    if (ag->params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE) {
      // The walls near it, gathered again once it has moved a quarter of its range.
      const float updateThr = ag->params.collisionQueryRange * 0.25f;
      if (dtVdist2DSqr(ag->npos, ag->boundary.getCenter()) > dtSqr(updateThr) || !ag->boundary.isValid(query_, &filter_))
        ag->boundary.update(ag->corridor.getFirstPoly(), ag->npos, ag->params.collisionQueryRange, query_, &filter_);
    }
    const float range = ag->params.collisionQueryRange;
    dtCrowdNeighbour best[DT_CROWDAGENT_MAX_NEIGHBOURS];
    int nbest = 0;
    auto consider = [&](const Centre& other) {
      if (other.active == i) return;
      const float dx = ag->npos[0] - other.pos[0], dz = ag->npos[2] - other.pos[2];
      const float distSqr = dx * dx + dz * dz;
      if (distSqr > range * range) return;
      // Nearest first; of two at the same distance the one earlier in slot order.
      const int slot = other.slot;
      auto before = [&](const dtCrowdNeighbour& b) { return distSqr < b.dist || (distSqr == b.dist && slot < b.idx); };
      if (nbest == DT_CROWDAGENT_MAX_NEIGHBOURS && !before(best[nbest - 1])) return;
      if (std::fabs(ag->npos[1] - other.pos[1]) >= (ag->params.height + other.height) / 2.0f) return;
      int at = std::min(nbest, DT_CROWDAGENT_MAX_NEIGHBOURS - 1);
      while (at > 0 && before(best[at - 1])) {
        best[at] = best[at - 1];
        --at;
      }
      best[at].idx = slot;
      best[at].dist = distSqr;
      nbest = std::min(nbest + 1, DT_CROWDAGENT_MAX_NEIGHBOURS);
    };
    auto scanRow = [&](int z, int x0, int x1) {
      if (z < 0 || z >= rows) return;
      x0 = std::max(x0, 0);
      x1 = std::min(x1, cols - 1);
      for (int k = (x0 <= x1) ? cellStart_[z * cols + x0] : 0, e = (x0 <= x1) ? cellStart_[z * cols + x1 + 1] : 0; k < e; ++k)
        consider(byCell_[k]);
    };
    const int cx = cellAt(ag->npos[0], 0, cols), cz = cellAt(ag->npos[2], 1, rows);
    for (int ring = 0;; ++ring) {
      if (ring == 0) {
        scanRow(cz, cx, cx);
      } else {
        scanRow(cz - ring, cx - ring, cx + ring);
        scanRow(cz + ring, cx - ring, cx + ring);
        for (int z = cz - ring + 1; z <= cz + ring - 1; ++z) {
          scanRow(z, cx - ring, cx - ring);
          scanRow(z, cx + ring, cx + ring);
        }
      }
      // Everything not yet seen lies at least this far away.
      const float gap = std::min({ag->npos[0] - (lo[0] + float(cx - ring) * cell), lo[0] + float(cx + ring + 1) * cell - ag->npos[0],
                                  ag->npos[2] - (lo[1] + float(cz - ring) * cell), lo[1] + float(cz + ring + 1) * cell - ag->npos[2]});
      const bool everything = cx - ring <= 0 && cz - ring <= 0 && cx + ring >= cols - 1 && cz + ring >= rows - 1;
      if (everything || gap > range || (nbest == DT_CROWDAGENT_MAX_NEIGHBOURS && best[nbest - 1].dist < dtSqr(gap))) break;
    }
    std::copy(best, best + nbest, ag->neis);
    ag->nneis = nbest;
  }
}

// Corners, shortcuts, the wanted velocity with separation, and the new velocity (sampled around
// neighbours and walls for agents that avoid obstacles, else the wanted one).
void NavCrowd::steer() {
  for (dtCrowdAgent* ag : active_) {
    if (ag->state != DT_CROWDAGENT_STATE_WALKING || !walksPath(*ag)) continue;
    ag->ncorners = ag->corridor.findCorners(ag->cornerVerts, ag->cornerFlags, ag->cornerPolys, DT_CROWDAGENT_MAX_CORNERS, query_, &filter_);
    // A shortcut to the corner after the next when it can be seen.
    if ((ag->params.updateFlags & DT_CROWD_OPTIMIZE_VIS) && ag->ncorners > 0) {
      const float* target = &ag->cornerVerts[dtMin(1, ag->ncorners - 1) * 3];
      ag->corridor.optimizePathVisibility(target, ag->params.pathOptimizationRange, query_, &filter_);
    }
  }

  for (dtCrowdAgent* ag : active_) {
    if (ag->state != DT_CROWDAGENT_STATE_WALKING || ag->targetState == DT_CROWDAGENT_TARGET_NONE) continue;
    float dvel[3] = {0, 0, 0};
    if (ag->targetState == DT_CROWDAGENT_TARGET_VELOCITY) {
      dtVcopy(dvel, ag->targetPos);
      ag->desiredSpeed = dtVlen(ag->targetPos);
    } else {
      if (ag->params.updateFlags & DT_CROWD_ANTICIPATE_TURNS) smoothSteerDirection(*ag, dvel);
      else straightSteerDirection(*ag, dvel);
      // Slowing down over the last two radii of the path.
      const float slowDownRadius = ag->params.radius * 2;
      const float speedScale = distanceToGoal(*ag, slowDownRadius) / slowDownRadius;
      ag->desiredSpeed = ag->params.maxSpeed;
      dtVscale(dvel, dvel, ag->desiredSpeed * speedScale);
    }
    if (ag->params.updateFlags & DT_CROWD_SEPARATION) {
      const float separationDist = ag->params.collisionQueryRange;
      const float invSeparationDist = 1.0f / separationDist;
      const float separationWeight = ag->params.separationWeight;
      float w = 0;
      float disp[3] = {0, 0, 0};
      for (int j = 0; j < ag->nneis; ++j) {
        const dtCrowdAgent* nei = &agents_[ag->neis[j].idx];
        float diff[3];
        dtVsub(diff, ag->npos, nei->npos);
        diff[1] = 0;
        const float distSqr = dtVlenSqr(diff);
        if (distSqr < 0.00001f || distSqr > dtSqr(separationDist)) continue;
        const float dist = std::sqrt(distSqr);
        const float weight = separationWeight * (1.0f - dtSqr(dist * invSeparationDist));
        dtVmad(disp, disp, diff, weight / dist);
        w += 1.0f;
      }
      if (w > 0.0001f) {
        dtVmad(dvel, dvel, disp, 1.0f / w);
        const float speedSqr = dtVlenSqr(dvel);
        const float desiredSqr = dtSqr(ag->desiredSpeed);
        if (speedSqr > desiredSqr) dtVscale(dvel, dvel, desiredSqr / speedSqr);
      }
    }
    dtVcopy(ag->dvel, dvel);
  }

  for (dtCrowdAgent* ag : active_) {
    if (ag->state != DT_CROWDAGENT_STATE_WALKING) continue;
    if (!(ag->params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE)) {
      dtVcopy(ag->nvel, ag->dvel);
      continue;
    }
    avoidance_->reset();
    for (int j = 0; j < ag->nneis; ++j) {
      const dtCrowdAgent* nei = &agents_[ag->neis[j].idx];
      avoidance_->addCircle(nei->npos, nei->params.radius, nei->vel, nei->dvel);
    }
    for (int j = 0; j < ag->boundary.getSegmentCount(); ++j) {
      const float* s = ag->boundary.getSegment(j);
      if (dtTriArea2D(ag->npos, s, s + 3) < 0.0f) continue;
      avoidance_->addSegment(s, s + 3);
    }
    avoidance_->sampleVelocityAdaptive(ag->npos, ag->params.radius, ag->desiredSpeed, ag->vel, ag->dvel, ag->nvel,
                                       &avoidanceParams_[ag->params.obstacleAvoidanceType], nullptr);
  }
}

// Overlapping agents are pushed apart, in four passes, on a copy of the walking agents' ground
// positions kept side by side (height never changes here), each with its neighbours' places in
// that copy, so a pass reads nothing else.
void NavCrowd::resolveCollisions() {
  constexpr float kResolveFactor = 0.7f;
  bodies_.clear();
  // In the neighbour grid's cell order: an agent's neighbours lie near it in the copy.
  for (const Centre& c : byCell_) {
    dtCrowdAgent* ag = active_[std::size_t(c.active)];
    const int slot = c.slot;
    bodyOf_[slot] = -1;
    spots_[slot] = {ag->npos[0], ag->npos[2], ag->params.radius};
    if (ag->state != DT_CROWDAGENT_STATE_WALKING) continue;
    bodyOf_[slot] = int(bodies_.size());
    bodies_.push_back({ag->npos[0], ag->npos[2], 0, 0, 0, ag});
  }
  const std::size_t walking = bodies_.size();
  // Neighbours that are not walking still push: their positions, which stay put, come after
  // the walking ones. The same neighbour is added once per agent that has it.
  touches_.resize(walking * DT_CROWDAGENT_MAX_NEIGHBOURS);
  for (std::size_t i = 0; i < walking; ++i) {
    Body& b = bodies_[i];
    const dtCrowdAgent& ag = *b.agent;
    const int slot = int(b.agent - agents_.get());
    b.touches = ag.nneis;
    for (int j = 0; j < ag.nneis; ++j) {
      const int idx1 = ag.neis[j].idx;
      const Spot& spot = spots_[std::size_t(idx1)];
      int other = bodyOf_[idx1];
      if (other < 0) {
        other = int(bodies_.size());
        bodies_.push_back({spot.x, spot.z, 0, 0, 0, nullptr});
      }
      // On top of each other: pushed opposite ways, chosen by slot.
      const bool later = slot > idx1;
      touches_[i * DT_CROWDAGENT_MAX_NEIGHBOURS + std::size_t(j)] = {
          other, ag.params.radius + spot.radius, later ? -ag.dvel[2] : ag.dvel[2], later ? ag.dvel[0] : -ag.dvel[0]};
    }
  }
  for (int iter = 0; iter < 4; ++iter) {
    for (std::size_t i = 0; i < walking; ++i) {
      Body& b = bodies_[i];
      b.dx = b.dz = 0;
      float w = 0;
      const Touch* t = &touches_[i * DT_CROWDAGENT_MAX_NEIGHBOURS];
      for (int j = 0; j < b.touches; ++j) {
        const Body& o = bodies_[std::size_t(t[j].other)];
        const float radii = t[j].radii;
        float diffX = b.x - o.x, diffZ = b.z - o.z;
        float dist = diffX * diffX + diffZ * diffZ;
        if (dist > radii * radii) continue;
        dist = std::sqrt(dist);
        float pen = radii - dist;
        if (dist < 0.0001f) {
          diffX = t[j].sideX, diffZ = t[j].sideZ;
          pen = 0.01f;
        } else {
          pen = (1.0f / dist) * (pen * 0.5f) * kResolveFactor;
        }
        b.dx = b.dx + diffX * pen;
        b.dz = b.dz + diffZ * pen;
        w += 1.0f;
      }
      if (w > 0.0001f) {
        const float iw = 1.0f / w;
        b.dx *= iw;
        b.dz *= iw;
      }
    }
    for (std::size_t i = 0; i < walking; ++i) {
      Body& b = bodies_[i];
      b.x = b.x + b.dx;
      b.z = b.z + b.dz;
    }
  }
  for (std::size_t i = 0; i < walking; ++i) {
    const Body& b = bodies_[i];
    b.agent->npos[0] = b.x;
    b.agent->npos[2] = b.z;
    b.agent->disp[0] = b.dx;
    b.agent->disp[1] = 0;
    b.agent->disp[2] = b.dz;
  }
}

void NavCrowd::update(float dt) {
  active_.clear();
  for (int i = 0; i < maxAgents_; ++i)
    if (live_[std::size_t(i)]) active_.push_back(&agents_[i]);
  replanWhereDue(dt);
  updateMoveRequests();
  optimizeTopology(dt);
  findNeighbours();
  steer();
  for (dtCrowdAgent* ag : active_)
    if (ag->state == DT_CROWDAGENT_STATE_WALKING) integrate(*ag, dt);
  resolveCollisions();
  for (dtCrowdAgent* ag : active_) {
    if (ag->state != DT_CROWDAGENT_STATE_WALKING) continue;
    const int slot = int(ag - agents_.get());
    const bool path = walksPath(*ag);
    // An agent without a path that neither moved nor was pushed, where the mesh gave it back
    // its own position last step, would get the same position and corridor again.
    const float* at = ag->corridor.getPos();
    if (!path && settled_[slot] && ag->npos[0] == at[0] && ag->npos[1] == at[1] && ag->npos[2] == at[2]) continue;
    const float asked[3] = {ag->npos[0], ag->npos[1], ag->npos[2]};
    // Along the mesh to where it was pushed; the corridor gives the position it could reach.
    ag->corridor.movePosition(ag->npos, query_, &filter_);
    dtVcopy(ag->npos, ag->corridor.getPos());
    if (!path) {
      ag->corridor.reset(ag->corridor.getFirstPoly(), ag->npos);
      ag->partial = false;
    }
    settled_[slot] = !path && asked[0] == ag->npos[0] && asked[1] == ag->npos[1] && asked[2] == ag->npos[2];
  }
}

}  // namespace fpskit
