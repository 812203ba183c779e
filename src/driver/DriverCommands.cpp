#include "driver/DriverCommands.h"

#include "driver/CatalogueDriverCommands.h"
#include "driver/DesktopDriverCommands.h"
#include "driver/FrontendDriverCommands.h"
#include "driver/KitDriverCommands.h"
#include "driver/ScenarioDriver.h"
#include "driver/ServiceDriverCommands.h"
#include "driver/StoreDriverCommands.h"

namespace driver {

// The one place where each subsystem adds its verbs to the driver.
void registerDriverCommands(ScenarioDriver& driver) {
  registerServiceCommands(driver);
  registerKitCommands(driver);
  registerFrontendCommands(driver);
  registerCatalogueCommands(driver);
  registerStoreCommands(driver);
  registerDesktopCommands(driver);
}

}  // namespace driver
