// The process-wide cache of built navigation meshes: the same boxes and settings are built by
// Recast once, anything different is built afresh, and a kept mesh answers like a fresh one.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <future>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kit/fpskit/NavMesh.h"

using engine::Bounds;
using engine::Vector3;
using fpskit::NavBuildSettings;
using fpskit::NavMesh;

namespace {

const Bounds kFloor{{0, -0.5f, 0}, {12, 0.5f, 12}};
const Bounds kWall{{0, 1, 0}, {6, 1, 0.2f}};

class NavMeshBuildCache : public ::testing::Test {
 protected:
  void SetUp() override { NavMesh::clearBuildCache(); }
  void TearDown() override { NavMesh::clearBuildCache(); }
};

TEST_F(NavMeshBuildCache, EqualInputIsBuiltOnceAndReused) {
  NavMesh a, b;
  ASSERT_TRUE(a.build({kFloor, kWall}));
  EXPECT_EQ(NavMesh::buildCacheStats().misses, 1);
  EXPECT_EQ(NavMesh::buildCacheStats().hits, 0);
  ASSERT_TRUE(b.build({kFloor, kWall}));
  EXPECT_EQ(NavMesh::buildCacheStats().misses, 1);
  EXPECT_EQ(NavMesh::buildCacheStats().hits, 1);
  EXPECT_EQ(NavMesh::buildCacheStats().entries, 1u);
  // Each mesh owns its own Detour data: the kept one answers exactly like the built one.
  EXPECT_NE(a.detourMesh(), b.detourMesh());
  EXPECT_EQ(a.polyCount(), b.polyCount());
  std::vector<Vector3> pa, pb;
  ASSERT_TRUE(a.findPath({1, 0, -5}, {1, 0, 5}, pa));
  ASSERT_TRUE(b.findPath({1, 0, -5}, {1, 0, 5}, pb));
  ASSERT_EQ(pa.size(), pb.size());
  for (std::size_t i = 0; i < pa.size(); ++i) EXPECT_EQ((pa[i] - pb[i]).magnitude(), 0.0f) << "corner " << i;
}

TEST_F(NavMeshBuildCache, ReusedMeshOutlivesTheFirst) {
  {
    NavMesh first;
    ASSERT_TRUE(first.build({kFloor, kWall}));
  }
  NavMesh second;
  ASSERT_TRUE(second.build({kFloor, kWall}));
  EXPECT_EQ(NavMesh::buildCacheStats().hits, 1);
  std::vector<Vector3> corners;
  EXPECT_TRUE(second.findPath({1, 0, -5}, {1, 0, 5}, corners));
  EXPECT_GE(corners.size(), 3u);
}

TEST_F(NavMeshBuildCache, DifferentBoxesAreBuiltAfresh) {
  NavMesh a, b;
  ASSERT_TRUE(a.build({kFloor, kWall}));
  Bounds movedWall = kWall;
  movedWall.center.x += 3;  // the gap is now on the other side
  ASSERT_TRUE(b.build({kFloor, movedWall}));
  EXPECT_EQ(NavMesh::buildCacheStats().misses, 2);
  EXPECT_EQ(NavMesh::buildCacheStats().hits, 0);
  EXPECT_EQ(NavMesh::buildCacheStats().entries, 2u);
  // The second mesh really has the moved wall: x = 7.5 was open before and is blocked now.
  Vector3 hit;
  EXPECT_FALSE(a.raycast({7.5f, 0, -3}, {7.5f, 0, 3}, hit));
  EXPECT_TRUE(b.raycast({7.5f, 0, -3}, {7.5f, 0, 3}, hit));
}

TEST_F(NavMeshBuildCache, DifferentSettingsAreBuiltAfresh) {
  NavMesh a, b;
  NavBuildSettings wide;
  wide.agentRadius = 1.2f;
  ASSERT_TRUE(a.build({kFloor, kWall}));
  ASSERT_TRUE(b.build({kFloor, kWall}, wide));
  EXPECT_EQ(NavMesh::buildCacheStats().misses, 2);
  EXPECT_EQ(NavMesh::buildCacheStats().hits, 0);
  // The wider agent keeps further from the floor's edge.
  Vector3 pa, pb;
  ASSERT_TRUE(a.nearestPoint({11.9f, 0, 0}, pa, 3));
  ASSERT_TRUE(b.nearestPoint({11.9f, 0, 0}, pb, 3));
  EXPECT_LT(pb.x, pa.x - 0.4f);
}

TEST_F(NavMeshBuildCache, NothingWalkableIsRememberedToo) {
  NavMesh a, b;
  const Bounds tinyPost{{0, 1, 0}, {0.1f, 1, 0.1f}};  // too small to stand on
  EXPECT_FALSE(a.build({tinyPost}));
  EXPECT_FALSE(b.build({tinyPost}));
  EXPECT_FALSE(b.built());
  EXPECT_EQ(NavMesh::buildCacheStats().misses, 1);
  EXPECT_EQ(NavMesh::buildCacheStats().hits, 1);
}

TEST_F(NavMeshBuildCache, ClearForgetsTheKeptMeshes) {
  NavMesh a;
  ASSERT_TRUE(a.build({kFloor, kWall}));
  NavMesh::clearBuildCache();
  EXPECT_EQ(NavMesh::buildCacheStats().entries, 0u);
  NavMesh b;
  ASSERT_TRUE(b.build({kFloor, kWall}));
  EXPECT_EQ(NavMesh::buildCacheStats().misses, 1);
  EXPECT_EQ(NavMesh::buildCacheStats().hits, 0);
}

// ---- the copy on disk ----

class NavMeshDiskCache : public NavMeshBuildCache {
 protected:
  void SetUp() override {
    NavMeshBuildCache::SetUp();
    dir_ = ::testing::TempDir() + "navmesh_cache_" + std::to_string(::getpid());
    std::filesystem::remove_all(dir_);
    NavMesh::setDiskCacheDir(dir_);
  }
  void TearDown() override {
    NavMesh::setDiskCacheDir("");
    std::filesystem::remove_all(dir_);
    NavMeshBuildCache::TearDown();
  }
  std::vector<std::string> files() const {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir_, ec)) out.push_back(e.path().string());
    return out;
  }
  std::string dir_;
};

