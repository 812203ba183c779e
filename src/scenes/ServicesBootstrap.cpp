#include "scenes/ServicesBootstrap.h"

#include <cstdlib>
#include <memory>
#include <string_view>

#include "platform/engine/DataReader.h"
#include "platform/engine/World.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Text.h"
#include "platform/sdk/AndroidBridge.h"
#ifndef __EMSCRIPTEN__  // the page's requests go through the browser's fetch: no libcurl to load
#include "platform/sdk/CurlLibrary.h"
#include "platform/sdk/HttpClient.h"
#endif
#include "platform/sdk/FileAnalytics.h"
#include "platform/sdk/RecordingAnalytics.h"
#include "platform/sdk/RecordingAndroidBridge.h"
#include "platform/sdk/SimulatedAdNetwork.h"
#include "progress/GameConfiguration.h"
#include "services/CrossPromoBanner.h"
#include "services/CrossPromoClientController.h"
#include "services/CrossPromoInterstitial.h"
#include "services/RXAdsManager.h"
#include "services/RXAllPluginsDonotDestroy.h"
#include "services/RXAnalyticsManager.h"
#include "services/RXAnalyticsServerController.h"
#include "services/RXConstants.h"
#include "services/RXLogsManager.h"
#include "services/RXSoundManager.h"
#include "services/RXUtils.h"
#include "services/SimulatedAdNetworkTicker.h"
#include "store/GenericPopup.h"
#include "scenes/UiFactory.h"

