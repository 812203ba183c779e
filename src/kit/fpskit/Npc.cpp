/*
 * Runs a fighter from spawn to corpse. Each Update counts down to a sight check, which picks the
 * nearest visible foe and switches the state to Attacking; from there the NPC closes in and
 * shoots, or else follows its mode. Both branches walk through moveTo, which drives the
 * NavMeshAgent when it is on the mesh and otherwise steps the transform along a NavPath. Damage
 * arrives in ApplyDamage and ends in die, which sets the dead flag that makes Update and further
 * damage do nothing. Awake must have run before any walking, since it provides the agent.
 */
#include "kit/fpskit/Npc.h"

#include <cmath>

#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/engine/physics/CapsuleCollider.h"
#include "platform/engine/physics/SphereCollider.h"
#include "kit/fpskit/BodyLocation.h"
#include "kit/fpskit/DamageRouter.h"
#include "kit/fpskit/EnemyRegistry.h"
#include "kit/fpskit/KitPhysics.h"
#include "kit/fpskit/MissionHooks.h"
#include "kit/fpskit/NavMeshAgent.h"
#include "kit/fpskit/NavPath.h"
#include "kit/fpskit/OneShotAudio.h"
#include "kit/fpskit/Player.h"
#include "kit/fpskit/WaypointGroup.h"

