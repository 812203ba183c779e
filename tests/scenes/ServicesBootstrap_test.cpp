// The services bootstrap: settings validation naming file and field, and one set of service
// objects per world.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "platform/engine/World.h"
#include "platform/sdk/AdsMediation.h"
#include "platform/sdk/CurlLibrary.h"
#include "platform/sdk/RecordingAnalytics.h"
#include "platform/sdk/RecordingAndroidBridge.h"
#include "services/CrossPromoClientController.h"
#include "services/RXAdsManager.h"
#include "services/RXAllPluginsDonotDestroy.h"
#include "services/RXAnalyticsManager.h"
#include "services/RXConstants.h"
#include "services/RXNativeAlertAndroid.h"
#include "services/RXNativeRateUs.h"
#include "services/RXSoundManager.h"
#include "services/RXUtils.h"
#include "scenes/ServicesBootstrap.h"
#include "store/GenericPopup.h"

using game::ServicesBootstrap;

namespace {

TEST(ServicesBootstrap, ShippedSettingsLoad) {
  ServicesBootstrap::Settings s;
  std::string error;
  ASSERT_TRUE(ServicesBootstrap::loadSettings(std::string(FPS_DATA_DIR) + "/services.json", s, error)) << error;
  EXPECT_FALSE(s.adsAppKey.empty());
  for (const auto& url : s.configBaseUrls) EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
  EXPECT_EQ(s.selector, game::DomainName::KESTREL_DOT_COM);
  EXPECT_EQ(s.buttonClickClip, "ButtonClick");
  EXPECT_EQ(s.soundClips.size(), 14u);
  // Stops the test on an empty list, since the lines below read its first entry.
  ASSERT_FALSE(s.promotedGames.empty());
  EXPECT_EQ(s.promotedGames[0].packageName, "com.studio.racer");
  EXPECT_EQ(s.promotedGames[0].icon.name, "icon_racer");
}

// The network stack is loaded ahead only for a configuration request that may be answered: not
// for the shipped addresses (all under ".invalid"), but for one set in the environment.
TEST(ServicesBootstrap, PreparesTheNetworkOnlyForAServerThatMayAnswer) {
  // Whether the library is loaded is a matter of the whole process, not of this test. Once it is
  // in, the first half could no longer show that an address under .invalid leaves it out.
  if (sdk::CurlLibrary::loaded()) GTEST_SKIP() << "an earlier test of this process loaded it";
  ::unsetenv("FPSGAME_CONFIG_BASE_URL");
  ServicesBootstrap::prepareNetwork();
  // Waits for a load that may have been started in the background. Without this, the check below
  // could pass merely because the load had not finished yet.
  sdk::CurlLibrary::finishBackgroundLoad();
  EXPECT_FALSE(sdk::CurlLibrary::loaded()) << "loaded for an address under .invalid";
  ::setenv("FPSGAME_CONFIG_BASE_URL", "https://127.0.0.1:9/", 1);
  // Nothing has to listen at the address just set: it only has to be one that may answer, and this
  // test checks the load, not a reply.
  ServicesBootstrap::prepareNetwork();
  sdk::CurlLibrary::finishBackgroundLoad();
  ::unsetenv("FPSGAME_CONFIG_BASE_URL");
  EXPECT_TRUE(sdk::CurlLibrary::loaded());
}

TEST(ServicesBootstrap, BadSettingsNameFileAndField) {
  const std::string path = ::testing::TempDir() + "services_bad.json";
  // Members without the surrounding braces, so that cases can build on them. An opening brace
  // alone in front gives broken JSON; both braces give a valid object that lacks only
  // configBaseUrls.
  const std::string good = R"("adsAppKey": "k", "configServer": "NONE",
      "sounds": {"buttonClick": "c", "clips": []}, "promotedGames": [])";
  // Four addresses that pass the check, for the cases whose fault lies in another field.
  const std::string urls = R"("configBaseUrls": {"KESTREL_DOT_COM": "https://a/", "TOLBERN_DOT_COM": "https://b/",
      "MARVAL_DOT_COM": "https://c/", "QUENTOR_DOT_COM": "https://d/"})";
  // The valid tail without adsAppKey and configServer, so a case can leave out the key or give
  // either one a bad value without naming it twice.
  const std::string rest = R"("sounds": {"buttonClick": "c", "clips": []}, "promotedGames": [])";
  // The line after the file's name.
  struct Case { std::string text; std::string says; };
  const Case cases[] = {
      {"[1]", "must be a JSON object"},
      {"{" + good, "not valid JSON"},
      {"{" + urls + R"(, "configServer": "NONE", )" + rest + "}", "adsAppKey: is missing"},
      {"{" + urls + R"(, "adsAppKey": 7, "configServer": "NONE", )" + rest + "}", "adsAppKey: must be a non-empty text"},
      {"{" + good + "}", "configBaseUrls: is missing"},
      {"{" + good + R"(, "configBaseUrls": {"KESTREL_DOT_COM": "http://a/", "TOLBERN_DOT_COM": "https://b/",
          "MARVAL_DOT_COM": "https://c/", "QUENTOR_DOT_COM": "https://d/"}})",
       "configBaseUrls.KESTREL_DOT_COM: must be an https address ending in \"/\""},
      {"{" + good + R"(, "configBaseUrls": {"KESTREL_DOT_COM": "https://a/", "TOLBERN_DOT_COM": "https://b",
          "MARVAL_DOT_COM": "https://c/", "QUENTOR_DOT_COM": "https://d/"}})",
       "configBaseUrls.TOLBERN_DOT_COM: must be an https address ending in \"/\""},
      {"{" + urls + R"(, "adsAppKey": "k", "configServer": "ELSEWHERE", )" + rest + "}",
       "configServer: must be one of NONE, KESTREL_DOT_COM, TOLBERN_DOT_COM, MARVAL_DOT_COM, QUENTOR_DOT_COM (is \"ELSEWHERE\")"},
      {"{" + urls + R"(, "adsAppKey": "k", "configServer": 1, )" + rest + "}",
       "configServer: must be one of NONE, KESTREL_DOT_COM, TOLBERN_DOT_COM, MARVAL_DOT_COM, QUENTOR_DOT_COM (is 1)"},
      {"{" + urls + R"(, "adsAppKey": "k", "configServer": "NONE", "sounds": ["c"], "promotedGames": []})",
       "sounds: must be an object"},
      {"{" + urls + R"(, "adsAppKey": "k", "configServer": "NONE", "sounds": {"buttonClick": "c", "clips": [""]},
          "promotedGames": []})", "sounds.clips[0]: must be a non-empty text"},
      {"{" + urls + R"(, "adsAppKey": "k", "configServer": "NONE", "sounds": {"buttonClick": "c", "clips": []},
          "promotedGames": [{"url": "file:///etc/passwd", "packageName": "p", "icon": "i"}]})",
       "promotedGames[0].url: must be an http, https, mailto or market address"},
      {"{" + urls + R"(, "adsAppKey": "k", "configServer": "NONE", "sounds": {"buttonClick": "c", "clips": []},
          "promotedGames": [{"url": "market://details?id=p", "packageName": "p"}]})", "promotedGames[0].icon: is missing"},
  };
  for (const Case& c : cases) {
    // The stream is a temporary that ends with this statement, so the text is flushed and the file
    // closed before loadSettings opens it. All cases share one path, and each write replaces the
    // text of the case before.
    std::ofstream(path, std::ios::trunc) << c.text;
    ServicesBootstrap::Settings s;
    std::string error;
    EXPECT_FALSE(ServicesBootstrap::loadSettings(path, s, error)) << c.text;
    // Compares the whole message, so a wrong file name, a different field or a second line of
    // errors fails as well.
    EXPECT_EQ(error, path + ": " + c.says) << c.text;
  }
  std::remove(path.c_str());
}

