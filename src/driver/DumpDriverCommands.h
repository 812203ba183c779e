#pragma once
// The driver's dumps, printed to the driver's stream (not counted):
//   dump prefs          every stored key with its type and value
//   dump tree           the object tree: inactive objects and roots kept across loads marked
//   dump log            every log line with its level
//   dump fields @Class  the fields of a live component
namespace driver {

class ScenarioDriver;

void registerDumpCommands(ScenarioDriver& driver);

}  // namespace driver
