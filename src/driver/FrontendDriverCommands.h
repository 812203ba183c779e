#pragma once
// The front end's driver verbs:
//   clock set ISO8601|SECONDS   pins the wall clock ("2026-12-24T10:00:00Z", or UTC seconds)
//   clock advance N[s|m|h|d]    moves it on (a negative N moves it back)
//   expect clock == ISO8601     the wall clock reads that time (to the second)
//   device memory MB            the device reports MB of system memory from now on
//   expect quality == LEVEL     the engine's graphics quality level (0 low, 1 medium, 2 high)
//   back                        the back key (Escape) pressed and released, a frame each
namespace driver {

class ScenarioDriver;

void registerFrontendCommands(ScenarioDriver& driver);

}  // namespace driver
