/*
 * Drives the menu scenes by object path: find a button, click it, step the world a frame, then
 * look at the panel or stored key that should have changed. A mission is a walk passed to
 * Autoplay::play as its menu callback, followed by goHome; one Walk gathers scenes, purchases and
 * the error text, and is copied into the Result at the end. The stored keys link the screens to
 * the decisions made here, so the current world must be the one being walked. The campaign loop
 * repeats missions and reads the stored place before each one to see whether anything is left.
 */
#include "driver/AutoplayMenus.h"

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <utility>

#include "frontend/GernadeMedicSelection.h"
#include "frontend/ItemSelectionManager.h"
#include "frontend/NewLevelSelection.h"
#include "frontend/TalentsManager.h"
#include "frontend/TeamSelection.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/UiClick.h"
#include "progress/MissionRequest.h"
#include "progress/StoredIndex.h"
#include "progress/StoredKeys.h"
#include "driver/CampaignReport.h"
#include "driver/SpendingPlan.h"

namespace driver {
namespace {

namespace keys = game::keys;

constexpr const char* kLevels = "Canvas/LevelSelectionPanel";
constexpr const char* kWeapons = "Canvas/ItemSelectionPanel";
constexpr const char* kShop = "Canvas/GernadeMedicPanel";
constexpr const char* kTalents = "Canvas/TalentPanel";
constexpr const char* kTeam = "Canvas/TeamSelectionPanel";
constexpr const char* kLevelList = "Canvas/LevelListPanel";
constexpr double kRouletteSeconds = 2.5;  // game time: 19 ticks of 0.1 s and a margin

// Compares with the last entry only, so a scene that stays active is listed once, but "MainMenu"
// appears again when the walk returns to it. An empty name, when no scene is active, is skipped.
void note(engine::World& w, AutoplayMenus::Walk& walk) {
  const std::string& now = w.activeSceneName();
  if (!now.empty() && (walk.scenes.empty() || walk.scenes.back() != now)) walk.scenes.push_back(now);
}

// The lookup also finds hidden objects, so existing is not enough: the object and its parents must
// be active. A missing path counts as not shown.
bool shown(engine::World& w, const std::string& path) {
  engine::GameObject* go = w.FindIncludingInactive(path);
  return go && go->activeInHierarchy();
}

game::ItemSelectionManager* weapons() { return game::ItemSelectionManager::instance.get().get(); }

// Null when the panel or its component is missing; buyTalents then buys nothing.
game::TalentsManager* talents(engine::World& w) {
  engine::GameObject* go = w.FindIncludingInactive(kTalents);
  return go ? go->GetComponent<game::TalentsManager>() : nullptr;
}

}  // namespace

// The scene is tested before each step, so one that is already active costs no frames. Noting it
// before the first step keeps the starting scene in the list.
bool AutoplayMenus::waitForScene(engine::World& w, const std::string& scene, Walk& walk, long long maxFrames) {
  note(w, walk);
  for (long long i = 0; i < maxFrames && w.activeSceneName() != scene; ++i) {
    w.Step();
    note(w, walk);
  }
  // The loop also ends when the frames run out, so the scene is tested again; one that became
  // active on the very last frame still counts.
  if (w.activeSceneName() == scene) return true;
  walk.error = "never reached " + scene + " (at " + w.activeSceneName() + ")";
  return false;
}

// The menus' offers (every fifth level-selection visit, every fourth weapon-selection visit) are
// declined as soon as they show, before anything else is pressed.
void declineOffers(engine::World& w) {
  // An offer that is missing, hidden or without a close button is passed over, so this costs no
  // frames when nothing is showing.
  for (const char* offer : {"GenericPopup/UnlockAllGamePopup", "GenericPopup/UnlockAllWeaponsPopup", "GenericPopup/UnlockAllLevelsPopup"})
    if (engine::GameObject* panel = w.FindIncludingInactive(offer); panel && panel->activeInHierarchy())
      if (engine::GameObject* close = w.FindIncludingInactive(std::string(offer) + "/CloseBtn")) {
        // The click's result is ignored and the frame stepped, so the closing can take effect
        // before the next offer or button is looked at.
        engine::ui::Click(*close);
        w.Step();
      }
}

// Success means the click was accepted, not that the screen did what was wanted: a locked level or
// a refused purchase can still return true. Callers therefore check a panel or a stored key
// afterwards. Game time moves by one frame, plus one for each offer closed.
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
  // An offer raised by this very press is closed here, so the caller's next check sees the screen
  // behind it.
  declineOffers(w);
  return true;
}

