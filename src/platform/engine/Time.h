/*
 * Static forwarders that hold no state: each call looks up World::current() again, so a reading or
 * scene request goes to whichever world is current at that moment.
 */
#pragma once
// Facade over the current world's clock. Game time is scaled by timeScale (0 while paused);
// real time is not.
#include "platform/engine/World.h"

namespace engine {

struct Time {
  static float deltaTime() { return World::current().time().deltaTime; }
  static float unscaledDeltaTime() { return World::current().time().unscaledDeltaTime; }
  // The cast to float costs precision as the clock grows: near 100000 seconds, neighbouring floats
  // are about 0.008 apart.
  static float time() { return float(World::current().time().time); }
  static float unscaledTime() { return float(World::current().time().unscaledTime); }
  static float realtimeSinceStartup() { return float(World::current().time().realtimeSinceStartup); }
  static float timeScale() { return World::current().time().timeScale; }
  // A negative scale is stored as 0, so -1 pauses game time instead of running it backwards.
  static void SetTimeScale(float s) { World::current().time().timeScale = s < 0 ? 0 : s; }
  static long long frameCount() { return World::current().time().frameCount; }
  static float fixedDeltaTime() { return World::current().time().fixedDeltaTime; }
};

struct SceneManager {
  static void LoadScene(std::string_view name) { World::current().LoadScene(name); }
  static void LoadScene(int buildIndex) { World::current().LoadScene(buildIndex); }
  static const std::string& activeSceneName() { return World::current().activeSceneName(); }
  static int activeSceneIndex() { return World::current().activeSceneIndex(); }
};

}  // namespace engine
