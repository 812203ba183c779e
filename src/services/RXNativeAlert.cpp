/*
 * Passes the message on to the Android alert without checking the platform.
 */
#include "services/RXNativeAlert.h"

#include "services/RXNativeAlertAndroid.h"

namespace game {

void RXNativeAlert::showAlertBox(const std::string& msg) { RXNativeAlertAndroid::showAlertBox(msg); }

}  // namespace game