// Follows finished chapters forward from the stored one until it meets a chapter with a level left
// to win. It writes no key itself and needs the right world to be current.
AutoplayMenus::Place AutoplayMenus::storedPlace() {
  constexpr int kChapters = game::kEnvironmentCount;
  constexpr int kLevelCount = game::kLevelCount;
  // The mission the store asks for; a chapter handed over to is read at its own stored level.
  const game::MissionRequest request = game::MissionRequest::fromStore("Autoplay");
  Place p;
  p.environment = request.environment;
  // If chapter 0 is stored with a level of kLevelCount or more, the loop moves to chapter 1 and
  // reads that chapter's own level. A chapter whose CompleteLevel is past kLevelCount is also
  // passed over, even if its stored level points back to an earlier one. Each round returns or
  // moves one chapter on, so the loop ends at the last chapter at the latest.
  for (int level = request.level;;) {
    // Winning a chapter's last level stores the level after it: the chapter is done.
    const bool done = level >= kLevelCount || keys::CompleteLevel(p.environment).get() > kLevelCount;
    if (!done) {
      // The level is already below kLevelCount here, so only a negative stored value can be out of
      // range.
      p.level = game::clampIndex(level, 0, kLevelCount - 1, "Autoplay", keys::LevelNum(p.environment).name);
      return p;
    }
    if (p.environment == kChapters - 1) {
      // A finished campaign still gets a valid level index, so walkToMission can press a real
      // level button for it.
      p.level = kLevelCount - 1;
      p.finished = true;
      return p;
    }
    ++p.environment;
    level = game::MissionRequest::storedLevel(p.environment);
  }
}

std::vector<int> AutoplayMenus::chaptersFinished() {
  std::vector<int> out;
  // Uses the same CompleteLevel test as storedPlace, so the two agree on what a won chapter is;
  // index 0 is reported as chapter 1.
  for (int e = 0; e < game::kEnvironmentCount; ++e)
    if (keys::CompleteLevel(e).get() > game::kLevelCount) out.push_back(e + 1);
  return out;
}

int AutoplayMenus::nextAffordableWeapon(engine::World& w) {
  const auto list = SpendingPlan::weapons(w);
  const int next = SpendingPlan::nextWeapon(list);
  // A price equal to the cash is affordable. The result is the weapon's own index, which names its
  // button, not its position in the list; -1 stands both for nothing to save for and for too
  // little cash.
  return next >= 0 && list[std::size_t(next)].price <= keys::Cash.get() ? list[std::size_t(next)].index : -1;
}

