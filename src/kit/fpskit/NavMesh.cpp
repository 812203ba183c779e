/*
 * Turns boxes or triangles into a Recast navigation mesh held as one Detour tile, and answers
 * path, nearest-point and ray queries on it. A build hashes its input, then tries a process-wide
 * cache, the disk folder and the shipped folder before it runs Recast; the result goes to the
 * front of that cache. Bytes read from files pass decode and tileDataIsSound before Detour gets
 * them. Whatever the source, initFromData makes the live mesh from its own copy of the tile bytes.
 * Until a build succeeds, path and nearest-point queries fail and raycast reports a hit at its
 * start.
 */
#include "kit/fpskit/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <list>
#include <mutex>
#include <string>

#include "platform/engine/RegularFile.h"
#include "platform/engine/UserCache.h"

namespace fpskit {

using engine::Quaternion;
using engine::Vector3;

namespace {
constexpr int kMaxPolys = 1024;  // longest path corridor, polygons
constexpr float kPointExtents[3] = {2.0f, 4.0f, 2.0f};  // half-box searched for a path's ends
}  // namespace

// Owns the Detour mesh and its query. Both are null, with polys 0, before a build and after a
// failed one.
struct NavMesh::Impl {
  dtNavMesh* nav = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtQueryFilter filter;
  int polys = 0;
  ~Impl() { reset(); }
  // The query goes first because it refers to the mesh. The null checks let this run in any state,
  // including half way through initFromData.
  void reset() {
    if (query) dtFreeNavMeshQuery(query);
    if (nav) dtFreeNavMesh(nav);
    query = nullptr;
    nav = nullptr;
    polys = 0;
  }
  // Detour reports success even when no polygon lies in the box and leaves ref at 0, so both the
  // status and ref are tested. The point in out means something only when this returns true.
  bool nearest(Vector3 p, const float* ext, dtPolyRef& ref, float* out) const {
    if (!query) return false;
    float pos[3] = {p.x, p.y, p.z};
    ref = 0;
    if (dtStatusFailed(query->findNearestPoly(pos, ext, &filter, &ref, out))) return false;
    return ref != 0;
  }
};

NavMesh::NavMesh() : impl_(std::make_unique<Impl>()) {}
// Defined here rather than in the header because unique_ptr needs the complete Impl to delete it.
NavMesh::~NavMesh() = default;

bool NavMesh::built() const { return impl_->nav != nullptr; }
int NavMesh::polyCount() const { return impl_->polys; }
// Impl keeps ownership of the mesh and the query. The next build frees both, so a pointer taken
// here, or a NavCrowd made on it, must not outlive that build.
dtNavMesh* NavMesh::detourMesh() const { return impl_->nav; }
dtNavMeshQuery* NavMesh::detourQuery() const { return impl_->query; }

void NavMesh::AppendBox(std::vector<Vector3>& verts, std::vector<int>& tris, Vector3 c, Quaternion r, Vector3 h) {
  // Indices are offset by the vertices already present, so many boxes can be gathered in the same
  // two vectors.
  int base = int(verts.size());
  for (int i = 0; i < 8; ++i) {
    // Each bit of i picks a side: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 (binary 101) is
    // therefore +x, -y, +z.
    Vector3 l{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
    verts.push_back(c + r * l);
  }
  // Faces as corner quads (bit patterns above); each triangle is turned to face away from c.
  static const int quads[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
  for (auto& q : quads) {
    // The quad's corners run around its rim, so these two triangles share the diagonal from q[0]
    // to q[2] and cover it without overlap.
    int t[2][3] = {{q[0], q[1], q[2]}, {q[0], q[2], q[3]}};
    for (auto& tri : t) {
      Vector3 a = verts[std::size_t(base + tri[0])], b = verts[std::size_t(base + tri[1])], d = verts[std::size_t(base + tri[2])];
      Vector3 n = Vector3::Cross(b - a, d - a);
      Vector3 out = (a + b + d) / 3.0f - c;
      // For an unrotated box with half sizes of 1, the top triangle 2, 3, 7 has normal (0, -4, 0)
      // while out has y = 1. The dot product is -4, so it becomes 2, 7, 3 and faces up, as Recast
      // needs for a floor.
      if (Vector3::Dot(n, out) < 0) std::swap(tri[1], tri[2]);
      for (int k : tri) tris.push_back(base + k);
    }
  }
}

bool NavMesh::build(const std::vector<engine::Bounds>& boxes, const NavBuildSettings& s) {
  std::vector<Vector3> verts;
  std::vector<int> tris;
  // The boxes are axis-aligned, and their extents serve as half sizes. Overlapping boxes are not
  // merged here; Recast's voxel grid does that.
  for (const auto& b : boxes) AppendBox(verts, tris, b.center, Quaternion::identity(), b.extents);
  return buildFromTriangles(verts, tris, s);
}

namespace {

// One kept build: its exact input (compared on a hash match, so a collision never hands out
// the wrong mesh) and the Detour tile data it produced (empty when nothing was walkable).
struct CachedBuild {
  uint64_t hash = 0;
  std::vector<Vector3> verts;
  std::vector<int> tris;
  NavBuildSettings settings;
  std::vector<unsigned char> data;
  int polys = 0;
  bool ok = false;
};

constexpr std::size_t kMaxCachedBuilds = 8;  // distinct arenas kept; the least recently used goes

// The mutex guards every field here. File reads, file writes and Recast builds run without it, so
// a slow build does not hold up other threads.
struct BuildCache {
  std::mutex mutex;
  std::list<CachedBuild> entries;  // most recently used first
  long long hits = 0, misses = 0, diskHits = 0, diskWrites = 0, shippedHits = 0;
  std::string diskDir;  // "" = nothing kept on disk
  std::string shippedDir;  // "" = no meshes shipped
};

// The static is made on first use, which C++ makes safe between threads, and is shared by every
// NavMesh in the process.
BuildCache& buildCache() {
  static BuildCache c;
  return c;
}

// Takes the running hash as its start, so a chain of calls gives the same result as one call over
// the joined bytes. The order of the calls therefore matters.
uint64_t mix(uint64_t h, const void* p, std::size_t n) {
  const auto* b = static_cast<const unsigned char*>(p);
  for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 0x100000001B3ull;  // FNV-1a
  return h;
}

// Compares bytes, as the hash does, so two settings are the same only if their stored bits are:
// 0.0 and -0.0 count as different.
bool sameSettings(const NavBuildSettings& a, const NavBuildSettings& b) {
  return std::memcmp(&a, &b, sizeof(NavBuildSettings)) == 0;
}

bool sameInput(const CachedBuild& c, const std::vector<Vector3>& verts, const std::vector<int>& tris,
               const NavBuildSettings& s) {
  // The cheap size test comes first and also keeps the loop below inside both vertex arrays.
  if (c.verts.size() != verts.size() || c.tris != tris || !sameSettings(c.settings, s)) return false;
  for (std::size_t i = 0; i < verts.size(); ++i)
    if (std::memcmp(&c.verts[i], &verts[i], sizeof(Vector3)) != 0) return false;
  return true;
}

// --- the disk copy: one file per input key ---
// "FPSNAV01", then the whole input (vertex count and vertices, index count and indices, the
// settings), the polygon count, whether the build was walkable, the Detour data (size, bytes),
// and an FNV-1a checksum of everything before it.
constexpr char kMagic[8] = {'F', 'P', 'S', 'N', 'A', 'V', '0', '1'};

// Writes the value's raw bytes in the machine's own byte order; Reader::get must read the same
// type at the same place.
template <typename T>
void put(std::string& out, const T& v) {
  out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

struct Reader {
  const std::string& bytes;
  std::size_t at = 0;
  bool take(void* to, std::size_t n) {
    // Since at never passes the end, this subtraction cannot wrap, whereas at + n could for a huge
    // n read from a file. A refused read leaves at where it was.
    if (n > bytes.size() - at) return false;
    std::memcpy(to, bytes.data() + at, n);
    at += n;
    return true;
  }
  template <typename T>
  bool get(T& v) { return take(&v, sizeof v); }
};

std::string diskPath(const std::string& dir, uint64_t h) {
  char name[32];
  // Sixteen zero-padded hex digits, so hash 0xab gives 00000000000000ab.nav. That is 20 characters
  // and a terminator, within the 32 of name.
  std::snprintf(name, sizeof name, "%016llx.nav", static_cast<unsigned long long>(h));
  return dir + "/" + name;
}

// The order and types of these fields are the file format. A change here needs the same change in
// decode, and a different kMagic so that files in the former layout are turned down.
std::string encode(const CachedBuild& c) {
  std::string out(kMagic, sizeof kMagic);
  put(out, uint64_t(c.verts.size()));
  out.append(reinterpret_cast<const char*>(c.verts.data()), c.verts.size() * sizeof(Vector3));
  put(out, uint64_t(c.tris.size()));
  out.append(reinterpret_cast<const char*>(c.tris.data()), c.tris.size() * sizeof(int));
  put(out, c.settings);
  put(out, int32_t(c.polys));
  put(out, uint8_t(c.ok ? 1 : 0));
  put(out, uint64_t(c.data.size()));
  out.append(reinterpret_cast<const char*>(c.data.data()), c.data.size());
  // The checksum is worked out before put appends it, so it covers all bytes but its own eight.
  put(out, mix(0xCBF29CE484222325ull, out.data(), out.size()));
  return out;
}

// Detour takes a tile's counts on trust: it lays its arrays over the bytes by the header's counts
// and follows the polygons' vertex, neighbour, detail and tree indices without a bound. So before
// a mesh read from disk reaches it, every count is checked against the data's size (laid out as
// Detour lays it) and every index against its array; the checksum only tells an accident, not a
// file written on purpose. Only what our builds make passes: one tile, no off-mesh links.
bool tileDataIsSound(const std::vector<unsigned char>& data, int polys) {
  if (data.size() < sizeof(dtMeshHeader)) return false;
  dtMeshHeader h;
  // Headers and records are copied out of the bytes rather than cast in place, so no alignment is
  // assumed.
  std::memcpy(&h, data.data(), sizeof h);
  if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return false;
  const int counts[] = {h.polyCount, h.vertCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount,
                        h.detailTriCount, h.bvNodeCount, h.offMeshConCount, h.offMeshBase};
  for (int c : counts)
    if (c < 0 || c > (1 << 24)) return false;
  // Detour stores a polygon's vertex indices in 16 bits, hence the 0xffff limit. The count must
  // also agree with the one the file recorded beside the data.
  if (h.polyCount != polys || h.polyCount == 0 || h.offMeshConCount != 0 || h.offMeshBase != h.polyCount ||
      h.detailMeshCount != h.polyCount || h.vertCount == 0 || h.vertCount > 0xffff)
    return false;
  // Rounds up to a multiple of 4: 5 becomes 8 and 8 stays 8.
  auto align4 = [](uint64_t n) { return (n + 3) & ~uint64_t(3); };
  struct Part {
    uint64_t offset, bytes;
  };
  uint64_t at = align4(sizeof(dtMeshHeader));
  // Gives the next array's place and moves past it, so the calls below must follow the order in
  // which Detour lays out a tile. Even the arrays not examined later must be counted to keep the
  // offsets right.
  auto part = [&](uint64_t elemSize, int count) {
    const Part p{at, elemSize * uint64_t(count)};
    at += align4(p.bytes);
    return p;
  };
  (void)part(sizeof(float) * 3, h.vertCount);
  const Part polyPart = part(sizeof(dtPoly), h.polyCount);
  (void)part(sizeof(dtLink), h.maxLinkCount);  // rebuilt by Detour when the tile is added
  const Part details = part(sizeof(dtPolyDetail), h.detailMeshCount);
  (void)part(sizeof(float) * 3, h.detailVertCount);
  const Part detailTris = part(4, h.detailTriCount);
  const Part tree = part(sizeof(dtBVNode), h.bvNodeCount);
  (void)part(sizeof(dtOffMeshConnection), h.offMeshConCount);
  // With an exact match, every array laid out above lies within data, which the copies below
  // depend on.
  if (at != data.size()) return false;
  for (int i = 0; i < h.polyCount; ++i) {
    dtPoly p;
    std::memcpy(&p, data.data() + polyPart.offset + uint64_t(i) * sizeof p, sizeof p);
    // The vertex count is checked before the loop because it bounds the reads of p.verts and
    // p.neis, which have DT_VERTS_PER_POLYGON places.
    if (p.getType() != DT_POLYTYPE_GROUND || p.vertCount < 3 || p.vertCount > DT_VERTS_PER_POLYGON) return false;
    for (int k = 0; k < p.vertCount; ++k) {
      if (p.verts[k] >= h.vertCount) return false;
      // An inner neighbour is its polygon's index + 1; the edge flags of a border mean nothing
      // in a single tile.
      if (p.neis[k] != 0 && !(p.neis[k] & DT_EXT_LINK) && p.neis[k] > h.polyCount) return false;
    }
    dtPolyDetail d;
    std::memcpy(&d, data.data() + details.offset + uint64_t(i) * sizeof d, sizeof d);
    // The sums are made in 64 bits, so a base near the 32-bit maximum cannot wrap round to a small
    // number and pass.
    if (uint64_t(d.vertBase) + d.vertCount > uint64_t(h.detailVertCount) ||
        uint64_t(d.triBase) + d.triCount > uint64_t(h.detailTriCount))
      return false;
    // A detail triangle's index below p.vertCount means a corner of the polygon, and a higher one
    // means one of its own detail vertices. With 4 corners and 2 detail vertices, 0 to 5 pass and
    // 6 fails.
    for (unsigned t = 0; t < d.triCount; ++t) {
      const unsigned char* tri = data.data() + detailTris.offset + (uint64_t(d.triBase) + t) * 4;
      for (int k = 0; k < 3; ++k)
        if (tri[k] >= p.vertCount + d.vertCount) return false;
    }
  }
  // A skip may land just past the last node but no further: at node 10 of 15, -5 passes and -6
  // fails. The smallest int is refused separately because it cannot be negated.
  for (int i = 0; i < h.bvNodeCount; ++i) {
    dtBVNode n;
    std::memcpy(&n, data.data() + tree.offset + uint64_t(i) * sizeof n, sizeof n);
    // A leaf names a polygon; an inner node says how many nodes to skip when its box is missed.
    if (n.i >= 0 ? n.i >= h.polyCount : (n.i == std::numeric_limits<int>::min() || i + int64_t(-n.i) > h.bvNodeCount))
      return false;
  }
  return true;
}

// The kept build in `bytes` when it is whole and of exactly this input.
bool decode(const std::string& bytes, const std::vector<Vector3>& verts, const std::vector<int>& tris,
            const NavBuildSettings& s, CachedBuild& out) {
  // The least length also keeps the checksum's offset, taken from the end, from going below zero.
  if (bytes.size() < sizeof kMagic + sizeof(uint64_t) || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
    return false;
  uint64_t sum = 0;
  std::memcpy(&sum, bytes.data() + bytes.size() - sizeof sum, sizeof sum);
  if (sum != mix(0xCBF29CE484222325ull, bytes.data(), bytes.size() - sizeof sum)) return false;
  Reader r{bytes, sizeof kMagic};
  uint64_t n = 0;
  // The count must equal the caller's before anything is resized, so a file's number never decides
  // how much is allocated here.
  if (!r.get(n) || n != verts.size()) return false;
  out.verts.resize(verts.size());
  if (!r.take(out.verts.data(), n * sizeof(Vector3))) return false;
  if (!r.get(n) || n != tris.size()) return false;
  out.tris.resize(tris.size());
  if (!r.take(out.tris.data(), n * sizeof(int))) return false;
  if (!r.get(out.settings)) return false;
  int32_t polys = 0;
  uint8_t ok = 0;
  // The tile size has nothing to be compared with, so the file's own length bounds it before the
  // resize.
  if (!r.get(polys) || !r.get(ok) || !r.get(n) || n > bytes.size()) return false;
  out.data.resize(n);
  // After the tile bytes exactly the checksum must remain; a file with extra bytes in between is
  // refused.
  if (!r.take(out.data.data(), n) || r.at + sizeof sum != bytes.size()) return false;
  out.polys = polys;
  out.ok = ok == 1;
  // A build recorded as failed is a valid answer, but only with no tile data.
  if (out.ok ? !tileDataIsSound(out.data, polys) : !out.data.empty()) return false;
  // The file's name holds only the hash, so the full input is compared here too. On any false
  // return out may be partly filled, and the caller must discard it.
  return sameInput(out, verts, tris, s);
}

// Written beside the final name and renamed over it, so a reader never sees half a file.
bool writeFileAtomically(const std::string& path, const std::string& bytes) {
  std::error_code ec;
  // An error here is not tested, because opening the file below fails if the folder is not there.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  // The temporary name keeps the same folder, so the rename stays within one file system, and the
  // process id keeps two processes off each other's file.
  const std::string tmp = path + ".tmp" + std::to_string(::getpid());
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // The flush brings out errors of buffered writes while the file still has its temporary name.
    // The stream is then closed at the end of its block, before the rename.
    if (!out.flush()) {
      std::filesystem::remove(tmp, ec);
      return false;
    }
  }
  std::filesystem::rename(tmp, path, ec);
  if (ec) std::filesystem::remove(tmp, ec);
  return !ec;
}

}  // namespace

NavMesh::BuildCacheStats NavMesh::buildCacheStats() {
  BuildCache& c = buildCache();
  std::lock_guard<std::mutex> lock(c.mutex);
  return {c.hits, c.misses, c.entries.size(), c.diskHits, c.diskWrites, c.shippedHits};
}

// Empties memory and the counters only. The files on disk and both folder settings stay, so a
// later build can still be a disk hit.
void NavMesh::clearBuildCache() {
  BuildCache& c = buildCache();
  std::lock_guard<std::mutex> lock(c.mutex);
  c.entries.clear();
  c.hits = c.misses = c.diskHits = c.diskWrites = c.shippedHits = 0;
}

// Takes effect from the next build, since a running build works with the copy it took. An empty
// string turns off both reading and writing.
void NavMesh::setDiskCacheDir(const std::string& dir) {
  BuildCache& c = buildCache();
  std::lock_guard<std::mutex> lock(c.mutex);
  c.diskDir = dir;
}

std::string NavMesh::diskCacheDir() {
  BuildCache& c = buildCache();
  std::lock_guard<std::mutex> lock(c.mutex);
  return c.diskDir;
}

std::string NavMesh::defaultDiskCacheDir() { return engine::UserCache::dir("navmesh"); }

void NavMesh::setShippedDir(const std::string& dir) {
  BuildCache& c = buildCache();
  std::lock_guard<std::mutex> lock(c.mutex);
  c.shippedDir = dir;
}

std::string NavMesh::defaultShippedDir() {
  // A variable that is set but empty counts as unset, and the folder compiled in is used.
  const char* dir = std::getenv("FPS_DATA_DIR");
  return std::string(dir && *dir ? dir : FPS_DATA_DIR) + "/navmesh";
}

// Expects impl_ to have been reset, since it overwrites both pointers without freeing them. On
// failure it resets impl_ again, so built() is true only with a working query.
bool NavMesh::initFromData(const std::vector<unsigned char>& bytes, int polys) {
  // Detour patches links into the tile data it is given, so each mesh gets its own copy.
  auto* data = static_cast<unsigned char*>(dtAlloc(int(bytes.size()), DT_ALLOC_PERM));
  if (!data) return false;
  std::memcpy(data, bytes.data(), bytes.size());
  impl_->nav = dtAllocNavMesh();
  // With DT_TILE_FREE_DATA the mesh frees the bytes once it has taken the tile. When init fails it
  // has not taken them, so they are freed here.
  if (dtStatusFailed(impl_->nav->init(data, int(bytes.size()), DT_TILE_FREE_DATA))) {
    dtFree(data);
    impl_->reset();
    return false;
  }
  impl_->query = dtAllocNavMeshQuery();
  // The number is the size of the search's node pool. A search that runs out of nodes yields a
  // partial path, which findPath reports as incomplete.
  if (dtStatusFailed(impl_->query->init(impl_->nav, 2048))) {
    impl_->reset();
    return false;
  }
  impl_->polys = polys;
  return true;
}

bool NavMesh::buildFromTriangles(const std::vector<Vector3>& verts, const std::vector<int>& tris, const NavBuildSettings& s) {
  // The former mesh goes even if this build fails, so a failure leaves no mesh at all.
  impl_->reset();
  settings_ = s;
  if (verts.empty() || tris.size() < 3) return false;
  uint64_t h = 0xCBF29CE484222325ull;
  h = mix(h, verts.data(), verts.size() * sizeof(Vector3));
  h = mix(h, tris.data(), tris.size() * sizeof(int));
  h = mix(h, &s, sizeof(NavBuildSettings));
  BuildCache& cache = buildCache();
  {
    std::lock_guard<std::mutex> lock(cache.mutex);
    for (auto it = cache.entries.begin(); it != cache.entries.end(); ++it) {
      // The hash rules out most entries cheaply; the full comparison runs only when it matches.
      if (it->hash != h || !sameInput(*it, verts, tris, s)) continue;
      ++cache.hits;
      // Splicing relinks the entry at the front without copying its data, which keeps the list in
      // order of use.
      cache.entries.splice(cache.entries.begin(), cache.entries, it);
      // This refers into the shared list, where another thread could drop the entry, so the mesh
      // is made before the lock is released. A kept failure returns false at once, without a new
      // build.
      const CachedBuild& c = cache.entries.front();
      return c.ok && initFromData(c.data, c.polys);
    }
  }
  std::string dir, shipped;
  {
    std::lock_guard<std::mutex> lock(cache.mutex);
    dir = cache.diskDir;
    shipped = cache.shippedDir;
  }
  CachedBuild made;
  std::string bytes;
  const std::string path = dir.empty() ? std::string() : diskPath(dir, h);
  // Each try starts from an empty record and no mesh, so a file that fails half way leaves nothing
  // for the next source. An empty path, meaning no disk folder, simply fails.
  auto load = [&](const std::string& file) {
    made = CachedBuild{};
    impl_->reset();
    return !file.empty() && engine::RegularFile::read(file, bytes) && decode(bytes, verts, tris, s, made) &&
           (!made.ok || initFromData(made.data, made.polys));
  };
  bool fromDisk = load(path);
  const bool fromShipped = !fromDisk && !shipped.empty() && load(diskPath(shipped, h));
  if (fromDisk || fromShipped) {
    std::lock_guard<std::mutex> lock(cache.mutex);
    ++(fromDisk ? cache.diskHits : cache.shippedHits);
    fromDisk = true;  // nothing to write back
  } else {
    impl_->reset();
    made = CachedBuild{};
    made.ok = buildUncached(verts, tris, s, made.data);
    // The polygon count is passed by value, so it survives until initFromData stores it again. If
    // that fails, its reset puts impl_->polys at 0, and the record below takes that 0.
    if (made.ok) made.ok = initFromData(made.data, impl_->polys);
    made.polys = impl_->polys;
    made.verts = verts;
    made.tris = tris;
    made.settings = s;
    std::lock_guard<std::mutex> lock(cache.mutex);
    ++cache.misses;
  }
  // decode does not fill in the hash, so it is set here for builds from every source; without it
  // the lookup above would never match this entry.
  made.hash = h;
  // A missing, damaged or foreign file is (re)written with the fresh build; a failed write only
  // costs the next process a build.
  if (!fromDisk && !path.empty() && writeFileAtomically(path, encode(made))) {
    std::lock_guard<std::mutex> lock(cache.mutex);
    ++cache.diskWrites;
  }
  {
    std::lock_guard<std::mutex> lock(cache.mutex);
    cache.entries.push_front(std::move(made));
    // The back of the list is the entry unused for longest: with 8 kept, a ninth build pushes it
    // out.
    if (cache.entries.size() > kMaxCachedBuilds) cache.entries.pop_back();
  }
  return built();
}

bool NavMesh::buildUncached(const std::vector<Vector3>& verts, const std::vector<int>& trisIn, const NavBuildSettings& s,
                            std::vector<unsigned char>& dataOut) {
  // Cleared first so that each early return below leaves no tile data behind.
  dataOut.clear();
  std::vector<float> v;
  v.reserve(verts.size() * 3);
  for (auto& p : verts) { v.push_back(p.x); v.push_back(p.y); v.push_back(p.z); }
  // Recast finds walkable faces by their normal (cross of the first two edges), so floors must
  // wind counter-clockwise seen from above; AppendBox does.
  std::vector<int> tris = trisIn;
  // Indices left over after the last full triple are ignored: 7 indices make 2 triangles.
  const int nv = int(verts.size()), nt = int(tris.size() / 3);

  rcConfig cfg;
  std::memset(&cfg, 0, sizeof(cfg));
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Height and radius round up and climb rounds down, so the grid never allows more than the agent
  // can do. For example, a radius of 0.5 with cells of 0.2 gives 2.5, so 3 cells, while a climb of
  // 0.4 with steps of 0.15 gives 2.67, so 2.
  cfg.walkableHeight = int(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = int(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = int(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = int(s.edgeMaxLength / cfg.cs);
  cfg.maxSimplificationError = s.edgeMaxError;
  // The settings give a region's side in cells and Recast wants its area, so a side of 8 becomes
  // 64 cells.
  cfg.minRegionArea = int(s.regionMinSize * s.regionMinSize);
  cfg.mergeRegionArea = int(s.regionMergeSize * s.regionMergeSize);
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  // Recast takes 0 to mean no extra height samples inside the polygons; otherwise the setting
  // counts in cells and is turned into world units.
  cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : cfg.cs * s.detailSampleDistance;
  cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
  rcCalcBounds(v.data(), nv, cfg.bmin, cfg.bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  rcContext ctx(false);
  // Frees all the Recast stages on every way out, so each step below can simply return false.
  struct Owned {
    rcHeightfield* hf = rcAllocHeightfield();
    rcCompactHeightfield* chf = rcAllocCompactHeightfield();
    rcContourSet* cset = rcAllocContourSet();
    rcPolyMesh* pmesh = rcAllocPolyMesh();
    rcPolyMeshDetail* dmesh = rcAllocPolyMeshDetail();
    ~Owned() {
      rcFreeHeightField(hf);
      rcFreeCompactHeightfield(chf);
      rcFreeContourSet(cset);
      rcFreePolyMesh(pmesh);
      rcFreePolyMeshDetail(dmesh);
    }
  } o;
  if (!rcCreateHeightfield(&ctx, *o.hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) return false;
  // All triangles start as not walkable, and the next call marks those within the slope limit.
  std::vector<unsigned char> areas(std::size_t(nt), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, v.data(), nv, tris.data(), nt, areas.data());
  if (!rcRasterizeTriangles(&ctx, v.data(), nv, tris.data(), areas.data(), nt, *o.hf, cfg.walkableClimb)) return false;
  // This filter can make spans walkable again, so it runs before the two that take walkability
  // away for ledges and low ceilings. All three must precede the compact heightfield, which keeps
  // only walkable spans.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *o.hf);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *o.hf);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *o.hf);
  if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *o.hf, *o.chf)) return false;
  // Pulls the walkable area back from walls and edges by the agent's radius, so paths can treat
  // the agent as a point.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *o.chf)) return false;
  // The regions below are grown from this distance field, so it must exist first.
  if (!rcBuildDistanceField(&ctx, *o.chf)) return false;
  if (!rcBuildRegions(&ctx, *o.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return false;
  if (!rcBuildContours(&ctx, *o.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *o.cset)) return false;
  if (!rcBuildPolyMesh(&ctx, *o.cset, cfg.maxVertsPerPoly, *o.pmesh)) return false;
  if (!rcBuildPolyMeshDetail(&ctx, *o.pmesh, *o.chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *o.dmesh)) return false;
  if (o.pmesh->npolys == 0) return false;
  // Detour's default filter passes only polygons with at least one flag set; with flags left at 0,
  // every query on this mesh would find nothing.
  for (int i = 0; i < o.pmesh->npolys; ++i)
    if (o.pmesh->areas[i] == RC_WALKABLE_AREA) o.pmesh->flags[i] = 1;

  dtNavMeshCreateParams p;
  // Zeroing also leaves the off-mesh link fields empty, which tileDataIsSound relies on when the
  // tile is read back.
  std::memset(&p, 0, sizeof(p));
  p.verts = o.pmesh->verts;
  p.vertCount = o.pmesh->nverts;
  p.polys = o.pmesh->polys;
  p.polyAreas = o.pmesh->areas;
  p.polyFlags = o.pmesh->flags;
  p.polyCount = o.pmesh->npolys;
  p.nvp = o.pmesh->nvp;
  p.detailMeshes = o.dmesh->meshes;
  p.detailVerts = o.dmesh->verts;
  p.detailVertsCount = o.dmesh->nverts;
  p.detailTris = o.dmesh->tris;
  p.detailTriCount = o.dmesh->ntris;
  // These three are in world units, unlike the cell counts in cfg.
  p.walkableHeight = s.agentHeight;
  p.walkableRadius = s.agentRadius;
  p.walkableClimb = s.agentMaxClimb;
  rcVcopy(p.bmin, o.pmesh->bmin);
  rcVcopy(p.bmax, o.pmesh->bmax);
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  p.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&p, &data, &size)) return false;
  // Copied into a vector for the cache and the disk file; Detour's own buffer must be freed with
  // dtFree.
  dataOut.assign(data, data + size);
  dtFree(data);
  impl_->polys = o.pmesh->npolys;
  return true;
}

// Returns true only for a route that reaches the target's polygon. When false, corners may still
// hold a route to the nearest place the search reached, so the two must be read together.
bool NavMesh::findPath(Vector3 from, Vector3 to, std::vector<Vector3>& corners) const {
  corners.clear();
  dtPolyRef a, b;
  float pa[3], pb[3];
  if (!impl_->nearest(from, kPointExtents, a, pa) || !impl_->nearest(to, kPointExtents, b, pb)) return false;
  dtPolyRef path[kMaxPolys];
  int n = 0;
  dtStatus st = impl_->query->findPath(a, b, pa, pb, &impl_->filter, path, &n, kMaxPolys);
  if (dtStatusFailed(st) || n == 0) return false;
  // The last polygon can fall short of b when the target is cut off, or when the corridor or the
  // node pool is full.
  bool complete = path[n - 1] == b && !(st & DT_PARTIAL_RESULT);
  float end[3] = {pb[0], pb[1], pb[2]};
  // A partial route ends at the point of its last polygon closest to the target, since pb itself
  // lies outside the corridor.
  if (!complete) impl_->query->closestPointOnPoly(path[n - 1], pb, end, nullptr);
  float straight[kMaxPolys * 3];
  int ns = 0;
  impl_->query->findStraightPath(pa, end, path, n, straight, nullptr, nullptr, &ns, kMaxPolys);
  for (int i = 0; i < ns; ++i) corners.push_back({straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]});
  return complete;
}

// Searches a box reaching r to each side and 2r up and down, so r = 2 matches kPointExtents. out
// is left alone when nothing is found.
bool NavMesh::nearestPoint(Vector3 p, Vector3& out, float r) const {
  float ext[3] = {r, 2 * r, r}, q[3];
  dtPolyRef ref;
  if (!impl_->nearest(p, ext, ref, q)) return false;
  out = {q[0], q[1], q[2]};
  return true;
}

// Returns true when the way is blocked, with hit at the mesh edge. A start with no mesh near it
// counts as blocked on the spot.
bool NavMesh::raycast(Vector3 from, Vector3 to, Vector3& hit) const {
  dtPolyRef a;
  float pa[3];
  if (!impl_->nearest(from, kPointExtents, a, pa)) { hit = from; return true; }
  float end[3] = {to.x, to.y, to.z}, t = 0, n[3];
  dtPolyRef path[kMaxPolys];
  int np = 0;
  // t is the fraction of the way to the edge that was hit; Detour sets it to a huge value when the
  // end is reached.
  impl_->query->raycast(a, pa, end, &impl_->filter, &t, n, path, &np, kMaxPolys);
  if (t > 1.0f) {  // reached `to` without crossing an edge
    Vector3 q;
    // A clear ray gives the mesh point near the target, or the target itself when no polygon is
    // close.
    hit = nearestPoint(to, q, 2) ? q : to;
    return false;
  }
  // Measured from the start as placed on the mesh, not from `from`: with x going from 0 to 8 and t
  // = 0.25, the hit is at x = 2.
  hit = Vector3{pa[0], pa[1], pa[2]} + (to - Vector3{pa[0], pa[1], pa[2]}) * t;
  return true;
}

}  // namespace fpskit
