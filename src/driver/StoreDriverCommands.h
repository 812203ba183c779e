#pragma once
// Driver verbs of the in-app store (the world's sandbox store):
//   iap next purchased|cancelled|pending|failed REASON   the next purchase's outcome (then paid again)
//   iap init fail                  the next initialisation fails
//   iap prices delay S|never       prices arrive S real seconds after initialisation, or never
//   iap purchase delay S           real seconds from a purchase request to its answer
//   iap deliver ID                 a purchase of ID paid outside the game
//   iap complete pending           the oldest pending purchase is paid now
//   iap expect consumed ID [N]     at least one (or exactly N) purchases of ID consumed
//   iap expect unfinished N        purchases paid or pending and not consumed
//   iap expect purchase ID         a purchase of ID was asked of the store
// REASON is a store failure name such as PaymentDeclined. Registration installs an in-memory
// sandbox when the world has no in-app store yet.
namespace driver {

class ScenarioDriver;

void registerStoreCommands(ScenarioDriver& driver);

}  // namespace driver
