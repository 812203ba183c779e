// The native billing bridge: made once, it sets up the plug-in; its operations reach the plug-in's
// methods; restore only on Android.
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/World.h"
#include "platform/sdk/RecordingAndroidBridge.h"
#include "store/RXIAPAndroid.h"

namespace {

TEST(RXIAPAndroid, CallsThePluginByName) {
  engine::World w;
  auto bridge = std::make_shared<sdk::RecordingAndroidBridge>(w.log());
  w.setService<sdk::AndroidBridge>(bridge);
  auto& iap = game::RXIAPAndroid::Instance();
  EXPECT_EQ(&iap, &game::RXIAPAndroid::Instance());
  iap.purchaseProduct("unlock_all");
  iap.getProductPrice("remove_ads");
  iap.restorePurchase();
  w.app().platform = "IPhonePlayer";
  iap.restorePurchase();
  std::vector<std::string> seen;
  for (const auto& c : bridge->calls()) {
    EXPECT_EQ(c.className, "pelmo.rx.com.iap.RXIAP");
    seen.push_back(c.method + (c.args.empty() ? "" : " " + c.args[0]));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"setContextAndActivity applicationContext", "initializeIAPSdk",
                                            "purchaseProduct unlock_all", "getProductPrice remove_ads", "restorePurchase"}));
}

}  // namespace
