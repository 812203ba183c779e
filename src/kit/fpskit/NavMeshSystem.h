#pragma once
// The world's navigation: builds the mesh when a scene has loaded (or on rebuild()) from the
// live solid colliders that are not on a dynamic rigid body and not characters, in layerMask,
// and moves every NavMeshAgent once per frame (after LateUpdate) with a NavCrowd, which keeps
// agents on the mesh and out of each other's way.
#include <cstdint>
#include <memory>

#include "platform/engine/World.h"
#include "kit/fpskit/KitPhysics.h"
#include "kit/fpskit/NavBuildSettings.h"
#include "kit/fpskit/NavMesh.h"

namespace fpskit {

class NavCrowd;
class NavMeshAgent;

class NavMeshSystem : public engine::WorldSystem {
 public:
  // The world's navigation, created and registered on first use.
  static NavMeshSystem& of(engine::World& w);
  static NavMeshSystem* find(const engine::World& w);

  explicit NavMeshSystem(engine::World& w);
  ~NavMeshSystem() override;
  NavMeshSystem(const NavMeshSystem&) = delete;

  // GameObject::layer bits of the geometry walked on and around. By default everything but the
  // kit's moving things (player, NPC bodies, debris), which are no ground to walk on.
  uint32_t layerMask = uint32_t(KitPhysics::kNavGeometryMask);
  NavBuildSettings settings;
  bool buildOnSceneLoad = true;

  // Rebuilds the mesh from the colliders now and puts the agents back on it (same frame).
  void rebuild();
  // Null until a build produced a walkable mesh. Agents build it on first need.
  const NavMesh* mesh() const;
  int buildCount() const;

  // Agents call these from OnEnable/OnDisable.
  void add(NavMeshAgent& a);
  void remove(NavMeshAgent& a);
  NavCrowd* crowd() const;

  void lateFrame() override;
  void onSceneLoaded() override;

 private:
  friend class NavMeshAgent;
  struct Impl;
  std::unique_ptr<Impl> impl_;
  void place(NavMeshAgent& a);     // into the crowd at its transform, when on the mesh
  void unplace(NavMeshAgent& a);
  void ensureMesh();
  void makeCrowd();                // a crowd on the mesh, every agent placed in it
};

}  // namespace fpskit
