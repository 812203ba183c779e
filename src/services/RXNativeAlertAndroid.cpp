/*
 * Shows the alert through three bridge calls in order: context, plug-in object, then the alert
 * itself.
 */
#include "services/RXNativeAlertAndroid.h"

#include "platform/engine/World.h"
#include "platform/sdk/AndroidBridge.h"

namespace game {

engine::WorldStatic<std::string> RXNativeAlertAndroid::rxPopup;

void RXNativeAlertAndroid::showAlertBox(const std::string& msg) {
  auto* bridge = engine::World::current().service<sdk::AndroidBridge>();
  if (!bridge) return;
  bridge->call(kActivityClass, "getApplicationContext", {});
  bridge->call(kPluginClass, "<init>", {});
  rxPopup = kPluginClass;
  // The context is passed as the text "applicationContext", not as the first call's result.
  bridge->call(kPluginClass, "showAlertBox", {"applicationContext", msg});
}

}  // namespace game
