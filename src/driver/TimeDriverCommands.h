#pragma once
// The driver's time verbs, all on the headless clock:
//   frames N      N frames
//   seconds S     frames until S seconds of game time passed (scaled by the time scale)
//   realtime S    frames until S seconds of real time passed
//   settle        frames until the screen state held a second with a button to press (at most
//                 12 s): what the UI crawler does after each tap
namespace driver {

class ScenarioDriver;

void registerTimeCommands(ScenarioDriver& driver);

}  // namespace driver