std::vector<Vector3> pathOf(const NavMesh& m) {
  std::vector<Vector3> corners;
  EXPECT_TRUE(m.findPath({1, 0, -5}, {1, 0, 5}, corners));
  return corners;
}

TEST_F(NavMeshDiskCache, ANewProcessLoadsTheMeshFromDiskInsteadOfBuilding) {
  NavMesh first;
  ASSERT_TRUE(first.build({kFloor, kWall}));
  EXPECT_EQ(NavMesh::buildCacheStats().misses, 1);
  EXPECT_EQ(NavMesh::buildCacheStats().diskWrites, 1);
  ASSERT_EQ(files().size(), 1u);
  NavMesh::clearBuildCache();  // as a new process starts
  NavMesh second;
  ASSERT_TRUE(second.build({kFloor, kWall}));
  EXPECT_EQ(NavMesh::buildCacheStats().misses, 0);
  EXPECT_EQ(NavMesh::buildCacheStats().diskHits, 1);
  EXPECT_EQ(second.polyCount(), first.polyCount());
  const auto a = pathOf(first), b = pathOf(second);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ((a[i] - b[i]).magnitude(), 0.0f);
  // Other boxes are another entry, never the first one's file.
  Bounds moved = kWall;
  moved.center.x += 3;
  NavMesh other;
  ASSERT_TRUE(other.build({kFloor, moved}));
  EXPECT_EQ(NavMesh::buildCacheStats().misses, 1);
  EXPECT_EQ(files().size(), 2u);
}

