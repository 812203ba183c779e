#pragma once
// Driver verbs of the in-house services:
//   ads rewarded complete|closed|unavailable      ads interstitial ready|none
//   ads expect interstitial PLACEMENT             ads expect rewarded PLACEMENT
//   ads expect banner shown|hidden|destroyed
//   ads by player [CLOSE_S VIDEO_S]               ads stay open until the player closes them, drawn on
//                                                 the network's page (SimulatedAdPage/Page/CloseBtn), as in
//                                                 a window a person plays; an interstitial's close works
//                                                 after CLOSE_S (5), a video earns after VIDEO_S (15)
//   ads instant                                   ads answer at once again (the default of every script)
//   net config status CODE [body FILE] | timeout | refused
//   expect event "name"    expect no event "name"    expect url "address"
//   expect sound "clip"    expect music "clip"
//   expect events A, B, C                     each logged, in this order (others may come between)
//   expect no sound "clip"  expect no music "clip"
//   expect no url ["address"]                 no address opened at all (or not that one)
//   ads expect no interstitial [PLACEMENT]    ads expect no rewarded [PLACEMENT]
//                                             none shown at all (or not at that placement)
// They work on the world's simulated ads network and recording analytics, which registration
// installs when the world has none yet (before the services bootstrap would install others).
// `net config` serves the configuration document from a server on 127.0.0.1 that lives as long
// as the driver, and points the configuration base address at it (a refusing local port until a
// script says otherwise, so a driver run never leaves the machine). "expect music" looks at plays of
// looping sources (the sound manager's music source), "expect sound" at the others.
namespace driver {

class ScenarioDriver;

void registerServiceCommands(ScenarioDriver& driver);

}  // namespace driver
