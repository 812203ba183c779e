#pragma once
// A computer-controlled fighter. Modes (set by the game or the scene): hunt (go after the
// player, or for faction 1 the nearest enemy), stand watch (hold the spot), patrol (walk the
// waypoints of a group in a loop). In any mode a target seen inside sightRange and the view cone,
// with a clear line of sight (other NPCs' living bodies do not block it), switches the NPC to
// attack: it closes to attackRange, faces the target and shoots every attackRate seconds; losing
// sight for loseSightTime seconds sends it back to its mode. Walks with a NavMeshAgent on its object (added at Awake when the object has
// none), turning as it goes: the world's crowd keeps it on the navigation mesh and out of the
// way of other NPCs. Off the mesh (none could be built, or too far from it) it walks the path
// NavPath finds by moving its transform, until its agent is placed on the mesh.
//
// Faction 1 is the player's side. Enemies (any other faction) fight the player and faction 1;
// faction 1 fights every other faction and never the player.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "kit/fpskit/DamageInfo.h"
#include "kit/fpskit/EnemyRegistry.h"
#include "kit/fpskit/NavMeshAgent.h"
#include "kit/fpskit/Player.h"
#include "kit/fpskit/WaypointGroup.h"

namespace fpskit {

class BodyLocation;

class Npc : public engine::Component {
 public:
  enum class State { Idle, Hunting, Watching, Patrolling, Attacking, Dead };

  // --- behaviour switches ---
  bool huntPlayer = true;
  bool standWatch = false;
  bool walkOnPatrol = false;
  engine::Ref<WaypointGroup> patrolGroup;
  int factionNum = 2;

  // --- senses (units, degrees, seconds) ---
  float sightRange = 45;
  float fieldOfView = 140;        // full cone angle
  float eyeHeight = 1.6f;         // above the object's origin
  float loseSightTime = 4;        // game seconds without sight before giving up an attack
  float senseInterval = 0.2f;     // seconds between line-of-sight checks (spread over NPCs)

  // --- attack ---
  float attackDamage = 6;         // hit points per hit
  float attackRate = 1.0f;        // seconds between shots
  float attackRange = 25;         // units; shoots only this close
  float attackSpread = 3.5f;      // degrees of random aim error per shot

  // --- movement ---
  float walkSpeed = 2.0f;         // units per second on patrol
  float runSpeed = 3.5f;          // hunting and attacking
  float turnSpeed = 240;          // degrees per second
  float repathDistance = 1.0f;    // a target that moved this far gets a new path
  float repathInterval = 0.5f;    // seconds, at most one new path per this interval
  bool moving = false;            // runtime: walking a path this frame
  // The agent an NPC adds to itself when its object carries none (templates may carry one).
  static constexpr float kAgentRadius = 0.4f;         // metres kept from other agents
  static constexpr float kAgentAcceleration = 40;     // m/s^2: up to speed, or halted, in a tenth of a second

  // --- body ---
  float hitPoints = 100;
  engine::Ref<engine::GameObject> deadBodyTemplate;  // set: the body is swapped for a copy of it
  bool ragdollActive = false;
  float corpseLifetime = 8;       // seconds a ragdoll stays before it is removed

  // --- runtime ---
  State state = State::Idle;
  bool dead = false;
  int waypointIndex = 0;
  engine::Ref<engine::GameObject> target;   // what it is attacking (the player or an NPC)
  engine::Vector3 lastSeenPosition;
  int shotsFired = 0;
  engine::Ref<EnemyRegistry> registry;
  engine::Ref<Player> player;

  void Awake() override;
  // The agent that walks it (null before Awake). Its speed follows walkSpeed and runSpeed.
  NavMeshAgent* agent() const { return agent_.get(); }
  // Sets an agent up the way NPCs walk: radius and acceleration above, no turning of its own
  // (the NPC turns itself toward the path's next corner, at turnSpeed).
  static void configureAgent(NavMeshAgent& a);
  // Gives the NPC on `t` what every NPC body has: its own agent (set up as above; an NPC would add
  // one at Awake otherwise), a capsule body location and a head location (damage x 2.5, the
  // "headshot" sound), both on the NPC layer and tagged "Flesh". The scene builders make the
  // enemy and companion templates with it.
  static void addBody(engine::World& w, engine::GameObject& t);
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Damage from a shot, blast or command; `where` is the body location hit (null: the body as a
  // whole). Dies at 0 hit points or less. Ignored once dead.
  void ApplyDamage(const DamageInfo& info, BodyLocation* where = nullptr);
  // The eye point, world space.
  engine::Vector3 eyePosition() const;
  // True when `other` (an object with a collider) is in range, inside the cone and unblocked.
  bool canSee(const engine::GameObject& other) const;
  // Body parts: BodyLocation components under this NPC.
  int bodyPartCount() const;
  bool isEnemyOf(const Npc& other) const { return (factionNum == 1) != (other.factionNum == 1); }

  void reflect(engine::FieldVisitor& v) override;
  void operations(engine::OperationList& ops) override;

 private:
  void die(const DamageInfo& info, BodyLocation* where);
  void sense();
  engine::GameObject* pickTarget() const;
  void moveTo(engine::Vector3 p, float speed, float dt);
  void walkPath(engine::Vector3 p, float speed, float dt);  // off the mesh: by hand
  void stopMoving();
  void faceTowards(engine::Vector3 p, float dt);
  void shoot();
  void runMode(float dt);

  float senseTimer_ = 0;        // seconds to the next sight check
  float attackTimer_ = 0;       // seconds to the next shot
  float sinceSeen_ = 1e9f;      // seconds since the target was last seen
  bool targetVisible_ = false;
  engine::Vector3 lastDestination_{1e9f, 1e9f, 1e9f};
  std::vector<engine::Vector3> path_;
  std::size_t pathAt_ = 0;
  float repathWait_ = 0;
  bool registered_ = false;
  engine::Ref<NavMeshAgent> agent_;
};

}  // namespace fpskit
