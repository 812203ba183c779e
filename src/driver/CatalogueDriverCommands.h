#pragma once
// The driver's calls of the key catalogue's readers, checked like a field:
//   expect call Class.Reader OP VALUE     e.g. expect call GameConfiguration.GetPlayerName == "User123"
// OP as for `expect field`. The readers are called as the game calls them (a reader that writes
// its default, as GetPlayerName does for an empty name, writes it here too). The readers known:
//   GameConfiguration.GetPlayerName     text
//   GameConfiguration.getTotalCash      GameConfiguration.GetAutoFirePref
//   GameConfiguration.GetHeadshots      GameConfiguration.GetKills          ints
// An unknown reader makes the script malformed, naming those known.
namespace driver {

class ScenarioDriver;

void registerCatalogueCommands(ScenarioDriver& driver);

}  // namespace driver
