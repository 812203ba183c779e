/*
 * Passes an agent's path requests and queries to the slot it holds in the world's crowd, with
 * crowdIndex_ as the link: NavMeshSystem sets it on placing and puts it back to -1 on unplacing.
 * SetDestination and Warp create the system and mesh on demand, while the queries look up an
 * existing system and fall back to a neutral answer. The walking itself happens in
 * NavMeshSystem::lateFrame, which reads the tuning fields, writes the transform and clears
 * hasDestination_ on arrival.
 */
#include "kit/fpskit/NavMeshAgent.h"

#include <DetourNavMeshQuery.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "kit/fpskit/NavCrowd.h"
#include "kit/fpskit/NavMeshSystem.h"

namespace fpskit {

using engine::Vector3;

// Leaves the slot, destination and last written position at their defaults, so a copy never shares
// the original's crowd slot.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& o)
    : Component(o), speed(o.speed), angularSpeed(o.angularSpeed), acceleration(o.acceleration),
      stoppingDistance(o.stoppingDistance), radius(o.radius), height(o.height), isStopped(o.isStopped),
      updateRotation(o.updateRotation), obstacleAvoidance(o.obstacleAvoidance) {}

void NavMeshAgent::OnEnable() { NavMeshSystem::of(world()).add(*this); }

// Uses find, not of, so that disabling never creates a system.
void NavMeshAgent::OnDisable() {
  if (auto* s = NavMeshSystem::find(world())) s->remove(*this);
}

bool NavMeshAgent::SetDestination(Vector3 p) {
  NavMeshSystem& sys = NavMeshSystem::of(world());
  sys.ensureMesh();
  if (!isOnNavMesh()) sys.place(*this);
  if (!isOnNavMesh()) return false;
  NavCrowd* crowd = sys.crowd();
  const dtNavMeshQuery* q = crowd->navQuery();
  float pos[3] = {p.x, p.y, p.z}, out[3];
  dtPolyRef ref = 0;
  q->findNearestPoly(pos, crowd->queryHalfExtents(), crowd->filter(), &ref, out);
  if (!ref) {
    const float wide[3] = {4, 8, 4};  // a little farther than an agent's own placement search
    q->findNearestPoly(pos, wide, crowd->filter(), &ref, out);
  }
  // Nothing is stored before this point, so a failed lookup keeps the earlier destination.
  if (!ref) return false;
  // The raw point is kept because place() hands it to SetDestination again whenever the agent gets
  // a new slot.
  destination_ = p;
  hasDestination_ = crowd->requestMoveTarget(crowdIndex_, ref, out);
  return hasDestination_;
}

void NavMeshAgent::ResetPath() {
  hasDestination_ = false;
  if (auto* s = NavMeshSystem::find(world()); s && isOnNavMesh()) s->crowd()->resetMoveTarget(crowdIndex_);
}

namespace {
// Looked up afresh on each call, since the system replaces the crowd when it grows or the mesh is
// rebuilt.
const dtCrowdAgent* agentOf(const NavMeshAgent& a, int idx) {
  auto* s = NavMeshSystem::find(a.world());
  return s && s->crowd() && idx >= 0 ? s->crowd()->getAgent(idx) : nullptr;
}
}  // namespace

// lateFrame tests this before arrival: remainingDistance() is 0 while a path is pending and would
// pass for having arrived.
bool NavMeshAgent::pathPending() const {
  const dtCrowdAgent* ag = agentOf(*this, crowdIndex_);
  if (!ag || !hasDestination_) return false;
  return ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING || ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool NavMeshAgent::hasPath() const {
  const dtCrowdAgent* ag = agentOf(*this, crowdIndex_);
  return ag && hasDestination_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID;
}

float NavMeshAgent::remainingDistance() const {
  const dtCrowdAgent* ag = agentOf(*this, crowdIndex_);
  if (!ag || !hasDestination_ || ag->targetState != DT_CROWDAGENT_TARGET_VALID) return 0;
  const dtNavMeshQuery* q = NavMeshSystem::find(world())->crowd()->navQuery();
  constexpr int kMax = 256;
  float pts[kMax * 3];
  int n = 0;
  q->findStraightPath(ag->corridor.getPos(), ag->corridor.getTarget(), ag->corridor.getPath(), ag->corridor.getPathCount(),
                      pts, nullptr, nullptr, &n, kMax);
  float len = 0;
  // Corners (0,0,0), (3,0,4), (3,0,10) add up to 5 + 6 = 11.
  for (int i = 1; i < n; ++i) {
    Vector3 a{pts[i * 3 - 3], pts[i * 3 - 2], pts[i * 3 - 1]}, b{pts[i * 3], pts[i * 3 + 1], pts[i * 3 + 2]};
    len += (b - a).magnitude();
  }
  return len;
}

bool NavMeshAgent::remainingDistanceAtMost(float d) const {
  const dtCrowdAgent* ag = agentOf(*this, crowdIndex_);
  if (ag && hasDestination_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID && d >= 0) {
    // Over the ground only, and with a centimetre to spare: the path's first and last points are
    // the corridor's own two, to rounding, and its heights may come from coarser polygons.
    const float* from = ag->corridor.getPos();
    const float* to = ag->corridor.getTarget();
    const float dx = to[0] - from[0], dz = to[2] - from[2];
    const float spare = d + 0.01f;
    // With d = 0.05, a target 1 m away gives 1 > 0.0036 and skips the path search.
    if (dx * dx + dz * dz > spare * spare) return false;
  }
  return remainingDistance() <= d;
}

Vector3 NavMeshAgent::velocity() const {
  const dtCrowdAgent* ag = agentOf(*this, crowdIndex_);
  return ag ? Vector3{ag->vel[0], ag->vel[1], ag->vel[2]} : Vector3{};
}

Vector3 NavMeshAgent::steeringTarget() const {
  const dtCrowdAgent* ag = agentOf(*this, crowdIndex_);
  if (!ag || !hasDestination_ || ag->ncorners <= 0) return transform().position();
  return {ag->cornerVerts[0], ag->cornerVerts[1], ag->cornerVerts[2]};
}

bool NavMeshAgent::Warp(Vector3 p) {
  NavMeshSystem& sys = NavMeshSystem::of(world());
  sys.ensureMesh();
  const NavMesh* mesh = sys.mesh();
  Vector3 q;
  if (!mesh || !mesh->nearestPoint(p, q, std::max(radius, 1.0f))) return false;
  // Unplaced only once a mesh point is found, so a failed warp keeps the slot. The order matters:
  // place() ignores an agent that holds a slot, and starts from the transform.
  sys.unplace(*this);
  transform().SetPosition(q);
  sys.place(*this);
  return isOnNavMesh();
}

// Visits the same fields the copy constructor carries over; a new editor field belongs in both.
void NavMeshAgent::reflect(engine::FieldVisitor& v) {
  v.field("speed", speed);
  v.field("angularSpeed", angularSpeed);
  v.field("acceleration", acceleration);
  v.field("stoppingDistance", stoppingDistance);
  v.field("radius", radius);
  v.field("height", height);
  v.field("isStopped", isStopped);
  v.field("updateRotation", updateRotation);
  v.field("obstacleAvoidance", obstacleAvoidance);
}

}  // namespace fpskit
