#pragma once
// The one place where every subsystem's driver verbs are registered on a driver.
namespace driver {

class ScenarioDriver;

// Calls each register*Commands(ScenarioDriver&) that exists (services, kits, ...). The generic
// verbs are built into the driver itself.
void registerDriverCommands(ScenarioDriver& driver);

}  // namespace driver
