#pragma once
// The FPS kit's driver verbs. Each acts through the kit's own paths, so the mission hooks fire
// exactly as in play:
//   enemy kill any|ADDR [headshot] [distance D] [explosion]
//                         a killing hit through the kit's damage routing, on the head location
//                         with `headshot`, else on the body; D is the shot's travel (units,
//                         default 0); `any` is the first live enemy of the registry
//   enemy damage ADDR N   N hit points on the body, as a shot from the player
//   player damage N       N hit points on the player, as an enemy's shot
//   player enter ADDR     the player's collider enters the trigger at ADDR (both sides told)
//   player collide ADDR   the player's collider runs into the solid collider at ADDR
//   bot on|off            the kit's bot plays (or stops playing) through the player's inputs
// A verb that cannot act (no such enemy, no player, a dead enemy, no trigger there) is a failed
// expectation naming what was missing.
namespace driver {

class ScenarioDriver;

void registerKitCommands(ScenarioDriver& driver);

}  // namespace driver
