#include "app/DriverCommands.h"

#include "app/CatalogueDriverCommands.h"
#include "app/FrontendDriverCommands.h"
#include "app/KitDriverCommands.h"
#include "app/ScenarioDriver.h"
#include "app/ServiceDriverCommands.h"
#include "app/StoreDriverCommands.h"

namespace app {

// The one place where each subsystem adds its verbs to the driver.
void registerDriverCommands(ScenarioDriver& driver) {
  registerServiceCommands(driver);
  registerKitCommands(driver);
  registerFrontendCommands(driver);
  registerCatalogueCommands(driver);
  registerStoreCommands(driver);
}

}  // namespace app