namespace {

// On the home panel, from the cash above the next weapon's price: the next team mate in the
// screen's order (each is better than the one before), equipped at once.
void buyTeamMate(engine::World& w, int reserve, AutoplayMenus::Walk& walk) {
  engine::GameObject* panel = w.FindIncludingInactive(kTeam);
  auto* team = panel ? panel->GetComponent<game::TeamSelection>() : nullptr;
  if (!team) return;
  // Finds the first mate not owned yet. If that one is too dear, no later mate is considered,
  // which keeps the purchases in order.
  int next = -1;
  for (int i = 0; i < int(team->itemsList.size()) && next < 0; ++i)
    if (keys::TeamMemberOwned(team->itemsList[std::size_t(i)].memberName).get() != 1) next = i;
  // The reserve is money the mate may not touch: with 1500 cash and a reserve of 1000, a mate at
  // 400 is bought and one at 600 is not.
  if (next < 0 || keys::Cash.get() - reserve < team->itemsList[std::size_t(next)].memberPrice) return;
  const auto& member = team->itemsList[std::size_t(next)];
  if (!AutoplayMenus::press(w, AutoplayMenus::kTeamButton, walk)) return;
  // The purchase is recorded only once the store says the mate is owned, as an accepted click does
  // not prove the sale.
  if (AutoplayMenus::press(w, std::string(kTeam) + "/Members/Member" + std::to_string(next), walk) &&
      AutoplayMenus::press(w, std::string(kTeam) + "/PurchaseButton", walk) &&
      keys::TeamMemberOwned(member.memberName).get() == 1) {
    walk.purchases.push_back("mate " + member.memberName);
    AutoplayMenus::press(w, std::string(kTeam) + "/SelectButton", walk);
  }
  // Pressed whether or not the purchase worked, because the talent and start buttons that come
  // next are on the home panel.
  AutoplayMenus::press(w, std::string(kTeam) + "/BackBtn", walk);
}

// On the home panel, from the cash above the next weapon's price: talent upgrades while they last.
void buyTalents(engine::World& w, int reserve, AutoplayMenus::Walk& walk) {
  auto* t = talents(w);
  if (!t || t->ladderFull()) return;
  // Reads the cash and the price step afresh on each call, as both change with an upgrade. It
  // indexes the price table without a check of its own, so ladderFull() must be tested first, as
  // both uses do.
  auto affordable = [&] {
    return keys::Cash.get() - reserve >= t->upgradePrices[std::size_t(game::TalentsManager::upgradePriceIndex.get())];
  };
  if (!affordable() || !AutoplayMenus::press(w, AutoplayMenus::kTalentButton, walk)) return;
  while (!t->ladderFull() && affordable()) {
    const int at = game::TalentsManager::upgradePriceIndex.get();
    if (!AutoplayMenus::press(w, std::string(kTalents) + "/UpgradeButton", walk)) break;
    // The upgrade is settled only after the roulette has run, so the price step and the drawn
    // number are read after this wait.
    w.StepSeconds(kRouletteSeconds);
    // An unchanged price step means no upgrade was made; stopping here keeps the loop from
    // pressing the button forever.
    if (game::TalentsManager::upgradePriceIndex.get() == at) break;
    walk.purchases.push_back("talent " + std::to_string(t->randomNumber));
    if (t->unlockedPopup) t->unlockedPopup->SetActive(false);
  }
  AutoplayMenus::press(w, std::string(kTalents) + "/BackBtn", walk);
}

// In the shop behind the weapon screen: grenades and kits up to a small stock, as a player keeps
// a couple of each for the fights ahead.
void buySupplies(engine::World& w, AutoplayMenus::Walk& walk) {
  constexpr int kStock = 2;
  // With both stocks full the shop is not opened at all, which also saves the frames its presses
  // would take.
  if (keys::TotalGernades.get() >= kStock && keys::TotalMedicKits.get() >= kStock) return;
  if (!AutoplayMenus::press(w, std::string(kWeapons) + "/ShopButton", walk)) return;
  auto* shopGo = w.FindIncludingInactive(kShop);
  auto* shop = shopGo ? shopGo->GetComponent<game::GernadeMedicSelection>() : nullptr;
  const std::string buy = std::string(kShop) + "/BuyButton";
  // The same buy button serves both goods, so grenades are bought before the arrow turns the shop
  // to kits. Holding 1 grenade and no kits, with cash enough, buys one grenade and two kits.
  // Unlike mates and talents, supplies hold nothing back for the next weapon.
  if (shop)
    while (keys::TotalGernades.get() < kStock && keys::Cash.get() >= shop->gernadePrice && AutoplayMenus::press(w, buy, walk))
      walk.purchases.push_back("grenade");
  if (shop && keys::TotalMedicKits.get() < kStock && AutoplayMenus::press(w, std::string(kShop) + "/RightArrow", walk))
    while (keys::TotalMedicKits.get() < kStock && keys::Cash.get() >= shop->medicKitPrice && AutoplayMenus::press(w, buy, walk))
      walk.purchases.push_back("kit");
  AutoplayMenus::press(w, std::string(kShop) + "/BackBtn", walk);
}

// On the weapon selection: the strongest weapon owned, then its play button.
bool carryStrongest(engine::World& w, AutoplayMenus::Walk& walk) {
  const auto list = SpendingPlan::weapons(w);
  // When no owned weapon is found, nothing is tapped: the screen's own choice is played and
  // walk.weapon stays empty.
  if (const int best = SpendingPlan::strongestOwned(list); best >= 0) {
    const auto& x = list[std::size_t(best)];
    if (!AutoplayMenus::press(w, std::string(kWeapons) + "/Weapons/Weapon" + std::to_string(x.index), walk)) return false;
    walk.weapon = x.name;
  }
  return AutoplayMenus::press(w, std::string(kWeapons) + "/SelectButton", walk);
}

}  // namespace

