#pragma once
// The driver's time verbs, all on the headless clock:
//   frames N      N frames
//   seconds S     frames until S seconds of game time passed (scaled by the time scale)
//   realtime S    frames until S seconds of real time passed
namespace driver {

class ScenarioDriver;

void registerTimeCommands(ScenarioDriver& driver);

}  // namespace driver
