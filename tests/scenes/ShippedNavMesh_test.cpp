// The navigation meshes shipped in data/navmesh/ are those of the mission scenes as they stand:
// loading each scene finds its mesh there and builds none, so a first launch builds nothing.
// When an arena or the mesh's build settings change, scripts/bake_navmesh.sh makes them again.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"
#include "kit/fpskit/NavMesh.h"
#include "platform/sdk/RecordingAnalytics.h"
#include "scenes/SceneRegistry.h"

TEST(ShippedNavMesh, EveryMissionSceneFindsItsMeshShipped) {
  fpskit::NavMesh::setDiskCacheDir("");
  fpskit::NavMesh::setShippedDir(fpskit::NavMesh::defaultShippedDir());
  for (int scene = 0; scene < 7; ++scene) {
    const std::string name = scene < 6 ? "Chapter_" + std::to_string(scene + 1) : "GamePlay";
    fpskit::NavMesh::clearBuildCache();
    engine::World w;
    w.setService<sdk::Analytics>(std::make_shared<sdk::RecordingAnalytics>());
    scenes::SceneRegistry::registerBuildList(w);
    if (scene < 6) w.prefs().SetInt("SelectedEnvironment", scene);
    w.LoadScene(name);
    w.Step();
    const auto stats = fpskit::NavMesh::buildCacheStats();
    EXPECT_EQ(stats.misses, 0) << name << " built its mesh: the shipped ones are out of date (bash scripts/bake_navmesh.sh)";
    EXPECT_GE(stats.shippedHits, 1) << name;
  }
  fpskit::NavMesh::setShippedDir("");
  fpskit::NavMesh::clearBuildCache();
}