// Optional purchases may fail without stopping the walk; a failure on the road to the mission
// itself ends it with walk.error set.
bool AutoplayMenus::walkToMission(engine::World& w, bool spend, Walk& walk) {
  if (!waitForScene(w, "MainMenu", walk)) return false;
  w.Step();
  // Read before the start button: the level selection stores its first chapter when it opens.
  // A finished campaign replays its last level (the campaign job stops before that).
  const Place place = storedPlace();

  if (spend) {
    // Worked out once, before anything is bought, so mates and talents both leave the same sum for
    // the next weapon.
    const int reserve = SpendingPlan::reserve(SpendingPlan::weapons(w));
    buyTeamMate(w, reserve, walk);
    buyTalents(w, reserve, walk);
    // A purchase that could not be pressed leaves its message behind; it is dropped so that it is
    // not taken for the reason a later step failed.
    walk.error.clear();
  }

  if (!press(w, kStartButton, walk)) return false;
  const int env = place.environment;
  // Tapping a chapter opens it when enough levels are open in all (the level selection's rule).
  if (env != 0 && !press(w, std::string(kLevels) + "/Environments/Env" + std::to_string(env), walk)) return false;
  // The tap on a chapter is accepted even if the chapter stays shut, so the stored key decides.
  // Below 1 means that not even its first level is open.
  if (keys::CompleteLevel(env).get() < 1) {
    walk.error = "chapter " + std::to_string(env + 1) + " did not open";
    return false;
  }
  if (!press(w, std::string(kLevels) + "/Levels/Level" + std::to_string(place.level), walk)) return false;
  // This is where a level button that clicked but led nowhere is noticed.
  if (!shown(w, kWeapons)) {
    walk.error = "the weapon selection did not open";
    return false;
  }

  if (spend) {
    // The cash is read again here, after mates and talents, and the weapon comes before the
    // supplies so that grenades and kits cannot use up its price.
    if (int i = nextAffordableWeapon(w); i >= 0) {
      const std::string name = weapons()->itemsList[std::size_t(i)].itemName;
      if (press(w, std::string(kWeapons) + "/Weapons/Weapon" + std::to_string(i), walk) &&
          press(w, std::string(kWeapons) + "/PurchaseButton", walk))
        walk.purchases.push_back("weapon " + name);
    }
    buySupplies(w, walk);
    walk.error.clear();
  }
  // The weapon list is built again inside, so a weapon bought a moment ago can be the one carried.
  if (!carryStrongest(w, walk)) return false;
  const std::string chapter = "Chapter_" + std::to_string(env + 1);
  return waitForScene(w, chapter, walk);
}

bool AutoplayMenus::walkToLevelList(engine::World& w, Walk& walk) {
  if (!waitForScene(w, "MainMenu", walk)) return false;
  w.Step();
  // Must be read before the list opens, since opening it overwrites the stored level. If 3 is
  // wanted and the screen opens on 5, Level3 is tapped; if they are equal, or the wish is below 1,
  // the tap is left out.
  const int wanted = game::MissionRequest::fromStore("Autoplay").listLevel;
  if (!press(w, "Canvas/MainMenuPanel/ModesBtn", walk)) return false;
  if (!press(w, "Canvas/ModeSelectionPanel/LevelListButton", walk)) return false;
  if (!shown(w, kLevelList)) {
    walk.error = "the level list did not open";
    return false;
  }
  // A level not open yet answers with its click sound only: the screen's own choice stands.
  if (wanted >= 1 && wanted != game::MissionRequest::storedListLevel())
    if (!press(w, std::string(kLevelList) + "/Level" + std::to_string(wanted), walk)) return false;
  if (!press(w, std::string(kLevelList) + "/SelectButton", walk)) return false;
  if (!shown(w, kWeapons)) {
    walk.error = "the weapon selection did not open";
    return false;
  }
  if (!carryStrongest(w, walk)) return false;
  return waitForScene(w, "GamePlay", walk);
}