namespace fpskit {
namespace {

constexpr float kChestHeight = 1.2f;  // where NPCs aim on a standing target, above its origin
constexpr float kArriveSlack = 0.1f;  // metres from a goal that count as there

// A player is aimed at just below its camera, so the aim follows the view height; a player without
// a camera, or any other object, is aimed at by a fixed height above its origin.
engine::Vector3 aimPoint(const engine::GameObject& go) {
  if (auto* p = go.GetComponent<Player>(); p && p->cameraTransform)
    return p->cameraTransform->position() - engine::Vector3{0, 0.3f, 0};
  return go.transform().position() + engine::Vector3{0, kChestHeight, 0};
}

// Colliders may sit on child objects such as Body and Head, so a hit counts for the whole fighter
// when it lies under its root.
bool sameTree(const engine::GameObject& hit, const engine::GameObject& root) {
  return hit.transform().IsChildOf(root.transform());
}

// A direction turned by a random angle of up to `degrees` off its axis.
engine::Vector3 jitter(engine::World& w, engine::Vector3 dir, float degrees) {
  if (degrees <= 0) return dir;
  // Yaw and pitch are drawn separately, so the error fills a square rather than a circle: both at
  // 3.5 degrees give about 4.9 degrees off the axis.
  float yaw = w.random().Range(-degrees, degrees);
  float pitch = w.random().Range(-degrees, degrees);
  // The random turn is applied to the forward axis first and the look rotation second, so the
  // offset is relative to `dir` and not to the world axes.
  engine::Quaternion q = engine::Quaternion::LookRotation(dir) * engine::Quaternion::Euler(pitch, yaw, 0);
  return q * engine::Vector3::forward();
}

}  // namespace

void Npc::configureAgent(NavMeshAgent& a) {
  a.radius = kAgentRadius;
  a.acceleration = kAgentAcceleration;
  a.stoppingDistance = 0;
  // faceTowards does the turning; an agent that also turned the object would work against it.
  a.updateRotation = false;
  a.obstacleAvoidance = NavMeshAgent::ObstacleAvoidance::None;
}

void Npc::addBody(engine::World& w, engine::GameObject& t) {
  configureAgent(t.AddComponent<NavMeshAgent>());

  // Body and head are children with their own BodyLocation, which makes bodyPartCount 2. That is
  // more than one, so die takes the ragdoll branch when no dead body template is set.
  engine::GameObject& body = w.CreateGameObject("Body", &t.transform());
  body.layer = KitPhysics::kNpcLayer;
  body.tag = "Flesh";
  auto& cap = body.AddComponent<engine::CapsuleCollider>();
  cap.radius = 0.35f;
  cap.height = 1.4f;
  cap.center = {0, 0.7f, 0};
  body.AddComponent<BodyLocation>();

  engine::GameObject& head = w.CreateGameObject("Head", &t.transform());
  head.layer = KitPhysics::kNpcLayer;
  head.tag = "Flesh";
  // The sphere reaches from 1.40 to 1.84 above the origin, so it starts where the 1.4 high body
  // capsule ends.
  head.transform().localPosition = {0, 1.62f, 0};
  head.AddComponent<engine::SphereCollider>().radius = 0.22f;
  auto& hl = head.AddComponent<BodyLocation>();
  hl.damageMultiplier = 2.5f;
  hl.headShotSound = "headshot";
}

void Npc::Awake() {
  // Spread the sight checks of NPCs created together over the interval.
  senseTimer_ = world().random().Range(0.0f, senseInterval);
  // A copy's reference would still lead to the original's agent: look it up again.
  agent_ = GetComponent<NavMeshAgent>();
  if (!agent_) {
    NavMeshAgent& a = gameObject().AddComponent<NavMeshAgent>();
    configureAgent(a);
    agent_ = &a;
  }
  // Repeated for an agent that was already on the object, which skips configureAgent: its radius,
  // acceleration and avoidance stay as they were set there.
  agent_->updateRotation = false;
  agent_->speed = runSpeed;
}

void Npc::Start() {
  // References already set are kept; only empty ones are looked up.
  if (!registry) registry = EnemyRegistry::find(world());
  if (!player) player = world().FindObjectOfType<Player>();
  if (registry && !dead) {
    registry->join(*this);
    registered_ = true;
  }
  // When several switches are on, the first wins: hunt, then watch, then patrol. Update uses the
  // same order when an attack is given up.
  state = huntPlayer ? State::Hunting : standWatch ? State::Watching : walkOnPatrol ? State::Patrolling : State::Idle;
}

void Npc::OnDestroy() {
  // The flag keeps an NPC that never joined, or that already left in die, from leaving here.
  if (registry && registered_) registry->leave(*this);
  registered_ = false;
}

engine::Vector3 Npc::eyePosition() const { return transform().position() + engine::Vector3{0, eyeHeight, 0}; }

int Npc::bodyPartCount() const { return int(gameObject().GetComponentsInChildren<BodyLocation>(true).size()); }

bool Npc::canSee(const engine::GameObject& other) const {
  engine::Vector3 eye = eyePosition();
  engine::Vector3 to = aimPoint(other) - eye;
  float dist = to.magnitude();
  // A target practically at the eye counts as seen, which also keeps the division by `dist` below
  // away from zero.
  if (dist > sightRange || dist < 1e-3f) return dist < 1e-3f;
  engine::Vector3 flat{to.x, 0, to.z};
  // The cone is tested in the ground plane only, so height differences do not count against it.
  // With fieldOfView 140 a target may be 70 degrees to either side. One straight above or below
  // has no flat direction and skips the test.
  engine::Vector3 fwd = transform().forward();
  fwd.y = 0;
  if (flat.sqrMagnitude() > 1e-6f && engine::Vector3::Angle(fwd, flat) > fieldOfView * 0.5f) return false;
  // Fellow NPCs' living bodies do not hide a target: a crowd keeps them apart, and those at the
  // back would otherwise never see past those in front (dead ones lie on the debris layer, which
  // sight passes through). So the ray leaves the NPC layer out, and what it costs does not grow
  // with the crowd it crosses; a target that is an NPC is seen when nothing else comes first.
  RayHit hit;
  if (!KitPhysics::raycastPast(world(), gameObject(), eye, to / dist, dist, KitPhysics::kSightBlockMask, hit)) return true;
  return sameTree(*hit.object, other);
}

// Returns the nearest visible living foe, or null. Candidates come from the player and the
// registry's lists, according to faction.
engine::GameObject* Npc::pickTarget() const {
  engine::GameObject* best = nullptr;
  float bestDist = 1e30f;
  engine::Vector3 me = transform().position();
  auto consider = [&](engine::GameObject& go) {
    float d = (go.transform().position() - me).sqrMagnitude();
    // The cheap distance tests come first, so canSee and its ray run only for a candidate that
    // could win. Once one is seen at 30 units (900 squared), another at 40 (1600) costs no ray;
    // one that is nearer but hidden leaves the best unchanged.
    if (d < bestDist && d <= sightRange * sightRange && canSee(go)) {
      best = &go;
      bestDist = d;
    }
  };
  if (factionNum != 1) {
    if (player && !player->dead) consider(player->gameObject());
    if (registry)
      for (auto& a : registry->allies)
        if (a && !a->dead) consider(a->gameObject());
  } else if (registry) {
    for (auto& e : registry->enemies)
      if (e && !e->dead) consider(e->gameObject());
  }
  return best;
}

void Npc::Update() {
  if (dead) return;
  float dt = world().time().deltaTime;
  // With no game time passing, nothing may count down, turn or shoot.
  if (dt <= 0) return;

  senseTimer_ -= dt;
  if (senseTimer_ <= 0) {
    // Adding the interval instead of resetting keeps the overshoot: a timer at -0.02 becomes 0.18,
    // so the average rate does not depend on the frame rate.
    senseTimer_ += senseInterval;
    sense();
  } else if (targetVisible_) {
    // Between checks the last result stands, so a visible target counts as seen in every frame.
    sinceSeen_ = 0;
  }
  // The position is followed each frame while the last check was positive, so it can run on for up
  // to one senseInterval after cover is reached. Then it freezes, and that is where the NPC goes
  // looking.
  if (targetVisible_ && target) lastSeenPosition = target->transform().position();
  else sinceSeen_ += dt;

  if (state == State::Attacking) {
    if (!target || sinceSeen_ > loseSightTime) {
      target = nullptr;
      targetVisible_ = false;
      state = huntPlayer ? State::Hunting : standWatch ? State::Watching : walkOnPatrol ? State::Patrolling : State::Idle;
    }
  }

  // Tested again because the block above may have just ended the attack; in that case the mode
  // runs in this same frame.
  if (state == State::Attacking) {
    engine::Vector3 me = transform().position();
    float dist = (lastSeenPosition - me).magnitude();
    if (targetVisible_ && dist <= attackRange) {
      stopMoving();
      faceTowards(lastSeenPosition, dt);
      attackTimer_ -= dt;
      if (attackTimer_ <= 0) {
        attackTimer_ += attackRate;
        shoot();
      }
    } else {
      // The countdown pauses while out of range or out of sight. Clamping drops any time owed from
      // a long frame, so it is not carried into the next exchange as a quicker second shot.
      attackTimer_ = std::max(attackTimer_, 0.0f);
      if (!standWatch || !targetVisible_) moveTo(lastSeenPosition, runSpeed, dt);
      else faceTowards(lastSeenPosition, dt);
    }
    return;
  }
  runMode(dt);
}

void Npc::sense() {
  engine::GameObject* seen = pickTarget();
  if (seen) {
    // Applies only to a change of target: with attackRate 1 the first shot comes at least 0.5
    // seconds later, while a longer wait already running is kept.
    if (target.get() != seen) attackTimer_ = std::max(attackTimer_, attackRate * 0.5f);  // reaction time
    target = seen;
    targetVisible_ = true;
    sinceSeen_ = 0;
    state = State::Attacking;
  } else {
    // Keep tracking the current target only while it stays in sight.
    targetVisible_ = target && canSee(*target);
    if (targetVisible_) sinceSeen_ = 0;
  }
}

void Npc::runMode(float dt) {
  switch (state) {
    case State::Hunting: {
      // Hunting needs no sight: it heads for the quarry's actual position at any distance.
      // Factions other than 1 hunt only the player here, though they will attack allies they see.
      engine::GameObject* quarry = nullptr;
      if (factionNum != 1) {
        if (player && !player->dead) quarry = &player->gameObject();
      } else if (registry) {
        float best = 1e30f;
        for (auto& e : registry->enemies) {
          if (!e || e->dead) continue;
          float d = (e->transform().position() - transform().position()).sqrMagnitude();
          if (d < best) { best = d; quarry = &e->gameObject(); }
        }
      }
      if (quarry) moveTo(quarry->transform().position(), runSpeed, dt);
      else stopMoving();
      break;
    }
    case State::Patrolling: {
      // The empty group check also guards the modulo below against zero.
      if (!patrolGroup || patrolGroup->count() == 0) { stopMoving(); break; }
      engine::Vector3 wp = patrolGroup->waypoint(waypointIndex);
      engine::Vector3 d = wp - transform().position();
      d.y = 0;
      if (d.magnitude() <= patrolGroup->arriveDistance) {
        // Wraps to the start, so with 4 waypoints index 3 is followed by 0. The index is untouched
        // by an attack, and the patrol resumes toward the same waypoint.
        waypointIndex = (waypointIndex + 1) % patrolGroup->count();
        wp = patrolGroup->waypoint(waypointIndex);
      }
      moveTo(wp, walkSpeed, dt);
      break;
    }
    case State::Watching:
    case State::Idle:
      stopMoving();
      break;
    default:
      break;
  }
}

// Called once per frame while walking, with the current goal. It asks for a new path only when
// needed, since the goal is usually a moving target.
void Npc::moveTo(engine::Vector3 p, float speed, float dt) {
  repathWait_ -= dt;
  NavMeshAgent* ag = agent_.get();
  bool onMesh = ag && ag->isActiveAndEnabled() && ag->isOnNavMesh();
  if (ag && ag->isActiveAndEnabled() && !onMesh) {
    // Not placed yet (no mesh built, or it was too far from it): asking for a path places it
    // when it is near the mesh now.
    ag->speed = speed;
    ag->SetDestination(p);
    if ((onMesh = ag->isOnNavMesh())) {
      // This goal has just been requested, so recording it keeps the code below from asking a
      // second time in the same frame.
      lastDestination_ = p;
      repathWait_ = repathInterval;
    }
  }
  if (!onMesh) {
    walkPath(p, speed, dt);
    return;
  }
  // Drops corners left from walking by hand; if the agent leaves the mesh later, walkPath finds
  // the path used up and plans from where it then stands.
  path_.clear();
  pathAt_ = 0;
  ag->speed = speed;
  ag->isStopped = false;
  bool idle = !ag->hasPath() && !ag->pathPending();
  // Measured from the last requested goal, not from last frame's, so small moves add up: three
  // steps of 0.4 in one direction make 1.2 and pass a repathDistance of 1.
  bool moved = (p - lastDestination_).magnitude() >= repathDistance;
  engine::Vector3 left = p - transform().position();
  left.y = 0;
  // A new goal at once when idle, else at most once per repath interval; a goal it stopped
  // short of (unreachable, or pushed off it by others) is asked for again once per interval.
  if ((moved && (repathWait_ <= 0 || idle)) || (idle && repathWait_ <= 0 && left.magnitude() > kArriveSlack)) {
    lastDestination_ = p;
    repathWait_ = repathInterval;
    ag->SetDestination(p);
  }
  moving = ag->hasPath() || ag->pathPending();
  if (ag->hasPath()) faceTowards(ag->steeringTarget(), dt);
}

void Npc::walkPath(engine::Vector3 p, float speed, float dt) {
  engine::Vector3 me = transform().position();
  bool exhausted = pathAt_ >= path_.size();
  // A used-up path is replaced at once. One with corners left is replaced only when the goal has
  // moved far enough and the wait is over.
  if ((exhausted || (p - lastDestination_).magnitude() >= repathDistance) && (repathWait_ <= 0 || exhausted)) {
    path_ = NavPath::find(world(), me, p);
    pathAt_ = 0;
    lastDestination_ = p;
    repathWait_ = repathInterval;
  }
  float step = speed * dt;
  moving = false;
  while (pathAt_ < path_.size() && step > 0) {
    engine::Vector3 corner = path_[pathAt_];
    // Corners are flattened to the NPC's own height, so walking by hand never changes its y.
    corner.y = me.y;
    engine::Vector3 d = corner - me;
    float len = d.magnitude();
    // Distance left after a corner carries on to the next one: a step of 0.35 with the corner 0.1
    // away leaves 0.25. Past this test `len` is above zero, so the division below is sound.
    if (len <= step) {
      me = corner;
      step -= len;
      ++pathAt_;
      continue;
    }
    me += d / len * step;
    faceTowards(corner, dt);
    step = 0;
    moving = true;
  }
  transform().SetPosition(me);
}

void Npc::stopMoving() {
  moving = false;
  path_.clear();
  pathAt_ = 0;
  // A goal this far away makes the next moveTo see any destination as moved, so it is requested
  // without waiting once the agent is idle.
  lastDestination_ = {1e9f, 1e9f, 1e9f};
  if (NavMeshAgent* ag = agent_.get(); ag && ag->isOnNavMesh()) ag->ResetPath();
}

void Npc::faceTowards(engine::Vector3 p, float dt) {
  engine::Vector3 d = p - transform().position();
  d.y = 0;
  // Without a flat direction there is nothing to look along, so the rotation stays.
  if (d.sqrMagnitude() < 1e-6f) return;
  engine::Quaternion want = engine::Quaternion::LookRotation(d);
  // At 240 degrees per second a half turn takes 0.75 seconds.
  transform().SetRotation(engine::Quaternion::RotateTowards(transform().rotation(), want, turnSpeed * dt));
}

void Npc::shoot() {
  if (!target) return;
  engine::Vector3 eye = eyePosition();
  // The shot runs from the eye along the aim line, whichever way the body is still turning.
  engine::Vector3 dir = jitter(world(), (aimPoint(*target) - eye).normalized(), attackSpread);
  ++shotsFired;
  RayHit hit;
  // The ray reaches past attackRange, 37.5 units for a range of 25, so a stray shot can still
  // strike something beyond the target. A shot that hits nothing is counted in shotsFired all the
  // same.
  if (!KitPhysics::raycastPast(world(), gameObject(), eye, dir, attackRange * 1.5f, KitPhysics::kSightMask, hit))
    return;
  DamageInfo info;
  info.amount = attackDamage;
  info.distance = hit.distance;
  info.point = hit.point;
  info.direction = dir;
  info.attackerFaction = factionNum;
  DamageRouter::apply(*hit.object, info);
}

void Npc::ApplyDamage(const DamageInfo& info, BodyLocation* where) {
  // Amounts of zero or below are ignored, so negative damage cannot heal.
  if (dead || info.amount <= 0) return;
  float before = hitPoints;
  hitPoints -= info.amount;
  if (factionNum == 1)
    if (auto* hooks = MissionHooks::of(world())) hooks->companionDamaged(*this, before);
  // Being shot gives the shooter away: turn on the attack if it is in sight.
  if (hitPoints > 0 && state != State::Attacking) senseTimer_ = 0;
  if (hitPoints <= 0) die(info, where);
}

void Npc::die(const DamageInfo& info, BodyLocation* where) {
  // Set before any hook is called, so damage arriving from within one is ignored and die cannot
  // run twice.
  dead = true;
  state = State::Dead;
  // Must come before the agent is disabled, because its path is reset only while it is on the
  // mesh.
  stopMoving();
  // The body no longer walks, nor stands in the living's way.
  if (NavMeshAgent* ag = agent_.get()) ag->SetEnabled(false);
  MissionHooks* hooks = MissionHooks::of(world());
  if (hooks) hooks->npcDied(*this);
  // A head shot needs a known head location, so damage to the body as a whole never counts, nor
  // does a blast or a hit from too far away.
  if (where && where->isHead() && !info.explosion && info.distance < MissionHooks::kHeadShotRange) {
    if (!hooks || hooks->soundOn()) OneShotAudio::PlayClipAt(world(), where->headShotSound, where->transform().position());
    if ((hooks = MissionHooks::of(world()))) hooks->headShot(*this, *where);
  }
  if (factionNum == 1)
    if ((hooks = MissionHooks::of(world()))) hooks->companionDied(*this);

  // The registry is left before enemyRemoved is called. That hook runs for every faction, which is
  // why the faction is passed along.
  if (registry) registry->leave(*this);
  registered_ = false;
  if ((hooks = MissionHooks::of(world()))) hooks->enemyRemoved(*this, factionNum);

  // Three endings: a body with several parts goes limp and is removed after corpseLifetime, a
  // template replaces it at the same place and rotation, and anything else is removed without a
  // corpse.
  if (bodyPartCount() > 1 && !deadBodyTemplate && !ragdollActive) {
    ragdollActive = true;
    KitPhysics::activateRagdoll(gameObject());
    if ((hooks = MissionHooks::of(world()))) hooks->ragdollActivated(*this);
    world().Destroy(&gameObject(), corpseLifetime);
  } else if (deadBodyTemplate) {
    world().Instantiate(*deadBodyTemplate, transform().position(), transform().rotation());
    world().Destroy(&gameObject());
  } else {
    world().Destroy(&gameObject());
  }
}

// Some settings are not visited, among them senseInterval, turnSpeed, the repath values and
// corpseLifetime, and neither are the private timers and path.
void Npc::reflect(engine::FieldVisitor& v) {
  v.field("huntPlayer", huntPlayer);
  v.field("standWatch", standWatch);
  v.field("walkOnPatrol", walkOnPatrol);
  v.field("patrolGroup", patrolGroup);
  v.field("factionNum", factionNum);
  v.field("sightRange", sightRange);
  v.field("fieldOfView", fieldOfView);
  v.field("eyeHeight", eyeHeight);
  v.field("loseSightTime", loseSightTime);
  v.field("attackDamage", attackDamage);
  v.field("attackRate", attackRate);
  v.field("attackRange", attackRange);
  v.field("attackSpread", attackSpread);
  v.field("walkSpeed", walkSpeed);
  v.field("runSpeed", runSpeed);
  v.field("hitPoints", hitPoints);
  v.field("deadBodyTemplate", deadBodyTemplate);
  v.field("ragdollActive", ragdollActive);
  v.field("state", state);
  v.field("dead", dead);
  v.field("waypointIndex", waypointIndex);
  v.field("target", target);
  v.field("shotsFired", shotsFired);
  v.field("registry", registry);
  v.field("player", player);
}

void Npc::operations(engine::OperationList& ops) {
  // Accepts a float or an int as the amount; any other argument leaves the DamageInfo default. No
  // body location is passed, so this can never be a head shot. The callback holds a plain `this`
  // and must not be called after the NPC is gone.
  ops.add("ApplyDamage", [this](const engine::OperationArg& a) {
    DamageInfo info;
    if (auto* f = std::get_if<float>(&a)) info.amount = *f;
    else if (auto* i = std::get_if<int>(&a)) info.amount = float(*i);
    ApplyDamage(info);
  });
}

}  // namespace fpskit
