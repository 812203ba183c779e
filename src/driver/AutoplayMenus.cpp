#include "driver/AutoplayMenus.h"

#include <cstdio>
#include <ostream>

#include "frontend/GernadeMedicSelection.h"
#include "frontend/ItemSelectionManager.h"
#include "frontend/NewLevelSelection.h"
#include "frontend/TalentsManager.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/UiClick.h"
#include "progress/MissionRequest.h"
#include "progress/StoredKeys.h"

namespace driver {
namespace {

namespace keys = game::keys;

constexpr const char* kLevels = "Canvas/LevelSelectionPanel";
constexpr const char* kWeapons = "Canvas/ItemSelectionPanel";
constexpr const char* kShop = "Canvas/GernadeMedicPanel";
constexpr const char* kTalents = "Canvas/TalentPanel";
constexpr double kRouletteSeconds = 2.5;  // game time: 19 ticks of 0.1 s and a margin

void note(engine::World& w, AutoplayMenus::Walk& walk) {
  const std::string& now = w.activeSceneName();
  if (!now.empty() && (walk.scenes.empty() || walk.scenes.back() != now)) walk.scenes.push_back(now);
}

bool shown(engine::World& w, const std::string& path) {
  engine::GameObject* go = w.FindIncludingInactive(path);
  return go && go->activeInHierarchy();
}

game::ItemSelectionManager* weapons() { return game::ItemSelectionManager::instance.get().get(); }

game::TalentsManager* talents(engine::World& w) {
  engine::GameObject* go = w.FindIncludingInactive(kTalents);
  return go ? go->GetComponent<game::TalentsManager>() : nullptr;
}

}  // namespace

bool AutoplayMenus::waitForScene(engine::World& w, const std::string& scene, Walk& walk, long long maxFrames) {
  note(w, walk);
  for (long long i = 0; i < maxFrames && w.activeSceneName() != scene; ++i) {
    w.Step();
    note(w, walk);
  }
  if (w.activeSceneName() == scene) return true;
  walk.error = "never reached " + scene + " (at " + w.activeSceneName() + ")";
  return false;
}

// The menus' offers (every fifth level-selection visit, every fourth weapon-selection visit) are
// declined as soon as they show, before anything else is pressed.
void declineOffers(engine::World& w) {
  for (const char* offer : {"GenericPopup/UnlockAllGamePopup", "GenericPopup/UnlockAllWeaponsPopup", "GenericPopup/UnlockAllLevelsPopup"})
    if (engine::GameObject* panel = w.FindIncludingInactive(offer); panel && panel->activeInHierarchy())
      if (engine::GameObject* close = w.FindIncludingInactive(std::string(offer) + "/CloseBtn")) {
        engine::ui::Click(*close);
        w.Step();
      }
}

bool AutoplayMenus::press(engine::World& w, const std::string& path, Walk& walk) {
  declineOffers(w);
  engine::GameObject* go = w.FindIncludingInactive(path);
  if (!go) {
    walk.error = "no button " + path;
    return false;
  }
  if (engine::ui::Click(*go) != engine::ui::ClickResult::Clicked) {
    walk.error = "could not press " + path;
    return false;
  }
  w.Step();
  declineOffers(w);
  return true;
}

int AutoplayMenus::nextAffordableWeapon(engine::World& w) {
  (void)w;
  auto* m = weapons();
  if (!m) return -1;
  for (int i = 0; i < int(m->itemsList.size()); ++i) {
    if (m->isOwned(i)) continue;
    return m->itemsList[std::size_t(i)].itemPrice <= keys::Cash.get() ? i : -1;
  }
  return -1;
}

bool AutoplayMenus::walkToMission(engine::World& w, bool spend, Walk& walk) {
  if (!waitForScene(w, "MainMenu", walk)) return false;
  w.Step();

  if (spend) {
    // Talents first on the home panel, but never with the cash the next weapon needs.
    int reserve = 0;
    if (auto* m = weapons())
      for (int i = 0; i < int(m->itemsList.size()); ++i)
        if (!m->isOwned(i)) {
          reserve = m->itemsList[std::size_t(i)].itemPrice;
          break;
        }
    if (reserve > keys::Cash.get()) reserve = 0;  // not affordable this time: talents may have it
    if (press(w, kTalentButton, walk)) {
      for (auto* t = talents(w); t && !t->ladderFull();) {
        const int price = t->upgradePrices[std::size_t(game::TalentsManager::upgradePriceIndex.get())];
        if (keys::Cash.get() - reserve < price) break;
        const int before = game::TalentsManager::upgradePriceIndex.get();
        if (!press(w, std::string(kTalents) + "/UpgradeButton", walk)) break;
        w.StepSeconds(kRouletteSeconds);
        if (game::TalentsManager::upgradePriceIndex.get() == before) break;
        walk.purchases.push_back("talent " + std::to_string(t->randomNumber));
        if (t->unlockedPopup) t->unlockedPopup->SetActive(false);
      }
      if (!press(w, std::string(kTalents) + "/BackBtn", walk)) return false;
    }
    walk.error.clear();
  }

  if (!press(w, kStartButton, walk)) return false;
  // The stored level, as a player would find it selected on the level screen.
  const game::MissionRequest stored = game::MissionRequest::fromStore("Autoplay");
  const int env = stored.environment;
  const int level = stored.levelIndex("Autoplay");
  if (env != 0 && !press(w, std::string(kLevels) + "/Environments/Env" + std::to_string(env), walk)) return false;
  if (!press(w, std::string(kLevels) + "/Levels/Level" + std::to_string(level), walk)) return false;
  if (!shown(w, kWeapons)) {
    walk.error = "the weapon selection did not open";
    return false;
  }

  if (spend) {
    if (int i = nextAffordableWeapon(w); i >= 0) {
      const std::string name = weapons()->itemsList[std::size_t(i)].itemName;
      if (press(w, std::string(kWeapons) + "/Weapons/Weapon" + std::to_string(i), walk) &&
          press(w, std::string(kWeapons) + "/PurchaseButton", walk))
        walk.purchases.push_back("weapon " + name);
    }
    if (press(w, std::string(kWeapons) + "/ShopButton", walk)) {
      auto* shopGo = w.FindIncludingInactive(kShop);
      auto* shop = shopGo ? shopGo->GetComponent<game::GernadeMedicSelection>() : nullptr;
      if (shop && keys::Cash.get() >= shop->gernadePrice && press(w, std::string(kShop) + "/BuyButton", walk))
        walk.purchases.push_back("grenade");
      if (shop && press(w, std::string(kShop) + "/RightArrow", walk) && keys::Cash.get() >= shop->medicKitPrice &&
          press(w, std::string(kShop) + "/BuyButton", walk))
        walk.purchases.push_back("kit");
      press(w, std::string(kShop) + "/BackBtn", walk);
    }
    walk.error.clear();
    // Play with the best weapon owned: the last one in display order.
    if (auto* m = weapons())
      for (int i = int(m->itemsList.size()) - 1; i >= 0; --i)
        if (m->isOwned(i)) {
          if (!press(w, std::string(kWeapons) + "/Weapons/Weapon" + std::to_string(i), walk)) return false;
          break;
        }
  }

  if (!press(w, std::string(kWeapons) + "/SelectButton", walk)) return false;
  const std::string chapter = "Chapter_" + std::to_string(env + 1);
  return waitForScene(w, chapter, walk);
}

Autoplay::Result AutoplayMenus::playThroughMenus(engine::World& w, bool spend, long long maxFrames) {
  Walk walk;
  // A run that starts with nothing loaded passes the splash first (Autoplay::play loads it).
  if (w.activeSceneName().empty() && w.sceneCountInBuildSettings() > 0) walk.scenes.push_back(w.SceneName(0));
  Autoplay::Result r = Autoplay::play(w, maxFrames, {}, [&](engine::World& world, std::string& error) {
    const bool ok = walkToMission(world, spend, walk);
    error = walk.error;
    return ok;
  });
  if (r.started && r.outcome != "unfinished") {
    backend::HeadlessBackend headless(w);
    if (!goHome(w, walk)) r.error = walk.error;
  }
  r.scenes = walk.scenes;
  return r;
}

std::string AutoplayMenus::missionLine(int n, const Autoplay::Result& r) {
  char line[240];
  if (!r.started) {
    std::snprintf(line, sizeof line, "mission %d: not started: %s", n, r.error.c_str());
    return line;
  }
  std::snprintf(line, sizeof line, "mission %d: level %d-%d, %s, cash %d -> %d, kills %d / %d, %.2f s", n, r.environment + 1,
                r.level + 1, r.outcome.c_str(), r.cashBefore, r.cashAfter, r.kills, r.quota, r.gameSeconds);
  return line;
}

int AutoplayMenus::runCampaign(const CommandLineOptions& options, std::ostream& out, std::ostream& /*err*/) {
  engine::World w;
  Autoplay::prepareWorld(w, options);
  int won = 0;
  std::string firstLost;
  int code = 0;
  for (long long n = 1; n <= options.campaign; ++n) {
    Autoplay::Result r = playThroughMenus(w, true);
    out << missionLine(int(n), r) << '\n' << std::flush;
    if (!r.started) {
      code = n == 1 ? 2 : 1;
      break;
    }
    if (r.outcome == "complete") ++won;
    else if (firstLost.empty()) firstLost = std::to_string(r.environment + 1) + "-" + std::to_string(r.level + 1);
    if (r.outcome == "unfinished" || !r.error.empty()) {
      if (!r.error.empty()) out << "stopped: " << r.error << '\n';
      code = 1;
      break;
    }
  }
  out << "campaign: " << options.campaign << " missions, levels won " << won << ", first level lost "
      << (firstLost.empty() ? "none" : firstLost) << '\n' << std::flush;
  return code;
}

bool AutoplayMenus::goHome(engine::World& w, Walk& walk) {
  // An end panel binds its home button when it starts, the frame after it shows: press again
  // each frame until the menu loads, as a player taps a button that did not answer yet.
  for (int frame = 0; frame < 600 && w.activeSceneName() != "MainMenu"; ++frame) {
    for (const char* panel : {"Panels/CompletePanel", "Panels/FailPanel", "Panels/FailPanelInifiniteMode"})
      if (shown(w, panel))
        if (engine::GameObject* home = w.FindIncludingInactive(std::string(panel) + "/HomeButton")) engine::ui::Click(*home);
    w.Step();
    note(w, walk);
  }
  if (w.activeSceneName() == "MainMenu") return true;
  walk.error = "no end panel led home (at " + w.activeSceneName() + ")";
  return false;
}

}  // namespace driver