namespace {

// One mission through the menus: `walkTo` leads from the menu into the mission scene, the mission
// bot plays it, and its end panel's home button leads back.
Autoplay::Result throughMenus(engine::World& w, const std::string& scene, long long maxFrames,
                              const std::function<bool(engine::World&, AutoplayMenus::Walk&)>& walkTo) {
  // Lives across the whole mission and is shared by reference with the callback, so the way in and
  // the way home add to the same scene list.
  AutoplayMenus::Walk walk;
  // A run that starts with nothing loaded passes the splash first (Autoplay::play loads it).
  if (w.activeSceneName().empty() && w.sceneCountInBuildSettings() > 0) walk.scenes.push_back(w.SceneName(0));
  Autoplay::Result r = Autoplay::play(w, maxFrames, scene, [&](engine::World& world, std::string& error) {
    const bool ok = walkTo(world, walk);
    error = walk.error;
    return ok;
  });
  // A mission that never started or ran out of frames has no end panel to leave by, so the way
  // home is not tried.
  if (r.started && r.outcome != "unfinished") {
    backend::HeadlessBackend headless(w);
    // Only the error is set: started and outcome keep the mission's result, so the campaign can
    // still count it before it stops.
    if (!AutoplayMenus::goHome(w, walk)) r.error = walk.error;
  }
  // Copied after goHome, so the menu reached at the end is in the list.
  r.scenes = walk.scenes;
  r.purchases = walk.purchases;
  r.weapon = walk.weapon;
  return r;
}

}  // namespace

Autoplay::Result AutoplayMenus::playThroughMenus(engine::World& w, bool spend, long long maxFrames) {
  return throughMenus(w, {}, maxFrames, [spend](engine::World& world, Walk& walk) { return walkToMission(world, spend, walk); });
}

// This road buys nothing, so the result's purchases stay empty.
Autoplay::Result AutoplayMenus::playLevelListThroughMenus(engine::World& w, long long maxFrames) {
  return throughMenus(w, "GamePlay", maxFrames, [](engine::World& world, Walk& walk) { return walkToLevelList(world, walk); });
}

// Indices are 0-based in the result and 1-based in the text: environment 0, level 2 prints as
// "level 1-3". The fixed buffer cuts an overlong error short; weapon and purchases are appended to
// the string afterwards and so are not cut.
std::string AutoplayMenus::missionLine(int n, const Autoplay::Result& r) {
  char line[240];
  if (!r.started) {
    std::snprintf(line, sizeof line, "mission %d: not started: %s", n, r.error.c_str());
    return line;
  }
  std::snprintf(line, sizeof line, "mission %d: level %d-%d, %s, cash %d -> %d, kills %d / %d, %.2f s", n, r.environment + 1,
                r.level + 1, r.outcome.c_str(), r.cashBefore, r.cashAfter, r.kills, r.quota, r.gameSeconds);
  std::string out = line;
  if (!r.weapon.empty()) out += ", weapon " + r.weapon;
  if (!r.purchases.empty()) {
    out += ", bought";
    for (std::size_t i = 0; i < r.purchases.size(); ++i) out += (i ? ", " : " ") + r.purchases[i];
  }
  return out;
}

int AutoplayMenus::runCampaign(const CommandLineOptions& options, std::ostream& out, std::ostream& err) {
  CampaignReport report;
  // The report is opened before the world is made, so a path that cannot be written ends the job
  // with 2 before any mission is played.
  if (options.report) {
    std::string error;
    if (!report.open(*options.report, error)) {
      err << "fpsgame: --report: " << error << '\n';
      return 2;
    }
  }
  auto w = std::make_unique<engine::World>();
  Autoplay::prepareWorld(*w, options);
  const int code = runCampaign(*w, options, report, out);
  Autoplay::endRun(w, options);
  return code;
}