// Meshes shipped with the game are a second, read-only folder: one found there is loaded, not
// built and not copied to the disk folder; a damaged one is built and written to the disk folder.
TEST_F(NavMeshDiskCache, AMeshShippedWithTheGameIsLoadedWhenTheDiskFolderHasNone) {
  NavMesh first;
  ASSERT_TRUE(first.build({kFloor, kWall}));
  ASSERT_EQ(files().size(), 1u);
  const std::string shipped = dir_ + "_shipped";
  std::filesystem::remove_all(shipped);
  std::filesystem::create_directories(shipped);
  const std::filesystem::path entry = std::filesystem::path(shipped) / std::filesystem::path(files()[0]).filename();
  std::filesystem::rename(files()[0], entry);
  NavMesh::setShippedDir(shipped);
  NavMesh::clearBuildCache();  // as a new process on a machine whose disk folder is empty
  NavMesh second;
  ASSERT_TRUE(second.build({kFloor, kWall}));
  EXPECT_EQ(NavMesh::buildCacheStats().misses, 0);
  EXPECT_EQ(NavMesh::buildCacheStats().shippedHits, 1);
  EXPECT_EQ(second.polyCount(), first.polyCount());
  EXPECT_TRUE(files().empty());
  std::filesystem::resize_file(entry, std::filesystem::file_size(entry) / 2);  // cut short
  NavMesh::clearBuildCache();
  NavMesh third;
  ASSERT_TRUE(third.build({kFloor, kWall}));
  EXPECT_EQ(NavMesh::buildCacheStats().misses, 1);
  EXPECT_EQ(NavMesh::buildCacheStats().shippedHits, 0);
  EXPECT_EQ(files().size(), 1u);
  NavMesh::setShippedDir("");
  std::filesystem::remove_all(shipped);
}