namespace game {

engine::WorldStatic<bool> ServicesBootstrap::started{false};

namespace {

constexpr int kPopupSortingOrder = 60;  // above the in-game store screen (55) and the persistent canvas
// "configServer"'s choices, in DomainName's order: NONE, then the four servers of "configBaseUrls".
constexpr std::string_view kServerNames[5] = {"NONE", "KESTREL_DOT_COM", "TOLBERN_DOT_COM", "MARVAL_DOT_COM",
                                              "QUENTOR_DOT_COM"};

// A variable that is set but empty counts as unset, so the fallback applies.
std::string envOr(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::string(v) : fallback;
}

}  // namespace

// The quoted FPS_DATA_DIR is the environment variable's name, while the bare one is a macro
// supplied by the build, used as the fallback folder.
std::string ServicesBootstrap::defaultSettingsPath() { return envOr("FPS_DATA_DIR", FPS_DATA_DIR) + "/services.json"; }

bool ServicesBootstrap::loadSettings(const std::string& path, Settings& out, std::string& error) {
  using engine::DataReader;
  using json = DataReader::json;
  std::optional<json> doc = DataReader::readObject(path, error);
  if (!doc) return false;
  DataReader r(path, {.objectBeforeKey = true});
  Settings s;
  s.adsAppKey = r.text(*doc, "", "adsAppKey");
  if (const json* urls = r.object(*doc, "", "configBaseUrls"))
    for (std::size_t i = 0; i < s.configBaseUrls.size(); ++i)
      s.configBaseUrls[i] = r.textThat(
          *urls, "configBaseUrls", kServerNames[i + 1].data(),
          [](std::string_view url) { return RXUtils::IsAcceptableServerAddress(url, false) && url.back() == '/'; },
          "must be an https address ending in \"/\"");
  if (int server = r.oneOf(*doc, "", "configServer", kServerNames); server >= 0) s.selector = DomainName(server);
  if (const json* sounds = r.object(*doc, "", "sounds")) {
    s.buttonClickClip = r.text(*sounds, "sounds", "buttonClick");
    s.soundClips = r.texts(*sounds, "sounds", "clips", false);
  }
  const json* games = r.array(*doc, "", "promotedGames");
  for (std::size_t i = 0; games && i < games->size() && r.ok(); ++i) {
    const json& g = (*games)[i];
    const std::string at = DataReader::at("promotedGames", i);
    AppDetails app;
    app.url = r.textThat(g, at, "url", engine::Application::isAllowedUrl, "must be an http, https, mailto or market address");
    app.packageName = r.text(g, at, "packageName");
    app.icon.name = r.text(g, at, "icon");
    s.promotedGames.push_back(std::move(app));
  }
  if (!r.ok()) {
    error = r.error();
    return false;
  }
  out = std::move(s);
  return true;
}

void ServicesBootstrap::prepareNetwork() {
#ifndef __EMSCRIPTEN__
  sdk::CurlLibrary::loadInBackground([] {
    std::string address = envOr("FPSGAME_CONFIG_BASE_URL", "");
    if (address.empty()) {
      Settings s;
      std::string error;  // the start-up check reports a bad file
      if (!loadSettings(defaultSettingsPath(), s, error) || s.selector == DomainName::NONE) return false;
      address = s.configBaseUrls[std::size_t(s.selector) - 1];
    }
    const std::optional<std::string> host = sdk::HttpClient::plainHost(address);
    return !(host && sdk::HttpClient::neverResolves(*host));
  });
#endif
}

void ServicesBootstrap::finishNetworkPreparation() {
#ifndef __EMSCRIPTEN__
  sdk::CurlLibrary::finishBackgroundLoad();
#endif
}

// The flag is tested before the file is read, so a later call succeeds without touching the disk,
// even if the file has since become invalid.
bool ServicesBootstrap::Start(engine::World& w, std::string& error) {
  if (started.get()) return true;
  Settings s;
  if (!loadSettings(defaultSettingsPath(), s, error)) return false;
  Start(w, s);
  return true;
}

void ServicesBootstrap::Start(engine::World& w, const Settings& settings) {
  if (started.get()) return;
  started = true;

  // --- SDKs the world does not have yet ---
  if (!w.service<sdk::AdsMediation>()) {
    auto net = std::make_shared<sdk::SimulatedAdNetwork>(w.log());
    // A person at the window closes each ad; everywhere else ads answer at once.
    if (w.app().playedByPerson) net->setPresentation(sdk::SimulatedAdNetwork::Presentation::Player);
    SimulatedAdNetworkTicker::install(w, std::move(net));
  }
  if (!w.service<sdk::Analytics>()) {
    // Events go beside the progress store, never into the data or the working folder; a run
    // without a user files folder keeps them in memory.
    const std::string dir = w.app().userFilesDir;
    const std::string file = envOr("FPSGAME_ANALYTICS_FILE", dir.empty() ? std::string() : dir + "/analytics.jsonl");
    if (file.empty()) w.setService<sdk::Analytics>(std::make_shared<sdk::RecordingAnalytics>());
    else w.setService<sdk::Analytics>(std::make_shared<sdk::FileAnalytics>(w.log(), file));
  }
  if (!w.service<sdk::AndroidBridge>())
    w.setService<sdk::AndroidBridge>(std::make_shared<sdk::RecordingAndroidBridge>(w.log()));

  // --- settings ---
  RXConstants::KEY_KESTREL_DOT_COM = settings.configBaseUrls[0];
  RXConstants::KEY_TOLBERN_DOT_COM = settings.configBaseUrls[1];
  RXConstants::KEY_MARVAL_DOT_COM = settings.configBaseUrls[2];
  RXConstants::KEY_QUENTOR_DOT_COM = settings.configBaseUrls[3];
  // An address set before the bootstrap (the driver's local configuration server) stands.
  if (const char* override = std::getenv("FPSGAME_CONFIG_BASE_URL");
      override && *override && RXAnalyticsServerController::Instance().baseURLOverride.empty()) {
    if (RXUtils::IsAcceptableServerAddress(override, true)) {
      auto& ctl = RXAnalyticsServerController::Instance();
      ctl.baseURLOverride = override;
      ctl.allowLoopbackHttp = true;
    } else {
      w.log().error("FPSGAME_CONFIG_BASE_URL ignored: not an https or local http address");
    }
  }
  CrossPromoClientController::promotedGames = settings.promotedGames;

  // --- the service objects, every field set before they wake ---
  createObjects(w, settings);
  RXLogsManager::Instance();  // found now, so it survives the first scene load like the others
}

void ServicesBootstrap::createObjects(engine::World& w, const Settings& settings) {
  engine::World::BuildScope scope(w);
  w.CreateGameObject("GameConfiguration").AddComponent<GameConfiguration>();
  w.CreateGameObject("RXLogsManager").AddComponent<RXLogsManager>();
  w.CreateGameObject("RXAllPluginsDonotDestroy").AddComponent<RXAllPluginsDonotDestroy>()._domianNameURL =
      settings.selector;

  auto& soundGo = w.CreateGameObject("RXSoundManager");
  auto& sfx = soundGo.AddComponent<engine::AudioSource>();
  sfx.playOnAwake = false;
  auto& music = soundGo.AddComponent<engine::AudioSource>();
  music.playOnAwake = false;
  music.loop = true;
  auto& sound = soundGo.AddComponent<RXSoundManager>();
  sound._Clip_Btnclick.name = settings.buttonClickClip;
  for (const auto& clip : settings.soundClips) sound.audioClips.push_back(engine::AudioClip{clip, 0});

  w.CreateGameObject("RXAnalyticsManager").AddComponent<RXAnalyticsManager>();
  w.CreateGameObject("RXAdsManager").AddComponent<RXAdsManager>()._appKey = settings.adsAppKey;

  // The message and the offers show over every screen (the in-game store's included).
  auto& popupGo = scenes::UiFactory::canvas(w, "GenericPopup", kPopupSortingOrder);
  auto& panel = scenes::UiFactory::panel(w, popupGo, "GenericPopupPanel", {640, 360, 700, 200}, true, false);
  auto& label = scenes::UiFactory::text(w, panel, "MessageText", {350, 125, 660, 110}, "", 28);
  // The message also goes by itself a little later, but on the game's clock: under a pause it
  // stays until this button.
  scenes::UiFactory::button(w, panel, "OkButton", {350, 35, 160, 50}, "OK", [panelRef = engine::Ref<engine::GameObject>(&panel)] {
    if (panelRef) panelRef->SetActive(false);
  });
  auto offer = [&](const char* name) -> engine::GameObject& {
    return scenes::UiFactory::panel(w, popupGo, name, {640, 360, 1100, 620}, true, false);
  };
  auto& weaponsOffer = offer("UnlockAllWeaponsPopup");
  auto& levelsOffer = offer("UnlockAllLevelsPopup");
  auto& gameOffer = offer("UnlockAllGamePopup");
  auto& popup = popupGo.AddComponent<GenericPopup>();
  popup.messageText = &label;
  popup.genericPopup = &panel;
  popup.unlockAllWeaponsPopup = &weaponsOffer;
  popup.unlockAllLevelsPopup = &levelsOffer;
  popup.unlockAllGamePopup = &gameOffer;
  // Each offer can be declined: the panel closes and the level-complete panel it stood in front
  // of follows (a player shown the offer after a won mission could not leave it otherwise).
  for (auto* panelGo : {&weaponsOffer, &levelsOffer, &gameOffer}) {
    engine::Ref<engine::GameObject> panelRef(panelGo);
    engine::Ref<GenericPopup> popupRef(&popup);
    scenes::UiFactory::button(w, *panelGo, "CloseBtn", {1000, 560, 120, 60}, "X", [panelRef, popupRef] {
      if (panelRef) panelRef->SetActive(false);
      if (popupRef) popupRef->PanelActive();
    });
  }

  w.CreateGameObject("CrossPromoClientController").AddComponent<CrossPromoClientController>();
  w.CreateGameObject("CrossPromoBanner").AddComponent<CrossPromoBanner>();
  w.CreateGameObject("CrossPromoInterstitial").AddComponent<CrossPromoInterstitial>();
}

}  // namespace game
