#include "kit/fpskit/NavMeshSystem.h"

#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/CharacterController.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/physics/Rigidbody.h"
#include "kit/fpskit/NavCrowd.h"
#include "kit/fpskit/NavMeshAgent.h"

namespace fpskit {

using engine::Vector3;

namespace {
// The crowd walks all its slots every frame: it starts small and is made again twice the size
// when it is full, up to the most.
constexpr int kFirstCrowdSize = 32;
constexpr int kMaxAgents = 4096;
constexpr float kMaxAgentRadius = 2.0f;  // metres; larger agents are clamped for the crowd
}  // namespace

struct NavMeshSystem::Impl {
  explicit Impl(engine::World& w) : world(w) {}
  engine::World& world;
  std::unique_ptr<NavMesh> mesh;
  std::unique_ptr<NavCrowd> crowd;
  std::vector<NavMeshAgent*> agents;
  int builds = 0;
  int crowdSize = kFirstCrowdSize;
  bool attempted = false;  // a build was tried (it may have found nothing walkable)
  // The largest crowd refused an agent: nobody else is tried until an agent leaves it (trying
  // costs a walk over every slot, every frame, for every agent left out).
  bool full = false;
};

NavMeshSystem& NavMeshSystem::of(engine::World& w) {
  if (auto* s = w.system<NavMeshSystem>()) return *s;
  return w.addSystem<NavMeshSystem>(w);
}

NavMeshSystem* NavMeshSystem::find(const engine::World& w) { return w.system<NavMeshSystem>(); }

NavMeshSystem::NavMeshSystem(engine::World& w) : impl_(std::make_unique<Impl>(w)) {}

NavMeshSystem::~NavMeshSystem() {
  for (NavMeshAgent* a : impl_->agents) a->crowdIndex_ = -1;
}

const NavMesh* NavMeshSystem::mesh() const { return impl_->mesh && impl_->mesh->built() ? impl_->mesh.get() : nullptr; }
int NavMeshSystem::buildCount() const { return impl_->builds; }
NavCrowd* NavMeshSystem::crowd() const { return impl_->crowd.get(); }

void NavMeshSystem::rebuild() {
  Impl& m = *impl_;
  m.attempted = true;
  for (NavMeshAgent* a : m.agents) unplace(*a);
  m.crowd.reset();

  std::vector<Vector3> verts;
  std::vector<int> tris;
  if (auto* pw = engine::PhysicsWorld::find(m.world)) {
    for (engine::Collider* c : pw->colliders()) {
      if (c->isTrigger || dynamic_cast<engine::CharacterController*>(c)) continue;
      if (!(layerMask & (1u << (unsigned(c->gameObject().layer) & 31u)))) continue;
      if (auto* rb = c->attachedRigidbody(); rb && !rb->isKinematic) continue;
      if (dynamic_cast<engine::BoxCollider*>(c)) {
        engine::ColliderShape s = c->worldShape();
        NavMesh::AppendBox(verts, tris, s.a, s.rotation, s.half);
      } else {
        engine::Bounds b = c->bounds();
        NavMesh::AppendBox(verts, tris, b.center, engine::Quaternion::identity(), b.extents);
      }
    }
  }
  m.mesh = std::make_unique<NavMesh>();
  ++m.builds;
  if (!m.mesh->buildFromTriangles(verts, tris, settings)) return;
  makeCrowd();
}

void NavMeshSystem::makeCrowd() {
  Impl& m = *impl_;
  m.full = false;
  while (m.crowdSize < kMaxAgents && m.crowdSize < int(m.agents.size())) m.crowdSize *= 2;
  m.crowd = std::make_unique<NavCrowd>(m.crowdSize, kMaxAgentRadius, *m.mesh->detourMesh());
  if (!m.crowd->ok()) {
    m.crowd.reset();
    return;
  }
  // Fewer sampled velocities for the lower qualities: rings of directions, refined `depth` times.
  const unsigned char divs[3] = {5, 5, 7}, rings[3] = {2, 2, 2}, depth[3] = {1, 2, 3};
  for (int i = 0; i < 3; ++i) {
    dtObstacleAvoidanceParams prm = *m.crowd->obstacleAvoidanceParams(3);
    prm.adaptiveDivs = divs[i];
    prm.adaptiveRings = rings[i];
    prm.adaptiveDepth = depth[i];
    m.crowd->setObstacleAvoidanceParams(i, prm);
  }
  for (NavMeshAgent* a : m.agents) place(*a);
}

void NavMeshSystem::ensureMesh() {
  if (!impl_->attempted) rebuild();
}

void NavMeshSystem::onSceneLoaded() {
  if (buildOnSceneLoad) rebuild();
}

void NavMeshSystem::add(NavMeshAgent& a) {
  if (std::find(impl_->agents.begin(), impl_->agents.end(), &a) != impl_->agents.end()) return;
  impl_->agents.push_back(&a);
  if (impl_->crowd) place(a);
}

void NavMeshSystem::remove(NavMeshAgent& a) {
  unplace(a);
  std::erase(impl_->agents, &a);
}

namespace {
dtCrowdAgentParams paramsOf(const NavMeshAgent& a) {
  dtCrowdAgentParams p{};
  p.radius = std::min(a.radius, kMaxAgentRadius);
  p.height = a.height;
  p.maxAcceleration = a.acceleration;
  p.maxSpeed = a.isStopped ? 0.0f : a.speed;
  p.collisionQueryRange = p.radius * 12;
  p.pathOptimizationRange = p.radius * 30;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
  if (a.obstacleAvoidance != NavMeshAgent::ObstacleAvoidance::None) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
  // Low, Medium and Good are the crowd's parameter sets 0..2 (set up below), High its default set.
  p.obstacleAvoidanceType = (unsigned char)(std::max(int(a.obstacleAvoidance) - 1, 0));
  p.separationWeight = 2;
  return p;
}
}  // namespace

void NavMeshSystem::place(NavMeshAgent& a) {
  if (!impl_->crowd || a.crowdIndex_ >= 0 || impl_->full) return;
  Vector3 p = a.transform().position(), q;
  if (!impl_->mesh->nearestPoint(p, q, std::max(a.radius, 1.0f))) return;
  float pos[3] = {q.x, q.y, q.z};
  dtCrowdAgentParams prm = paramsOf(a);
  int idx = impl_->crowd->addAgent(pos, prm);
  if (idx < 0 && impl_->crowdSize < kMaxAgents) {
    // Full: a crowd twice the size, everyone placed again in their order (this one with them).
    for (NavMeshAgent* o : impl_->agents) unplace(*o);
    impl_->crowd.reset();
    impl_->crowdSize *= 2;
    makeCrowd();
    return;
  }
  if (idx < 0) {
    impl_->full = true;
    return;
  }
  a.crowdIndex_ = idx;
  a.transform().SetPosition(q);
  a.lastWritten_ = q;
  if (a.hasDestination_) a.SetDestination(a.destination_);
}

void NavMeshSystem::unplace(NavMeshAgent& a) {
  if (a.crowdIndex_ >= 0 && impl_->crowd) {
    impl_->crowd->removeAgent(a.crowdIndex_);
    impl_->full = false;
  }
  a.crowdIndex_ = -1;
}

void NavMeshSystem::lateFrame() {
  Impl& m = *impl_;
  if (m.agents.empty()) return;
  ensureMesh();
  if (!m.crowd) return;
  float dt = m.world.time().deltaTime;
  if (dt <= 0) return;
  // Agents whose transform was moved by hand are teleported there first.
  for (NavMeshAgent* a : m.agents) {
    if (!a->isOnNavMesh()) { place(*a); continue; }
    if ((a->transform().position() - a->lastWritten_).sqrMagnitude() > 1e-4f) a->Warp(a->transform().position());
    dtCrowdAgentParams prm = paramsOf(*a);
    m.crowd->updateAgentParameters(a->crowdIndex_, prm);
  }
  m.crowd->update(dt);
  for (NavMeshAgent* a : m.agents) {
    if (!a->isOnNavMesh()) continue;
    const dtCrowdAgent* ag = m.crowd->getAgent(a->crowdIndex_);
    Vector3 p{ag->npos[0], ag->npos[1], ag->npos[2]};
    engine::Transform& t = a->transform();
    t.SetPosition(p);
    a->lastWritten_ = p;
    Vector3 v{ag->vel[0], 0, ag->vel[2]};
    if (a->updateRotation && v.sqrMagnitude() > 0.01f) {
      engine::Quaternion want = engine::Quaternion::LookRotation(v);
      t.SetRotation(engine::Quaternion::RotateTowards(t.rotation(), want, a->angularSpeed * dt));
    }
    // Arrival: within the stopping distance (or a few centimetres), the path is done.
    if (a->hasDestination_ && !a->pathPending() && a->remainingDistanceAtMost(std::max(a->stoppingDistance, 0.05f))) {
      m.crowd->resetMoveTarget(a->crowdIndex_);
      a->hasDestination_ = false;
      // Stop on the spot rather than coast past the goal on the remaining speed.
      dtCrowdAgent* ed = m.crowd->getEditableAgent(a->crowdIndex_);
      for (int k = 0; k < 3; ++k) ed->vel[k] = ed->dvel[k] = ed->nvel[k] = 0;
    }
  }
}

}  // namespace fpskit
