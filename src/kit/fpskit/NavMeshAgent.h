#pragma once
// Walks its object over the navigation mesh to a destination, once per frame after LateUpdate,
// steering around walls and other agents (the world's NavMeshSystem runs them all together).
// The transform's position is the agent's feet on the mesh. Moving the transform by hand
// teleports the agent (as Warp) at the next frame.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace fpskit {

class NavMeshAgent : public engine::Component {
 public:
  // --- editor fields ---
  float speed = 3.5f;          // m/s, top speed
  float angularSpeed = 120;    // degrees/s, turning toward the direction of travel
  float acceleration = 8;      // m/s^2
  float stoppingDistance = 0;  // metres: the agent stops this close to its destination
  float radius = 0.5f;         // metres, kept from other agents
  float height = 2;            // metres
  bool isStopped = false;      // true: brakes to a halt and keeps its path
  bool updateRotation = true;  // turn the transform toward the direction of travel
  // How hard it looks ahead to steer round other agents (sampled velocities, dearer the higher).
  // None still keeps it apart from them (separation, and no overlap), without the look-ahead.
  enum class ObstacleAvoidance { None, Low, Medium, Good, High };
  ObstacleAvoidance obstacleAvoidance = ObstacleAvoidance::High;

  NavMeshAgent() = default;
  NavMeshAgent(const NavMeshAgent& o);

  // Asks for a path to p (the nearest reachable point when p itself cannot be reached).
  // False when p is not near the mesh or the agent is not on it.
  bool SetDestination(engine::Vector3 p);
  void ResetPath();
  bool hasPath() const;
  bool pathPending() const;
  // Metres along the path to the destination; 0 without a path.
  float remainingDistance() const;
  // remainingDistance() <= d, found without the path when its end lies farther than d in a
  // straight line (a path is never shorter than that).
  bool remainingDistanceAtMost(float d) const;
  engine::Vector3 destination() const { return destination_; }
  engine::Vector3 velocity() const;  // m/s
  // The next corner of the path it is walking (its own position without a path).
  engine::Vector3 steeringTarget() const;
  // Teleports to the mesh point nearest p; keeps the destination. False when p is off the mesh.
  bool Warp(engine::Vector3 p);
  bool isOnNavMesh() const { return crowdIndex_ >= 0; }

  void OnEnable() override;
  void OnDisable() override;
  void reflect(engine::FieldVisitor& v) override;

 private:
  friend class NavMeshSystem;
  int crowdIndex_ = -1;            // slot in the crowd while placed
  bool hasDestination_ = false;    // a destination is set and not yet reached
  engine::Vector3 destination_;
  engine::Vector3 lastWritten_;    // where the system last put the transform
};

}  // namespace fpskit
