/*
 * Builds the menu's selection screens as trees of UI objects under the canvas, each panel carrying
 * the game component that runs it. A builder adds the component first, then creates the widgets,
 * storing references to them in the component's fields and binding clicks to its methods. Data
 * rows become parallel lists, so one index must mean the same item in each list of a component.
 * The weapon panel has to exist before the level panel, which keeps a reference to it. Panels and
 * objects that the menu needs later go back through Built, while the shop can also be built alone
 * for a mission.
 */
#include "scenes/MenuSelectionPanels.h"

#include <string>

#include "frontend/GernadeMedicSelection.h"
#include "frontend/ItemSelectionManager.h"
#include "frontend/ModeSelection.h"
#include "frontend/NewLevelSelection.h"
#include "frontend/TalentsManager.h"
#include "frontend/TeamSelection.h"
#include "kit/fpskit/WeaponTable.h"
#include "platform/engine/Transform.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/ui/ModelView.h"
#include "progress/Economy.h"
#include "progress/StoredIndex.h"
#include "scenes/ChapterLook.h"
#include "scenes/PreviewModels.h"
#include "scenes/UiFactory.h"
#include "scenes/WeaponStatBars.h"

namespace scenes {
namespace {

using UI = UiFactory;
// A box is centre x, centre y, width and height, counted from the parent's lower-left corner. This
// one spans 0 to 1280 across and 40 to 680 up; widgets inside a panel then count from that panel's
// own corner, not the canvas's.
constexpr UiFactory::Box kFull{640, 360, 1280, 640};

// A stat row's bar: a dark track of the whole width, and the fill over it.
engine::ui::Image& statBar(engine::World& w, engine::GameObject& parent, const std::string& name, UiFactory::Box box) {
  // The track is created before the fill so that the fill draws over it. Both use the same box, so
  // a fill amount of 1 covers the track exactly.
  UI::image(w, parent, name + "Track", box, "bar").color = {1, 1, 1, 0.12f};
  auto& fill = UI::image(w, parent, name, box, "bar");
  fill.color = {0.98f, 0.78f, 0.25f, 1};
  fill.type = engine::ui::Image::Type::Filled;
  // Bars start empty; the screen's component sets the amount later through the reference returned
  // here.
  fill.SetFillAmount(0);
  return fill;
}

// Groups widgets under one object, so that their positions can be worked out from the group's
// corner instead of the whole panel's.
engine::GameObject& child(engine::World& w, engine::GameObject& parent, const std::string& name, UiFactory::Box box) {
  return UI::panel(w, parent, name, box, false);
}

// The component is added before the buttons because each click binding needs its address. Campaign
// leads to the level selection, while Endless skips it and goes to the weapons.
engine::GameObject& buildModes(engine::World& w, engine::GameObject& canvas) {
  auto& panel = UI::panel(w, canvas, "ModeSelectionPanel", kFull, true, false);
  auto& mode = panel.AddComponent<game::ModeSelection>();
  UI::text(w, panel, "Title", {640, 560, 600, 60}, "Choose a mode", 36);
  UI::button(w, panel, "CampaignButton", {440, 320, 320, 120}, "Campaign", UI::call(&mode, &game::ModeSelection::ShowLevelSelection));
  UI::button(w, panel, "EndlessButton", {840, 320, 320, 120}, "Endless", UI::call(&mode, &game::ModeSelection::ShowGunSelection));
  UI::button(w, panel, "BackBtn", {120, 580, 160, 60}, "Back", UI::call(&mode, &game::ModeSelection::GoToMenu));
  return panel;
}

// Takes the weapon panel as an argument because the level component keeps a reference to it; the
// caller must have built that panel already.
engine::GameObject& buildLevels(engine::World& w, engine::GameObject& canvas, const SelectionData& data,
                                engine::GameObject& gunSelection) {
  auto& panel = UI::panel(w, canvas, "LevelSelectionPanel", kFull, true, false);
  auto& sel = panel.AddComponent<game::NewLevelSelection>();
  auto& envs = child(w, panel, "Environments", {640, 560, 1200, 90});
  // Each pass adds one entry to every environment list, so index e picks the threshold, text, box
  // and highlight of the same episode. Buttons are 200 apart: episode index 2 is centred at 500,
  // and six fit in the 1200 wide strip. The index passed to the click is zero-based, but the label
  // counts from 1.
  for (int e = 0; e < int(data.environments.size()); ++e) {
    const auto& env = data.environments[std::size_t(e)];
    sel.levelsToPlayToUnlockNewEnvironment.push_back(env.threshold);
    sel.EnvironmentTexts.push_back(env.description);
    sel.MapLevelBoxes.push_back({env.levelBox, "", engine::Color::white()});
    auto& b = UI::button(w, envs, "Env" + std::to_string(e), {100.0f + 200.0f * float(e), 45, 180, 80},
                         "Episode " + std::to_string(e + 1),
                         UI::call(&sel, &game::NewLevelSelection::SetCurrentEnvironment, e));
    sel.envirnSelectedImage.emplace_back(&UI::image(w, b.gameObject(), "Highlight", {90, 40, 180, 80}, "env_highlight", false).gameObject());
  }
  auto& levels = child(w, panel, "Levels", {640, 300, 1100, 400});
  // The level's index is its place in all four lists and the argument of its click, so the lists
  // must grow together.
  for (int i = 0; i < game::kLevelCount; ++i) {
    // Ten levels to a row, filled from the left, with the second row below the first. Level index
    // 13 has column 3 and row 1, giving x = 55 + 330 = 385 and y = 300 - 200 = 100. The 400 high
    // area holds two such rows; a third would be centred at -100, below it.
    const float x = 55.0f + 110.0f * float(i % 10), y = 300.0f - 200.0f * float(i / 10);
    auto& b = UI::button(w, levels, "Level" + std::to_string(i), {x, y, 100, 100}, "",
                         UI::call(&sel, &game::NewLevelSelection::LevelClicked, i));
    sel.LevelButtons.emplace_back(&b.gameObject());
    // The button is made with an empty caption, and its text is reached through the child named
    // "Label". The result of Find is used at once, so that child's name has to stay in step with
    // the button factory.
    sel.levelsText.emplace_back(b.gameObject().transform().Find("Label")->gameObject().GetComponent<engine::ui::Text>());
    // The lock is a badge in the corner, so the level's label stays readable.
    sel.lockedImage.emplace_back(&UI::image(w, b.gameObject(), "Lock", {83, 83, 28, 28}, "lock"));
    // The glow covers the whole 100 by 100 button and starts hidden, as the episode highlights do.
    sel.LevelGlows.emplace_back(&UI::image(w, b.gameObject(), "Glow", {50, 50, 100, 100}, "glow", false).gameObject());
  }
  sel.EnvironmentInfo = &UI::text(w, panel, "EnvironmentInfo", {640, 90, 1000, 50}, "", 22);
  sel.NextButton = &UI::button(w, panel, "NextButton", {1160, 60, 160, 60}, "Next").gameObject();
  // Stored as a reference to the panel built earlier; this screen neither creates nor owns the
  // weapon selection.
  sel.GunSelection = &gunSelection;
  sel.RewardPanel = &UI::panel(w, panel, "RewardPanel", {640, 360, 500, 120}, true, false);
  UI::text(w, *sel.RewardPanel, "Text", {250, 60, 480, 100}, "Level unlocked!", 28);
  UI::button(w, panel, "BackBtn", {120, 620, 160, 60}, "Back", UI::call(&sel, &game::NewLevelSelection::GoToMenu));
  sel.levelVideoBtn = &UI::button(w, panel, "UnlockLevelVideoButton", {900, 60, 260, 60}, "Unlock a level",
                                  UI::call(&sel, &game::NewLevelSelection::OnWatchVideoBtnClickLevelUnlock));
  sel.environmentVideoBtn = &UI::button(w, panel, "UnlockEpisodeVideoButton", {620, 60, 260, 60}, "Unlock this episode",
                                        UI::call(&sel, &game::NewLevelSelection::WatchVideoToUnlockMode));
  return panel;
}

// Fills the weapon screen and its shop and reports them through `out`. `look` may be null, in
// which case the weapons still get their objects and list entries, only without gun models.
void buildWeapons(engine::World& w, engine::GameObject& canvas, const SelectionData& data, const ChapterLook* look,
                  MenuSelectionPanels::Built& out) {
  auto& panel = UI::panel(w, canvas, "ItemSelectionPanel", kFull, true, false);
  // The camera object is created at the root, not under the canvas, and starts inactive. It is
  // returned as well as given to the component, so the menu can switch it too.
  auto& camera = w.CreateGameObject("ItemViewCamera");
  camera.SetActive(false);
  out.itemViewCamera = &camera;
  // Components wake when the build scope closes, so the fields below are all set by then.
  auto& m = panel.AddComponent<game::ItemSelectionManager>();
  // The models hang below the camera object, so they are active only while it is, and hiding the
  // camera hides them all in one step.
  auto& models = w.CreateGameObject("Models", &camera.transform());
  auto& list = child(w, panel, "Weapons", {160, 320, 300, 560});
  const fpskit::WeaponTable& table = fpskit::WeaponTable::of(w);
  // One set of bars per weapon, read below by the same index as data.weapons; the two must keep
  // the same length and order.
  const std::vector<WeaponStatBars::Bars> bars = WeaponStatBars::of(table, data);
  for (std::size_t i = 0; i < data.weapons.size(); ++i) {
    const auto& wd = data.weapons[i];
    // Three numbers identify a weapon here and must not be mixed up: the row i in these lists, the
    // itemIndex from the menu's data, and the weapon number used to look it up in the weapon
    // table.
    game::ItemAttributes a;
    a.itemName = wd.name;
    a.itemIndex = wd.itemIndex;
    a.gunNumber = wd.number;
    a.itemPrice = wd.price;
    a.itemObject = &w.CreateGameObject("Model_" + wd.name, &models.transform());
    // Without a look the object stays empty, but itemObject is still set, so the list entry has a
    // valid object to show or hide.
    if (look) PreviewModels::gun(w, *a.itemObject, *look, table.weapon(wd.number));
    // The entry is copied into the list, so every field of `a` has to be set before this line;
    // later changes to `a` would not reach the list.
    m.itemsList.push_back(a);
    m.ItemDescriptions.push_back(wd.description);
    m.Guns.emplace_back(&w.CreateGameObject("Gun_" + wd.name, &models.transform()));
    // The bars from the weapon's own numbers (what a mission fires), the mobility from the menu's.
    m.damageValue.push_back(bars[i].damage);
    m.accuracyValue.push_back(bars[i].accuracy);
    m.rangeValue.push_back(bars[i].range);
    m.fireRateValue.push_back(bars[i].fireRate);
    m.mobilityValue.push_back(wd.mobility);
    // Rows are 30 high with a gap of 2, from the top down: row 0 is centred at 545 and row 16 at
    // 33. Seventeen rows fit in the 560 high list; an eighteenth would be centred at 1 and stick
    // out below.
    auto& b = UI::button(w, list, "Weapon" + std::to_string(i), {150, 545.0f - 32.0f * float(i), 290, 30}, wd.name,
                         UI::call(&m, &game::ItemSelectionManager::NewGunSelectON, int(i)));
    // These images are children of the row's button, so their boxes count from the button's corner
    // and they move with it. The highlight and the "new" mark start hidden; the lock starts shown.
    m.selectedIndicator.emplace_back(&UI::image(w, b.gameObject(), "Highlight", {145, 15, 290, 30}, "highlight", false).gameObject());
    m.newGunSpecs.emplace_back(&UI::image(w, b.gameObject(), "New", {270, 15, 30, 30}, "new", false).gameObject());
    m.lockImages.emplace_back(&UI::image(w, b.gameObject(), "Lock", {20, 15, 26, 26}, "lock").gameObject());
    UI::image(w, b.gameObject(), "Icon", {254, 15, 52, 26}, ChapterLook::gunIcon(ChapterLook::gunKind(table.weapon(wd.number))))
        .raycastTarget = false;
  }
  m.itemViewCamera = &camera;
  auto& unlocked = panel.AddComponent<engine::AudioSource>();  // the chime of a weapon bought
  // The source wakes with the panel, and without this it would play the chime as soon as the
  // screen opened.
  unlocked.playOnAwake = false;
  unlocked.clip = {"InappSuccess", 1.0f};
  m.UnlockedSOund = &unlocked;
  // The shown weapon turning above its details; hidden with the view camera (a video, the sorry panel).
  auto& stage = UI::image(w, panel, "WeaponView", {840, 490, 600, 200}, "stage");
  // The stage is only a picture, so it is taken out of hit testing and cannot catch clicks meant
  // for buttons.
  stage.raycastTarget = false;
  auto& gunView = PreviewModels::view(w, stage.gameObject(), camera, -90, 12, 24);
  gunView.fill = 0.95f;
  gunView.lightColor = {1.5f, 1.45f, 1.35f, 1};  // the guns are dark metal
  gunView.ambient = {0.8f, 0.82f, 0.9f, 1};
  m.hideShowPanel = &UI::panel(w, panel, "DetailsPanel", {840, 265, 600, 220});
  m.itemNameTxt = &UI::text(w, *m.hideShowPanel, "ItemName", {300, 196, 560, 36}, "", 28);
  m.itemDescriptionTxt = &UI::text(w, *m.hideShowPanel, "ItemDescription", {300, 160, 560, 30}, "", 18);
  // The three arrays run in the same order, so s names one stat in each of them. Adding or moving
  // a stat means changing all three, and the loop's count with them.
  const char* stats[] = {"Damage", "Accuracy", "Range", "FireRate", "Mobility"};
  // Holds addresses of the component's reference fields, so that the loop can assign to the fields
  // themselves rather than to copies.
  engine::Ref<engine::ui::Image>* fills[] = {&m.damageFiller, &m.accurracyFiller, &m.rangeFiller, &m.fireRateFiller, &m.mobilityFiller};
  engine::Ref<engine::ui::Text>* numbers[] = {&m.damage, &m.accurracy, &m.range, &m.fireRate, &m.mobility};
  // The rows step down by 26 from 122, so the fifth is centred at 18, still inside the 220 high
  // details panel.
  for (int s = 0; s < 5; ++s) {
    const float y = 122.0f - 26.0f * float(s);
    UI::text(w, *m.hideShowPanel, std::string(stats[s]) + "Label", {90, y, 160, 24}, stats[s], 17);
    *fills[s] = &statBar(w, *m.hideShowPanel, std::string(stats[s]) + "Bar", {330, y, 300, 14});
    *numbers[s] = &UI::text(w, *m.hideShowPanel, std::string(stats[s]) + "Value", {530, y, 80, 24}, "0", 17);
  }
  // What is kept is the caption's text, not the button: the chain goes from the button to its
  // "Label" child, so that the component can change the wording.
  m.hideShowTxt = UI::button(w, panel, "HideShowButton", {1047, 562, 170, 40}, "Hide  Panel",
                             UI::call(&m, &game::ItemSelectionManager::HideAndShowBtnClick))
                      .gameObject().transform().Find("Label")->gameObject().GetComponent<engine::ui::Text>();
  // Play and Buy share the same box, so only one of them should be visible at a time. Neither gets
  // a click binding here; the component receives the buttons themselves.
  m.selectBtn = &UI::button(w, panel, "SelectButton", {1120, 60, 220, 70}, "Play");
  m.purchaseBtn = &UI::button(w, panel, "PurchaseButton", {1120, 60, 220, 70}, "Buy");
  // Despite its name this field holds a panel with an icon and a price, not a button.
  m.coinsBtn = &UI::panel(w, panel, "CoinsDisplay", {900, 60, 200, 60});
  UI::image(w, *m.coinsBtn, "CoinIcon", {28, 30, 36, 36}, "coin");
  m.itemPriceTxt = &UI::text(w, *m.coinsBtn, "Price", {120, 30, 140, 50}, "", 26);
  // Left alignment keeps the price next to the coin whatever its number of digits: the coin ends
  // at x = 46 and the text begins at 50. Centred text would drift away from it.
  m.itemPriceTxt->alignment = engine::ui::TextAnchor::MiddleLeft;
  m.backBtn = &UI::button(w, panel, "BackBtn", {120, 620, 160, 60}, "Back");
  UI::button(w, panel, "NextItemButton", {1220, 320, 80, 80}, ">", UI::call(&m, &game::ItemSelectionManager::OnNextItemClick));
  UI::button(w, panel, "PrevItemButton", {380, 320, 80, 80}, "<", UI::call(&m, &game::ItemSelectionManager::OnPrevItemClick));
  // The amount is read from the economy once, when the caption is made, so a later change to the
  // economy does not alter this button.
  UI::button(w, panel, "WatchVideoButton", {660, 60, 240, 60}, "+" + std::to_string(game::Economy::current().weaponScreenVideoCash) + " (video)",
             UI::call(&m, &game::ItemSelectionManager::OnWatchVideoBtnClick2));
  out.itemSelection = &panel;

  // The grenade and kit shop, opened from the weapon selection; its next button starts the mission.
  auto& shopPanel = MenuSelectionPanels::buildShop(w, canvas, data.shop, true);
  // The click runs long after this function has returned, so the lambda holds its own copies of
  // the references. It tests each one before use, as either panel may be gone by then.
  engine::Ref<engine::GameObject> shopRef(&shopPanel), itemsRef(&panel);
  UI::button(w, panel, "ShopButton", {400, 60, 240, 60}, "Grenades & kits", [shopRef, itemsRef] {
    if (itemsRef) itemsRef->SetActive(false);
    if (shopRef) shopRef->SetActive(true);
  });
  out.shop = &shopPanel;
}

void buildTeam(engine::World& w, engine::GameObject& canvas, const SelectionData& data, const ChapterLook* look,
               MenuSelectionPanels::Built& out) {
  auto& panel = UI::panel(w, canvas, "TeamSelectionPanel", kFull, true, false);
  auto& team = panel.AddComponent<game::TeamSelection>();
  // The shown member turning on a stage; the screen shows and hides each member's model.
  auto& stage = UI::image(w, panel, "MemberView", {700, 330, 380, 400}, "stage");
  stage.raycastTarget = false;
  // The members' models have a root object of their own and are not tied to the weapon camera, so
  // the two screens' previews can be switched separately.
  auto& models = w.CreateGameObject("TeamModels");
  auto& list = child(w, panel, "Members", {200, 360, 300, 300});
  // Each member adds one entry to the item, button and highlight lists, and its click passes the
  // same index. Rows are 100 apart: centres 250, 150 and 50 fill the 300 high list with three
  // members.
  for (std::size_t i = 0; i < data.members.size(); ++i) {
    const auto& md = data.members[i];
    game::TeamSelection::ItemsList m;
    m.memberName = md.name;
    m.memberPrice = md.price;
    m.healthValue = md.health;
    m.damageValue = md.damage;
    m.fireRateValue = md.fireRate;
    m.accuracyValue = md.accuracy;
    // Without a look an empty object of the same name takes the model's place, so teamMembers is
    // set in both cases and the next line can use it.
    m.teamMembers = look ? &PreviewModels::member(w, models, "Model_" + md.name, *look, int(i))
                         : &w.CreateGameObject("Model_" + md.name, &models.transform());
    m.teamMembers->SetActive(false);
    auto& b = UI::button(w, list, "Member" + std::to_string(i), {150, 250.0f - 100.0f * float(i), 280, 90}, md.name,
                         UI::call(&team, &game::TeamSelection::SelectTeamMember, int(i)));
    m.equippedImage = &UI::image(w, b.gameObject(), "Equipped", {250, 45, 40, 40}, "equipped", false).gameObject();
    team.selectedIndicator.emplace_back(&UI::image(w, b.gameObject(), "Highlight", {140, 45, 280, 90}, "highlight", false).gameObject());
    team.memberButtons.emplace_back(&b);
    team.itemsList.push_back(m);
  }
  PreviewModels::view(w, stage.gameObject(), models, 160, 8, 24);
  team.memberName = &UI::text(w, panel, "MemberName", {700, 620, 400, 50}, "", 32);
  // As on the weapon screen, names and fields are matched by position, here for four stats. The
  // bars have no number beside them.
  const char* stats[] = {"Health", "Damage", "FireRate", "Accuracy"};
  engine::Ref<engine::ui::Image>* fills[] = {&team.healthFiller, &team.damageFiller, &team.fireRateFiller, &team.accuracyFiller};
  for (int s = 0; s < 4; ++s) {
    const float y = 300.0f - 50.0f * float(s);
    UI::text(w, panel, std::string(stats[s]) + "Label", {1000, y, 160, 30}, stats[s], 18);
    *fills[s] = &statBar(w, panel, std::string(stats[s]) + "Bar", {1150, y, 200, 16});
  }
  team.PriceBar = &UI::panel(w, panel, "PriceBar", {900, 60, 200, 60});
  UI::image(w, *team.PriceBar, "CoinIcon", {28, 30, 36, 36}, "coin");
  team.memberPrice = &UI::text(w, *team.PriceBar, "Price", {120, 30, 140, 50}, "", 26);
  team.memberPrice->alignment = engine::ui::TextAnchor::MiddleLeft;
  team.selectBtn = &UI::button(w, panel, "SelectButton", {1120, 60, 220, 70}, "Equip");
  team.purchaseBtn = &UI::button(w, panel, "PurchaseButton", {1120, 60, 220, 70}, "Buy");
  // Returned without a click binding, because going back to the menu needs an object that only the
  // menu's builder has.
  out.teamBack = &UI::button(w, panel, "BackBtn", {120, 620, 160, 60}, "Back");
  out.team = &panel;
}

void buildTalents(engine::World& w, engine::GameObject& canvas, const SelectionData& data, MenuSelectionPanels::Built& out) {
  auto& panel = UI::panel(w, canvas, "TalentPanel", kFull, true, false);
  auto& t = panel.AddComponent<game::TalentsManager>();
  auto& tiles = child(w, panel, "Talents", {640, 380, 1200, 300});
  // Tiles are 180 wide and 200 apart, so six fit in the 1200 wide strip. Everything about a talent
  // is gathered in one item, which is copied into the list at the end of the pass, after its
  // widgets exist.
  for (std::size_t i = 0; i < data.talents.size(); ++i) {
    const auto& td = data.talents[i];
    auto& tile = UI::panel(w, tiles, "Talent" + std::to_string(i), {100.0f + 200.0f * float(i), 150, 180, 260});
    game::TalentsManager::ItemsList item;
    item.itemsUnlockedNames = td.name;
    item.itemsPopupName = td.popupName;
    item.itemsUnlockedMsg = td.message;
    // The same sprite name serves twice: here as data for the component, and below as the tile's
    // own picture.
    item.itemsUnlockedSprite = {td.sprite, "", engine::Color::white()};
    item.itemsLvlValue = td.levelValues;
    item.itemsCombatLvl = td.combat;
    // The question mark and "Lvl 0" are only starting texts; the component holds both references
    // and can replace them.
    item.itemsUnlockedText = &UI::text(w, tile, "Name", {90, 220, 170, 40}, "?", 20);
    item.itemsLvlText = &UI::text(w, tile, "Level", {90, 40, 170, 40}, "Lvl 0", 20);
    item.highlightImages = &UI::image(w, tile, "Highlight", {90, 130, 180, 260}, "highlight", false);
    // What the talent does, pictured; its lock a badge in the corner.
    UI::image(w, tile, "Icon", {90, 130, 110, 110}, td.sprite).raycastTarget = false;
    item.itemsLockedImages = &UI::image(w, tile, "Lock", {152, 228, 32, 32}, "lock");
    t.itemsList.push_back(item);
  }
  t.upgradePrices = data.upgradePrices;
  t.upgradeBtn = &UI::button(w, panel, "UpgradeButton", {640, 100, 260, 80}, "Upgrade",
                             UI::call(&t, &game::TalentsManager::UpgradeBtnClick));
  t.upgradePriceText = &UI::text(w, panel, "UpgradePrice", {640, 40, 260, 40}, "", 24);
  UI::image(w, panel, "UpgradePriceCoin", {560, 40, 32, 32}, "coin");
  UI::text(w, panel, "CombatLabel", {1000, 620, 160, 40}, "COMBAT", 20).alignment = engine::ui::TextAnchor::MiddleRight;
  t.mainCombatValue = &UI::text(w, panel, "CombatValue", {1140, 620, 100, 40}, "0", 28);
  t.upgradeValue = &UI::text(w, panel, "UpgradedTimes", {640, 620, 400, 40}, "", 22);
  // This panel and the popup below are created after the tiles, so they draw over them, and both
  // start hidden.
  t.SorryPanel = &UI::panel(w, panel, "SorryPanel", {640, 360, 500, 200}, true, false);
  UI::text(w, *t.SorryPanel, "Text", {250, 130, 480, 60}, "Not enough coins", 26);
  UI::button(w, *t.SorryPanel, "CloseButton", {250, 50, 160, 60}, "OK", UI::call(&t, &game::TalentsManager::Close));
  auto& popup = UI::panel(w, panel, "UnlockedPopup", {640, 360, 700, 500}, true, false);
  t.unlockedPopup = &popup;
  t.popupUnlock = &UI::image(w, popup, "Picture", {350, 330, 345, 345});
  t.popupTitle = &UI::text(w, popup, "Title", {350, 470, 600, 40}, "", 30);
  t.popupMsg = &UI::text(w, popup, "Message", {350, 140, 600, 40}, "", 20);
  t.popupItem = &UI::text(w, popup, "Item", {350, 100, 600, 40}, "", 20);
  // The popup compares before and after: current values stand in the column at x = 150 and next
  // values at x = 550. Each pair shares a height, so a new pair needs the same y on both sides.
  t.popupItemCuurentValue = &UI::text(w, popup, "CurrentValue", {150, 60, 150, 30}, "", 18);
  t.popupItemNextValue = &UI::text(w, popup, "NextValue", {550, 60, 150, 30}, "", 18);
  t.popupCurrentCombatValue = &UI::text(w, popup, "CurrentCombat", {150, 30, 150, 30}, "", 18);
  t.popupNextCombatValue = &UI::text(w, popup, "NextCombat", {550, 30, 150, 30}, "", 18);
  t.popupCurrentLvl = &UI::text(w, popup, "CurrentLevel", {150, 0, 150, 30}, "", 18);
  t.popupNextLvl = &UI::text(w, popup, "NextLevel", {550, 0, 150, 30}, "", 18);
  t.audioSource = &panel.AddComponent<engine::AudioSource>();
  t.audioSource->playOnAwake = false;
  // The clip is kept on the component rather than set on the source, unlike the weapon screen's
  // chime.
  t.audioClip = {"roulette_tick", 0.1f};
  UI::button(w, panel, "BackBtn", {120, 620, 160, 60}, "Back", UI::call(&t, &game::TalentsManager::BackToMainMenu));
  out.talents = &panel;
}

}  // namespace

// Needs nothing from the other builders, so a mission can call it without the rest of the menu.
// The panel is returned hidden and showing it is up to the caller.
engine::GameObject& MenuSelectionPanels::buildShop(engine::World& w, engine::GameObject& canvas, const SelectionData::Shop& shopData,
                                                bool withNext) {
  auto& shopPanel = UI::panel(w, canvas, "GernadeMedicPanel", kFull, true, false);
  auto& shop = shopPanel.AddComponent<game::GernadeMedicSelection>();
  shop.gernadePrice = shopData.grenadePrice;
  shop.medicKitPrice = shopData.medicKitPrice;
  // Pack sizes come from the economy, while prices and descriptions come from the shop's data. All
  // of them are copied at build time.
  shop.gernadePack = game::Economy::current().shopGrenadePack;
  shop.medicKitPack = game::Economy::current().shopMedicKitPack;
  shop.gernadeDescriptionString = shopData.grenadeDescription;
  shop.medicDescriptionString = shopData.medicKitDescription;
  // The shown item turning on a stage; the shop shows and hides the two models.
  auto& stage = UI::image(w, shopPanel, "ShopView", {640, 400, 320, 260}, "stage");
  stage.raycastTarget = false;
  auto& models = w.CreateGameObject("ShopModels");
  shop.gernadeModel = &w.CreateGameObject("GrenadeModel", &models.transform());
  shop.medicKitModel = &w.CreateGameObject("MedicKitModel", &models.transform());
  // The shop opens on the grenade: the kit's model, specs and stock all start hidden while the
  // grenade's are shown. Changing the first item means changing all three pairs together.
  shop.medicKitModel->SetActive(false);
  std::string error;
  // The look is loaded here rather than passed in, since the mission's overlay has no menu build
  // to take it from. If loading fails, the reason is logged and the grenade's object stays empty;
  // the kit needs no look and is still built.
  if (std::optional<ChapterLook> look = ChapterLook::load(ChapterLook::path(), error)) PreviewModels::grenade(w, *shop.gernadeModel, *look);
  else w.log().error("the shop's models: " + error);
  PreviewModels::medicKit(w, *shop.medicKitModel);
  PreviewModels::view(w, stage.gameObject(), models, 200, 18, 30).fill = 0.8f;
  shop.gernadeSpecs = &UI::panel(w, shopPanel, "GrenadeSpecs", {640, 220, 600, 80}, false);
  shop.medicKitSpecs = &UI::panel(w, shopPanel, "MedicKitSpecs", {640, 220, 600, 80}, false, false);
  UI::image(w, shopPanel, "PriceCoin", {570, 160, 36, 36}, "coin");
  shop.itemPriceText = &UI::text(w, shopPanel, "Price", {680, 160, 160, 40}, "", 26);
  shop.itemPriceText->alignment = engine::ui::TextAnchor::MiddleLeft;
  shop.descriptionText = &UI::text(w, shopPanel, "Description", {640, 110, 900, 40}, "", 18);
  auto& gStock = UI::panel(w, shopPanel, "GrenadeStock", {1100, 560, 200, 60});
  UI::image(w, gStock, "Icon", {30, 30, 40, 40}, "grenade");
  shop.totalGernadeText = &UI::text(w, gStock, "Count", {120, 30, 140, 50}, "0", 26);
  // Takes the same place as the grenade stock, so the two counters must swap rather than show
  // together.
  auto& kStock = UI::panel(w, shopPanel, "MedicKitStock", {1100, 560, 200, 60}, true, false);
  UI::image(w, kStock, "Icon", {30, 30, 40, 40}, "medikit");
  shop.totalMedicKitsText = &UI::text(w, kStock, "Count", {120, 30, 140, 50}, "0", 26);
  shop.rightArrow = &UI::button(w, shopPanel, "RightArrow", {960, 400, 80, 80}, ">", UI::call(&shop, &game::GernadeMedicSelection::RightArrow)).gameObject();
  shop.leftArrow = &UI::button(w, shopPanel, "LeftArrow", {320, 400, 80, 80}, "<", UI::call(&shop, &game::GernadeMedicSelection::LeftArrow)).gameObject();
  UI::button(w, shopPanel, "BuyButton", {640, 60, 220, 70}, "Buy", UI::call(&shop, &game::GernadeMedicSelection::BuyItem));
  // Only the menu's shop can start a mission; the overlay gets no such button, and Back is there
  // in both.
  if (withNext) UI::button(w, shopPanel, "NextButton", {1120, 60, 220, 70}, "Play", UI::call(&shop, &game::GernadeMedicSelection::Next));
  UI::button(w, shopPanel, "BackBtn", {120, 620, 160, 60}, "Back", UI::call(&shop, &game::GernadeMedicSelection::Back));
  return shopPanel;
}

MenuSelectionPanels::Built MenuSelectionPanels::build(engine::World& w, engine::GameObject& canvas, const SelectionData& data) {
  Built out;
  // The models of the turntables wear the missions' look (checked at start with the other data).
  std::string error;
  std::optional<ChapterLook> look = ChapterLook::load(ChapterLook::path(), error);
  // A failed load is logged but does not stop the build: the screens work without models, and the
  // builders receive null.
  if (!look) w.log().error("the menu's models: " + error);
  out.modeSelection = &buildModes(w, canvas);
  // Must come before the level selection, which dereferences out.itemSelection on the next line.
  // The look belongs to this function, so a builder may use the pointer only during its call and
  // must not keep it.
  buildWeapons(w, canvas, data, look ? &*look : nullptr, out);
  out.levelSelection = &buildLevels(w, canvas, data, *out.itemSelection);
  buildTeam(w, canvas, data, look ? &*look : nullptr, out);
  buildTalents(w, canvas, data, out);
  return out;
}

}  // namespace scenes
