#pragma once
// A navigation mesh built with Recast from solid geometry and queried with Detour.
// Built once (build or buildFromTriangles replaces any previous mesh); queries are const.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/physics/Bounds.h"
#include "kit/fpskit/NavBuildSettings.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace fpskit {

class NavMesh {
 public:
  NavMesh();
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // From axis-aligned solid boxes (floor, walls, crates). False when nothing walkable results.
  bool build(const std::vector<engine::Bounds>& solidBoxes, const NavBuildSettings& s = {});
  // From a triangle soup: `tris` holds three vertex indices per triangle, either winding.
  bool buildFromTriangles(const std::vector<engine::Vector3>& verts, const std::vector<int>& tris,
                          const NavBuildSettings& s = {});
  // Appends the 12 triangles of an oriented box, facing outward.
  static void AppendBox(std::vector<engine::Vector3>& verts, std::vector<int>& tris, engine::Vector3 center,
                        engine::Quaternion rotation, engine::Vector3 halfSize);

  // Corners of the shortest path, `from`'s mesh point first and `to`'s last. False when `to`
  // cannot be reached: then `corners` ends at the reachable point nearest to it (empty when
  // either end is off the mesh).
  bool findPath(engine::Vector3 from, engine::Vector3 to, std::vector<engine::Vector3>& corners) const;
  // Nearest point on the mesh within searchRadius (metres, horizontally; twice that vertically).
  bool nearestPoint(engine::Vector3 p, engine::Vector3& out, float searchRadius = 2) const;
  // Walks the mesh surface from `from` toward `to`: true when an edge blocks the way (hit is
  // where), false when `to` is reached unobstructed (hit = to's mesh point).
  bool raycast(engine::Vector3 from, engine::Vector3 to, engine::Vector3& hit) const;

  // Built meshes are kept per process, keyed by the input triangles and the build settings
  // (arenas are static designer data, so loading the same chapter again skips Recast). A hit
  // gives a mesh identical to a fresh build of the same input.
  // With a disk folder set, a build missing from memory is looked up on disk by its input key
  // (the file holds the whole input, so only the same input matches) before Recast runs, and a
  // Recast build is written there; a damaged or foreign file is rebuilt and rewritten.
  struct BuildCacheStats {
    long long hits = 0;        // builds answered from memory
    long long misses = 0;      // builds that ran Recast
    std::size_t entries = 0;
    long long diskHits = 0;    // builds answered from the disk folder
    long long diskWrites = 0;  // builds written to it
    long long shippedHits = 0;  // builds answered from the meshes shipped with the game
  };
  static BuildCacheStats buildCacheStats();
  static void clearBuildCache();  // forgets every kept mesh and zeroes the counts (disk kept)
  // "" (the default) keeps nothing on disk. The program sets defaultDiskCacheDir().
  static void setDiskCacheDir(const std::string& dir);
  static std::string diskCacheDir();
  // $XDG_CACHE_HOME/fpsgame/navmesh when that is absolute, else $HOME/.cache/fpsgame/navmesh.
  static std::string defaultDiskCacheDir();
  // A read-only folder of meshes built ahead and shipped with the game, looked in when the disk
  // folder has none (such a mesh is not copied to the disk folder). "" (the default): none. The
  // program sets defaultShippedDir(), the data folder's navmesh/.
  static void setShippedDir(const std::string& dir);
  static std::string defaultShippedDir();

  bool built() const;
  int polyCount() const;
  const NavBuildSettings& settings() const { return settings_; }
  dtNavMesh* detourMesh() const;
  dtNavMeshQuery* detourQuery() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  bool buildUncached(const std::vector<engine::Vector3>& verts, const std::vector<int>& tris,
                     const NavBuildSettings& s, std::vector<unsigned char>& dataOut);
  bool initFromData(const std::vector<unsigned char>& data, int polys);
  NavBuildSettings settings_;
};

}  // namespace fpskit