int AutoplayMenus::runCampaign(engine::World& w, const CommandLineOptions& options, CampaignReport& report, std::ostream& out,
                               const MissionPlay& play) {
  // For 4 levels the bound is 12 tries. It covers the whole run, not each level, so one hard level
  // may use up more than three.
  const long long levels = options.campaign, bound = maxTries(levels);
  long long cleared = 0, tries = 0;
  std::string firstLost;
  int code = 0;
  std::map<std::pair<int, int>, int> attempts;  // (chapter, level) -> missions played there
  bool finished = false;
  while (cleared < levels && tries < bound) {
    {
      // The guard covers just this read of the store and is released before the mission is played.
      Autoplay::CurrentWorld current(w);
      // Tested before each mission, so a campaign that is already finished plays none and returns
      // 0.
      if ((finished = storedPlace().finished)) break;
    }
    Autoplay::Result r = play ? play(w) : playThroughMenus(w, true);
    const int n = int(++tries);
    out << missionLine(n, r) << '\n' << std::flush;
    if (!r.started) {
      // A failure on the first mission means the campaign could not start; a later one means it
      // got stuck. Either way it counts as a try but gets no report row.
      code = n == 1 ? 2 : 1;
      break;
    }
    // The map starts a new level at 0, so its first mission is written as attempt 1 and a retry as
    // attempt 2.
    report.add(n, ++attempts[{r.environment, r.level}], r);
    if (r.outcome == "complete") ++cleared;
    else if (firstLost.empty()) firstLost = std::to_string(r.environment + 1) + "-" + std::to_string(r.level + 1);
    // A lost mission goes round again, but one without an end or without a way home stops the run.
    // The level is counted before this, so a win followed by a failed way home is cleared and
    // still gives exit code 1.
    if (r.outcome == "unfinished" || !r.error.empty()) {
      if (!r.error.empty()) out << "stopped: " << r.error << '\n';
      code = 1;
      break;
    }
  }
  // Needed until the end of the function, as both storedPlace and chaptersFinished read the
  // current world's store.
  Autoplay::CurrentWorld current(w);
  // The loop may have ended on its count just after the winning mission, before its own test could
  // see that the campaign was finished.
  if (!finished) finished = storedPlace().finished;
  // Finishing the campaign takes precedence: with 2 of 5 levels asked for cleared but none left to
  // play, the exit code stays 0.
  const bool outOfTries = !finished && code == 0 && cleared < levels;
  if (outOfTries) code = 1;
  std::string chapters;
  for (int c : chaptersFinished()) chapters += (chapters.empty() ? "" : ", ") + std::to_string(c);
  out << "campaign: " << cleared << (cleared == 1 ? " level" : " levels") << " cleared in " << tries
      << (tries == 1 ? " try" : " tries");
  if (finished) out << " (the campaign is finished)";
  else if (outOfTries)
    out << " (stopped: " << bound << " tries is the bound for " << levels << (levels == 1 ? " level)" : " levels)");
  out << ", first level lost " << (firstLost.empty() ? "none" : firstLost) << ", chapters finished "
      << (chapters.empty() ? "none" : chapters) << '\n' << std::flush;
  return code;
}

// Clicks directly rather than through press, so a button that does not answer yet is no error; it
// is simply tried again, for at most 600 frames.
bool AutoplayMenus::goHome(engine::World& w, Walk& walk) {
  // An end panel binds its home button when it starts, the frame after it shows: press again
  // each frame until the menu loads, as a player taps a button that did not answer yet.
  for (int frame = 0; frame < 600 && w.activeSceneName() != "MainMenu"; ++frame) {
    // Chapter and level-list missions end on different panels, so all are tried and only one that
    // is showing gets its button clicked.
    for (const char* panel : {"Panels/CompletePanel", "Panels/FailPanel", "Panels/FailPanelInifiniteMode",
                              "Panels/LevelCompletePanel", "Panels/LevelFailedPanel"})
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
