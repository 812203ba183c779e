/*
 * Shows the fixed test alert, either directly or through the "showPopup" operation, which ignores
 * its argument.
 */
#include "services/RXNativePopup_Example.h"

#include "services/RXNativeAlert.h"

namespace game {

void RXNativePopup_Example::showPopup() { RXNativeAlert::showAlertBox(kTestMessage); }

void RXNativePopup_Example::operations(engine::OperationList& ops) {
  ops.add("showPopup", [this](const engine::OperationArg&) { showPopup(); });
}

}  // namespace game
