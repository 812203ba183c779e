// The menu's profile, ranking and daily-reward screens.
#include "frontend/MainMenuController.h"
#include "frontend/PlayerProfile.h"
#include "frontend/RankingManager.h"
#include "frontend/SampleItem.h"
#include "frontend/TabButton.h"
#include "frontend/TabGroup.h"
#include "platform/engine/ui/InputField.h"
#include "kit/kits/DailyRewards.h"
#include "progress/Economy.h"
#include "progress/GameConfiguration.h"
#include "roles/CashBundlesRole.h"
#include "roles/Partner.h"
#include "roles/TopBarRole.h"
#include "scenes/MainMenuParts.h"
#include "scenes/UiFactory.h"

namespace scenes {

using UF = UiFactory;
using game::MainMenuController;

namespace {

// "a|b|c" -> {"a", "b", "c"}
std::vector<std::string> splitBars(const std::string& s) {
  // Starting with one empty string gives `out.back()` a target for the first character. The result
  // therefore has one entry more than there are bars: "" gives one empty entry and "a||b" gives
  // three, the middle one empty.
  std::vector<std::string> out(1);
  for (char c : s) {
    if (c == '|') out.emplace_back();
    else out.back() += c;
  }
  return out;
}

}  // namespace

// Must run before buildRanking, which reaches the PlayerProfile through `m.playerProfilePanel` and
// leaves out the player's own counts if it is not there.
void buildProfile(MainMenuParts& p) {
  engine::World& w = p.w;
  MainMenuController& m = p.menu;
  const FrontendData& d = p.data;
  engine::GameObject& panel = UF::panel(w, p.canvas, "PlayerProfilePanel", {640, 340, 900, 560}, true, false);
  m.playerProfilePanel = &panel;
  auto& profile = panel.AddComponent<game::PlayerProfile>();
  UF::text(w, panel, "Title", {450, 510, 600, 60}, d.text("ProfileTitle"), 36);
  engine::GameObject& field = UF::panel(w, panel, "NameInput", {450, 420, 420, 60}, true);
  auto& input = field.AddComponent<engine::ui::InputField>();
  input.characterLimit = d.playerNameLimit;
  // The input field draws its typed text in this child, which is separate from the PlayerName
  // label below.
  input.textComponent = &UF::text(w, field, "Text", {210, 30, 400, 50}, "", 26);
  profile.playerNameInput = &input;
  profile.playerNameText = &UF::text(w, panel, "PlayerName", {450, 340, 500, 50}, "", 30);
  profile.characterLimitText = &UF::text(w, panel, "CharacterLimit", {720, 420, 100, 40}, "", 20);
  UF::text(w, panel, "KillsLabel", {300, 250, 240, 40}, "KILLS", 24);
  // Both counts start as a plain "0" and are the profile's to fill in, whereas buildRanking writes
  // the stored values at once.
  profile.killsText = &UF::text(w, panel, "Kills", {300, 200, 240, 40}, "0", 28);
  UF::text(w, panel, "HeadshotsLabel", {600, 250, 240, 40}, "HEADSHOTS", 24);
  profile.headShotsText = &UF::text(w, panel, "Headshots", {600, 200, 240, 40}, "0", 28);
  UF::button(w, panel, "CloseBtn", {450, 60, 200, 60}, d.text("Close"), UF::call(&m, &MainMenuController::OpenPlayerProfile, false));
}

// Gives RankingManager what it works with: the rivals, a row template, the tabs with their pages
// and the content panel. No ranking row is made here.
void buildRanking(MainMenuParts& p) {
  engine::World& w = p.w;
  MainMenuController& m = p.menu;
  const FrontendData& d = p.data;
  engine::GameObject& panel = UF::panel(w, p.canvas, "RankingPanel", {640, 340, 1000, 600}, true, false);
  m.rankingPanel = &panel;
  auto& ranking = panel.AddComponent<game::RankingManager>();
  for (const auto& r : d.rivals) {
    game::Item item;
    // The icons are set by name only.
    item.itemName = r.name;
    item.playerIcon.name = r.icon;
    item.rankIcon.name = r.rank;
    ranking.itemList.push_back(item);
  }
  ranking.playerNamesList = d.rivalNames;
  UF::text(w, panel, "Title", {500, 560, 600, 60}, d.text("RankingTitle"), 36);
  // The player's own kills and head shots beside the rivals' (the profile keeps them current).
  if (auto* profile = m.playerProfilePanel ? m.playerProfilePanel->GetComponent<game::PlayerProfile>() : nullptr) {
    UF::text(w, panel, "YourKillsLabel", {100, 575, 160, 24}, "YOUR KILLS", 16);
    // Read while building, so the label is right even before the profile first writes to it.
    profile->killsRankingText = &UF::text(w, panel, "YourKills", {100, 545, 160, 28}, std::to_string(game::GameConfiguration::GetKills()), 22);
    UF::text(w, panel, "YourHeadshotsLabel", {900, 575, 160, 24}, "YOUR HEADSHOTS", 16);
    profile->headShotsRankingText =
        &UF::text(w, panel, "YourHeadshots", {900, 545, 160, 28}, std::to_string(game::GameConfiguration::GetHeadshots()), 22);
  }

  // The row template: lives in the scene, never shown itself.
  engine::GameObject& row = UF::panel(w, panel, "RowTemplate", {500, 300, 900, 50}, true, false);
  // The labels and icons given to the sample are children of the template row itself.
  auto& sample = row.AddComponent<game::SampleItem>();
  sample.rankingManager = &ranking;
  sample.iconImage = &UF::image(w, row, "Icon", {40, 25, 40, 40});
  sample.nameLabel = &UF::text(w, row, "Name", {300, 25, 360, 40}, "", 22);
  sample.pointsLabel = &UF::text(w, row, "Points", {640, 25, 200, 40}, "", 22);
  sample.iconRank = &UF::image(w, row, "Rank", {840, 25, 40, 40});
  ranking.ItemObject = &row;

  engine::GameObject& tabs = UF::panel(w, panel, "Tabs", {500, 490, 960, 60}, false);
  auto& group = tabs.AddComponent<game::TabGroup>();
  group.rankingManager = &ranking;
  // The number of tabs follows from this text: "a|b|c" makes three.
  std::vector<std::string> labels = splitBars(d.text("RankingTabs"));
  for (std::size_t i = 0; i < labels.size(); ++i) {
    // Tabs are 220 wide and 240 apart, so four fit the 960 of the strip: the fourth is centred at
    // 120 + 240 * 3 = 840 and ends at 950.
    auto& b = UF::button(w, tabs, "Tab" + std::to_string(i), {120.0f + 240.0f * float(i), 30, 220, 56}, labels[i]);
    // The selected look is the tab's first child.
    UF::image(w, b.gameObject(), "Selected", {110, 4, 220, 8}, "tab_selected", false).transform().SetSiblingIndex(0);
    auto& tab = b.gameObject().AddComponent<game::TabButton>();
    tab.tabGroup = &group;
    // The tab's background is the image on the button object itself, not the "Selected" strip,
    // which is a child.
    tab.background = b.gameObject().GetComponent<engine::ui::Image>();
    engine::GameObject& page = UF::panel(w, panel, "Page" + std::to_string(i), {500, 240, 960, 420}, false, false);
    // Pages are added in tab order, so entry i belongs to tab i. They start hidden and share the
    // rectangle of Content below.
    group.objectsToSwap.push_back(&page);
  }
  engine::GameObject& content = UF::panel(w, panel, "Content", {500, 240, 960, 420}, false);
  ranking.contentPanel = &content;
  // Closing only hides the panel, without a call to the controller; the Ref covers a panel that is
  // already gone.
  UF::button(w, panel, "CloseBtn", {500, 40, 200, 56}, d.text("Close"), [ref = engine::Ref<engine::GameObject>(&panel)] {
    if (ref) ref->SetActive(false);
  });
}

// Both the panel and its Content start inactive, so the dialog shows only once both are switched
// on, and the close button switches both off again. The kit sits on Content and gets its rewards,
// texts and buttons from here.
void buildDailyReward(MainMenuParts& p) {
  engine::World& w = p.w;
  MainMenuController& m = p.menu;
  const FrontendData& d = p.data;
  engine::GameObject& panel = UF::panel(w, p.canvas, "DailyRewardPanel", {640, 360, 1280, 720}, true, false);
  m.dailyRewardPanel = &panel;
  engine::GameObject& content = UF::panel(w, panel, "Content", {640, 360, 1100, 560}, true, false);
  auto& kit = content.AddComponent<kits::DailyRewards>();
  // What each day pays is the economy's; its tile's label is the front end's, with the amount.
  for (const game::Economy::DayReward& day : game::Economy::current().dailyRewards)
    kit.rewards.push_back({day.key, day.amount, d.dailyRewardLabel(day)});
  // One text per reward, in the same order, so `dayTexts[i]` goes with `rewards[i]` while the
  // object names count from Day1. Seven tiles fit the 1100 of Content: the last is centred at 100
  // + 150 * 6 = 1000 and ends at 1070.
  for (std::size_t i = 0; i < kit.rewards.size(); ++i)
    kit.dayTexts.push_back(&UF::text(w, content, "Day" + std::to_string(i + 1), {100.0f + 150.0f * float(i), 360, 140, 120}, "", 20));
  kit.statusText = &UF::text(w, content, "Status", {550, 200, 700, 50}, "", 26);
  // The button gets no handler here; it is handed to the kit, and the claim comes back through
  // `onClaim`.
  kit.claimButton = &UF::button(w, content, "ClaimBtn", {400, 80, 220, 70}, d.text("Claim"));
  engine::Ref<MainMenuController> menu(&m);
  engine::Ref<kits::DailyRewards> kitRef(&kit);
  // The kit passes on the key and the amount, and the controller receives them together with the
  // days since the last claim. The handler is stored in the kit, so it refers to both objects
  // through Refs.
  kit.onClaim = [menu, kitRef](const std::string& key, int amount) {
    // With the controller gone the claim is not passed on; with the kit gone the days count as 0.
    if (auto* mm = menu.get()) mm->DervanRewards(key, amount, kitRef ? kitRef->daysSinceLastClaim : 0);
  };
  // Closing the dialog brings the top bar back.
  engine::Ref<engine::GameObject> panelRef(&panel), contentRef(&content);
  UF::button(w, content, "CloseBtn", {700, 80, 220, 70}, d.text("Close"), [panelRef, contentRef] {
    if (contentRef) contentRef->SetActive(false);
    if (panelRef) panelRef->SetActive(false);
    // The top bar and the store icon are looked up separately at the click, so if one is missing
    // the other still comes back.
    if (auto* bar = game::Partner<game::TopBar>::get()) bar->ShowTopBar();
    if (auto* store = game::Partner<game::CashBundles>::get()) store->ShowIcon();
  });
}

}  // namespace scenes