TEST_F(NavMeshDiskCache, ADamagedEntryIsRebuiltAndRewritten) {
  struct Case {
    const char* name;
    void (*damage)(std::string& bytes);
  } cases[] = {
      {"garbage", [](std::string& b) { b.assign(100, 'z'); }},
      {"truncated", [](std::string& b) { b.resize(b.size() / 2); }},
      {"one byte flipped", [](std::string& b) { b[b.size() / 2] = char(b[b.size() / 2] ^ 0x40); }},
      {"empty", [](std::string& b) { b.clear(); }},
  };
  {
    NavMesh m;
    ASSERT_TRUE(m.build({kFloor, kWall}));
  }
  ASSERT_EQ(files().size(), 1u);
  const std::string path = files()[0];
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes;
    {
      std::ifstream in(path, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    c.damage(bytes);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    NavMesh::clearBuildCache();
    NavMesh rebuilt;
    ASSERT_TRUE(rebuilt.build({kFloor, kWall}));
    EXPECT_EQ(NavMesh::buildCacheStats().misses, 1);
    EXPECT_EQ(NavMesh::buildCacheStats().diskHits, 0);
    EXPECT_EQ(NavMesh::buildCacheStats().diskWrites, 1);
    EXPECT_GE(pathOf(rebuilt).size(), 3u);
    NavMesh::clearBuildCache();
    NavMesh again;
    ASSERT_TRUE(again.build({kFloor, kWall}));
    EXPECT_EQ(NavMesh::buildCacheStats().diskHits, 1) << "the rewritten entry is whole";
  }
}

// A file written on purpose: the Detour data's counts or indices changed and the checksum
// recomputed, so only checking every count and index against the data can tell. Detour itself
// would read past its arrays.
TEST_F(NavMeshDiskCache, AForgedEntryIsRejectedBeforeDetourSeesItAndRebuilt) {
  {
    NavMesh m;
    ASSERT_TRUE(m.build({kFloor, kWall}));
  }
  ASSERT_EQ(files().size(), 1u);
  const std::string path = files()[0];
  std::string original;
  {
    std::ifstream in(path, std::ios::binary);
    original.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Where the Detour data starts: magic, the vertices, the indices, the settings, the polygon
  // count, the walkable flag and the data's size come first.
  auto u64 = [&](std::size_t at) {
    uint64_t v = 0;
    std::memcpy(&v, original.data() + at, sizeof v);
    return v;
  };
  std::size_t at = 8;
  at += 8 + u64(at) * sizeof(Vector3);
  at += 8 + u64(at) * sizeof(int);
  at += sizeof(NavBuildSettings) + 4 + 1 + 8;
  const std::size_t tile = at;
  // Offsets of fields in Detour's tile header (ints from the start) and of the first polygon.
  constexpr std::size_t kPolyCount = 6 * 4, kVertCount = 7 * 4, kDetailTriCount = 11 * 4, kBvNodeCount = 12 * 4;
  int32_t vertCount = 0;
  std::memcpy(&vertCount, original.data() + tile + kVertCount, 4);
  const std::size_t headerBytes = 100, firstPoly = tile + headerBytes + std::size_t(vertCount) * 12;
  struct Case {
    const char* name;
    std::size_t offset;
    int32_t add;   // added to the int at offset
    int width;     // bytes of the field (4 or 2)
  } cases[] = {
      {"more polygons than the data holds", tile + kPolyCount, 40, 4},
      {"more detail triangles", tile + kDetailTriCount, 1000, 4},
      {"more tree nodes", tile + kBvNodeCount, 5000, 4},
      {"a polygon's vertex past the vertices", firstPoly + 4, 30000, 2},
  };
  auto fnv = [](const std::string& b, std::size_t n) {
    uint64_t h = 0xCBF29CE484222325ull;
    for (std::size_t i = 0; i < n; ++i) h = (h ^ static_cast<unsigned char>(b[i])) * 0x100000001B3ull;
    return h;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes = original;
    if (c.width == 4) {
      int32_t v = 0;
      std::memcpy(&v, bytes.data() + c.offset, 4);
      v += c.add;
      std::memcpy(bytes.data() + c.offset, &v, 4);
    } else {
      uint16_t v = 0;
      std::memcpy(&v, bytes.data() + c.offset, 2);
      v = uint16_t(v + c.add);
      std::memcpy(bytes.data() + c.offset, &v, 2);
    }
    const uint64_t sum = fnv(bytes, bytes.size() - 8);
    std::memcpy(bytes.data() + bytes.size() - 8, &sum, 8);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    NavMesh::clearBuildCache();
    NavMesh rebuilt;
    ASSERT_TRUE(rebuilt.build({kFloor, kWall}));
    EXPECT_EQ(NavMesh::buildCacheStats().diskHits, 0);
    EXPECT_EQ(NavMesh::buildCacheStats().misses, 1) << "rebuilt by Recast";
    EXPECT_GE(pathOf(rebuilt).size(), 3u);
  }
}

// A FIFO (or a folder) where an entry would be is a miss, never a wait.
TEST_F(NavMeshDiskCache, AFifoOrFolderInPlaceOfAnEntryIsRebuiltWithoutWaiting) {
  {
    NavMesh m;
    ASSERT_TRUE(m.build({kFloor, kWall}));
  }
  ASSERT_EQ(files().size(), 1u);
  const std::string path = files()[0];
  for (const char* kind : {"fifo", "folder"}) {
    SCOPED_TRACE(kind);
    std::filesystem::remove_all(path);
    if (std::string(kind) == "fifo") {
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    } else {
      std::filesystem::create_directory(path);
    }
    NavMesh::clearBuildCache();
    auto built = std::async(std::launch::async, [] {
      NavMesh m;
      return m.build({kFloor, kWall});
    });
    if (built.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
      // Let the stuck reader go before failing, so the test ends.
      const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) ::close(fd);
      ADD_FAILURE() << "the build waited on the " << kind;
    }
    EXPECT_TRUE(built.get());
    EXPECT_EQ(NavMesh::buildCacheStats().misses, 1);
  }
}

TEST(NavMeshDiskCacheDir, FollowsXdgCacheHomeThenHome) {
  const char* savedXdg = std::getenv("XDG_CACHE_HOME");
  const char* savedHome = std::getenv("HOME");
  const std::string xdg = savedXdg ? savedXdg : "", home = savedHome ? savedHome : "";
  ::setenv("XDG_CACHE_HOME", "/tmp/xdg-cache", 1);
  EXPECT_EQ(NavMesh::defaultDiskCacheDir(), "/tmp/xdg-cache/fpsgame/navmesh");
  ::setenv("XDG_CACHE_HOME", "relative/ignored", 1);
  ::setenv("HOME", "/home/someone", 1);
  EXPECT_EQ(NavMesh::defaultDiskCacheDir(), "/home/someone/.cache/fpsgame/navmesh");
  if (savedXdg) ::setenv("XDG_CACHE_HOME", xdg.c_str(), 1); else ::unsetenv("XDG_CACHE_HOME");
  if (savedHome) ::setenv("HOME", home.c_str(), 1); else ::unsetenv("HOME");
  EXPECT_EQ(NavMesh::diskCacheDir(), "") << "nothing on disk unless the program asks";
}

}  // namespace
