#pragma once
// The driver's application verbs: what the phone does to the game, through the engine's own paths
// (no frame is stepped):
//   app pause     the game goes to the background: OnApplicationPause(true) on every live
//                 component, then the store commits
//   app resume    it comes back: OnApplicationPause(false), then the store commits
//   app quit      the game is closed: OnApplicationQuit on every live component, the store
//                 commits, and the world is marked as quitting (a headless run stops stepping)
// A quit the application has already had is a failure (the engine runs its quit once).
namespace driver {

class ScenarioDriver;

void registerApplicationCommands(ScenarioDriver& driver);

}  // namespace driver
