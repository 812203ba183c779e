#include "app/DriverCommands.h"

#include "app/ScenarioDriver.h"

namespace app {

void registerDriverCommands(ScenarioDriver& driver) {
  // Each subsystem's verbs, e.g. registerServiceCommands(driver); registerKitCommands(driver);
  (void)driver;
}

}  // namespace app
