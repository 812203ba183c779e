#pragma once
// The native billing bridge, an alternative backend to StorePurchaser: a lazily created
// singleton over the Android plug-in class "pelmo.rx.com.iap.RXIAP". The plug-in answers through
// RXIAPListener's methods by name. Off Android the world's bridge records the calls.
#include <string>
#include <vector>

#include "platform/engine/WorldStatic.h"

namespace game {

class RXIAPAndroid {
 public:
  static inline const std::string kPluginClass = "pelmo.rx.com.iap.RXIAP";

  // Created on first use: sets the plug-in's context and activity, then initialises its SDK.
  static RXIAPAndroid& Instance();

  void purchaseProduct(const std::string& productId);
  void getProductPrice(const std::string& productId);
  void restorePurchase();  // Android only

 private:
  RXIAPAndroid();
  void call(const std::string& method, const std::vector<std::string>& args);
};

}  // namespace game
