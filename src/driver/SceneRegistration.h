#pragma once
// Which scenes the app knows. Swapping the smoke stand-in for the real splash touches only
// registerScenes.
namespace engine {
class World;
}

namespace driver {

// The game's build list. Index 0 is what the app starts; for now the smoke scene "Smoke".
void registerScenes(engine::World& w);
// Scenes the driver's own scenarios play ("DriverTest", "DriverTestNext"), appended after the build
// list so they never shift a game scene's index.
void registerTestScenes(engine::World& w);

}  // namespace driver
