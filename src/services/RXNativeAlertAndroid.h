#pragma once
// The native alert through the Android plug-in "com.rx.pelmo.rxnativepopup.RXNativePopup", reached
// through the world's sdk::AndroidBridge service (a recording bridge off Android). Fire and forget.
#include <string>

#include "platform/engine/WorldStatic.h"

namespace game {

struct RXNativeAlertAndroid {
  static inline const std::string kPluginClass = "com.rx.pelmo.rxnativepopup.RXNativePopup";
  static inline const std::string kActivityClass = "android.app.Activity";

  // The plug-in object made by the last alert (its class name); empty before the first.
  static engine::WorldStatic<std::string> rxPopup;

  // Asks the current activity for its application context, creates the plug-in object with no
  // arguments, keeps it in rxPopup and calls its "showAlertBox"(context, msg). Without a bridge
  // nothing happens.
  static void showAlertBox(const std::string& msg);
};

}  // namespace game
