// The process-wide cache of built navigation meshes: the same boxes and settings are built by
// Recast once, anything different is built afresh, and a kept mesh answers like a fresh one.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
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