TEST(ServicesBootstrap, CreatesEveryServiceOncePerWorld) {
  engine::World w;
  w.setService<sdk::Analytics>(std::make_shared<sdk::RecordingAnalytics>());
  ServicesBootstrap::Settings s;
  s.adsAppKey = "k";
  s.configBaseUrls = {"https://a/", "https://b/", "https://c/", "https://d/"};
  s.soundClips = {"InappSuccess"};
  s.buttonClickClip = "ButtonClick";
  ServicesBootstrap::Start(w, s);
  // The second start in the same world must add nothing. If it built the services again, the
  // counts below would be 2 instead of 1.
  ServicesBootstrap::Start(w, s);
  w.Step();
  EXPECT_EQ(w.FindObjectsOfType<game::RXAdsManager>().size(), 1u);
  EXPECT_EQ(w.FindObjectsOfType<game::RXSoundManager>().size(), 1u);
  // Stops here if there is no instance, because the next line reads through the pointer.
  ASSERT_NE(game::RXAdsManager::Instance(), nullptr);
  EXPECT_EQ(game::RXAdsManager::Instance()->_appKey, "k");
  ASSERT_NE(game::RXSoundManager::Instance(), nullptr);
  EXPECT_TRUE(game::RXSoundManager::Instance()->_audioSourceMusic);
  ASSERT_NE(game::GenericPopup::Instance(), nullptr);
  EXPECT_TRUE(w.checkRequiredReferences().empty());
  EXPECT_NE(game::RXAnalyticsManager::Instance(), nullptr);
  EXPECT_NE(game::CrossPromoClientController::Instance(), nullptr);
  EXPECT_EQ(game::RXConstants::KEY_MARVAL_DOT_COM.get(), "https://c/");
  EXPECT_NE(w.service<sdk::AdsMediation>(), nullptr);
  EXPECT_NE(w.service<sdk::AndroidBridge>(), nullptr);
  // Services are made once per world while scenes come and go, so a root that went away with its
  // scene would take its service with it.
  for (auto* root : w.roots()) EXPECT_TRUE(root->survivesSceneLoad()) << root->name;
}

TEST(NativeBridges, AlertCallsThePluginAndRateUsOpensTheEncodedStorePage) {
  engine::World w;
  // The test keeps its own reference to the bridge, so it can read the recorded calls after
  // handing the same object to the world.
  auto bridge = std::make_shared<sdk::RecordingAndroidBridge>(w.log());
  w.setService<sdk::AndroidBridge>(bridge);
  game::RXNativeAlertAndroid::showAlertBox("Saved & done");
  // One alert makes three bridge calls in a fixed order: fetch the application context, address
  // the popup class, then call showAlertBox with two arguments, the message second. The exact
  // count also protects the indexing below.
  ASSERT_EQ(bridge->calls().size(), 3u);
  EXPECT_EQ(bridge->calls()[0].method, "getApplicationContext");
  EXPECT_EQ(bridge->calls()[1].className, "com.rx.pelmo.rxnativepopup.RXNativePopup");
  EXPECT_EQ(bridge->calls()[2].method, "showAlertBox");
  EXPECT_EQ(bridge->calls()[2].args.size(), 2u);
  EXPECT_EQ(bridge->calls()[2].args[1], "Saved & done");
  EXPECT_EQ(game::RXNativeAlertAndroid::rxPopup.get(), "com.rx.pelmo.rxnativepopup.RXNativePopup");

  // An identifier with & and = in it shows that the value is encoded: they become %26 and %3D, so
  // the store address keeps a single id parameter instead of gaining a second one named x.
  w.app().identifier = "com.studio.fps&x=1";
  game::RXNativeRateUs::openNativeRateUs();
  ASSERT_EQ(w.app().openedUrls.size(), 1u);
  EXPECT_EQ(w.app().openedUrls[0], "market://details?id=com.studio.fps%26x%3D1");
  // Address, subject and body are encoded one by one: @ becomes %40, a space %20 rather than a
  // plus sign, and the & in the body %26. The ? and & left plain are the separators of the mailto
  // address itself.
  EXPECT_EQ(game::RXUtils::MailtoAddress("a@b.c", "Hi there", "x&y"), "mailto:a%40b.c?subject=Hi%20there&body=x%26y");
}

}  // namespace
