/*
 * Switches one page between two consumables and writes purchases to the stored keys. Start and the
 * arrows pick the item by setting currentItemIndex, which BuyItem reads to choose price and pack.
 * The keys hold the real stock; totalGernade and totalMedic are copies, read again in OnEnable,
 * after a purchase and when Update finds a grant pending, then drawn by showStocks. The page is
 * registered with the grant signal only between OnEnable and OnDisable.
 */
#include "frontend/GernadeMedicSelection.h"

#include "frontend/CashLedger.h"
#include "frontend/MainMenuScreens.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "progress/Economy.h"
#include "progress/GameConfiguration.h"
#include "roles/MessagePopupRole.h"
#include "roles/MissionOutcomeRole.h"
#include "roles/Partner.h"
#include "progress/StoredKeys.h"
#include "roles/TopBarRole.h"

namespace game {

namespace {
// Skips an unset reference, so a scene may leave out a model, a specs panel or an arrow.
void show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
}  // namespace

void GernadeMedicSelection::showStocks() {
  if (totalGernadeText) totalGernadeText->text = std::to_string(totalGernade);
  if (totalMedicKitsText) totalMedicKitsText->text = std::to_string(totalMedic);
}

// Switches the text's parent rather than the text, so everything under that parent appears and
// disappears with the number. A text without a parent is left as it is.
void GernadeMedicSelection::showStockDisplay(const engine::Ref<engine::ui::Text>& t, bool on) {
  if (!t) return;
  if (auto* parent = t->transform().parent()) parent->gameObject().SetActive(on);
}

void GernadeMedicSelection::OnEnable() {
  GameConfiguration::grantSignal->registerConsumer(*this);
  totalGernade = keys::TotalGernades.get();
  totalMedic = keys::TotalMedicKits.get();
  // FirstTime is set to 1 once the gift is stored, so later openings skip this block. The new
  // totals must reach the keys as well as the members, because UpdateGrenadeMediKitUI reads the
  // keys again and would otherwise drop the gift from the display.
  if (keys::FirstTime.get() == 0) {
    // The first opening's gift.
    totalGernade = CashLedger::SaturatingAdd(totalGernade, Economy::current().firstShopVisitGrenades);
    totalMedic = CashLedger::SaturatingAdd(totalMedic, Economy::current().firstShopVisitMedicKits);
    keys::TotalGernades.set(totalGernade);
    keys::TotalMedicKits.set(totalMedic);
    keys::FirstTime.set(1);
  }
  showStocks();
}

void GernadeMedicSelection::OnDisable() { GameConfiguration::grantSignal->unregisterConsumer(*this); }

void GernadeMedicSelection::Start() { Initialization(); }

// Doubles as the left arrow's action, since the grenade is the first of the two items. It draws
// the copies already in the members and does not read the keys.
void GernadeMedicSelection::Initialization() {
  show(gernadeModel, true);
  show(gernadeSpecs, true);
  show(medicKitModel, false);
  show(medicKitSpecs, false);
  if (itemPriceText) itemPriceText->text = std::to_string(gernadePrice);
  if (descriptionText) descriptionText->text = gernadeDescriptionString;
  showStocks();
  showStockDisplay(totalGernadeText, true);
  showStockDisplay(totalMedicKitsText, false);
  show(leftArrow, false);
  show(rightArrow, true);
  currentItemIndex = 0;
}

void GernadeMedicSelection::LeftArrow() { Initialization(); }

// The mirror of Initialization for the medical kit. currentItemIndex has to change together with
// the visible item, or BuyItem would charge for one item and grant the other.
void GernadeMedicSelection::RightArrow() {
  show(medicKitModel, true);
  show(medicKitSpecs, true);
  show(gernadeModel, false);
  show(gernadeSpecs, false);
  if (itemPriceText) itemPriceText->text = std::to_string(medicKitPrice);
  if (descriptionText) descriptionText->text = medicDescriptionString;
  showStocks();
  showStockDisplay(totalMedicKitsText, true);
  showStockDisplay(totalGernadeText, false);
  show(rightArrow, false);
  show(leftArrow, true);
  currentItemIndex = 1;
}

// Polls the grant signal each frame. The grant is acknowledged only after the stocks have been
// read, so it is not marked as handled while old numbers are still shown.
void GernadeMedicSelection::Update() {
  auto& signal = *GameConfiguration::grantSignal;
  if (!signal.shouldReload(*this)) return;
  UpdateGrenadeMediKitUI();
  world().log().info("Yes Its Purchased ");
  signal.reloaded(*this);
}

void GernadeMedicSelection::UpdateGrenadeMediKitUI() {
  totalGernade = keys::TotalGernades.get();
  totalMedic = keys::TotalMedicKits.get();
  showStocks();
}

void GernadeMedicSelection::BuyItem() {
  const int cash = keys::Cash.get();
  const bool grenade = currentItemIndex == 0;
  const int price = grenade ? gernadePrice : medicKitPrice;
  // Cash equal to the price is enough: 300 cash and a price of 300 go through and leave 0. With
  // 299 the top bar's cash button action runs instead and nothing is stored. This check also meets
  // Debit's precondition.
  if (price > cash) {
    if (auto* bar = Partner<TopBar>::get()) bar->CashPlusBtnClick();
    return;
  }
  CashLedger::Debit(price);
  // One read-modify-write of the stock through the grant, which also tells every stock display
  // (the mission's counters among them) to reload, so none writes an older stock back.
  const int pack = grenade ? gernadePack : medicKitPack;
  if (grenade) GameConfiguration::setGrenade(pack);
  else GameConfiguration::setMediKit(pack);
  // Updates the numbers within this call instead of waiting for the next Update.
  UpdateGrenadeMediKitUI();
  if (auto* popup = Partner<MessagePopup>::get())
    popup->SetMessageText("Success", " " + std::to_string(pack) + (grenade ? " Gernade" : " MediKit"));
}

void GernadeMedicSelection::Next() {
  if (auto* menu = Partner<MainMenuScreens>::get()) menu->ShowLoadingScreen();
  if (auto* bar = Partner<TopBar>::get()) bar->HideTopBar();
  gameObject().SetActive(false);
}

// The menu and the mission outcome are each looked up and skipped when absent, so one method
// serves both places the page is used. The time scale goes back to 1 in either case.
void GernadeMedicSelection::Back() {
  if (auto* menu = Partner<MainMenuScreens>::get())
    if (auto* panel = menu->MenuPanel(MainMenuScreens::Panel::ItemSelectionPanel)) panel->SetActive(true);
  gameObject().SetActive(false);
  engine::Time::SetTimeScale(1);
  if (auto* outcome = Partner<MissionOutcome>::get()) outcome->ShowPlayerHud();
}

// The names are strings separate from the members, so renaming a member does not rename its entry
// here.
void GernadeMedicSelection::reflect(engine::FieldVisitor& v) {
  v.field("gernadeModel", gernadeModel);
  v.field("medicKitModel", medicKitModel);
  v.field("gernadeSpecs", gernadeSpecs);
  v.field("medicKitSpecs", medicKitSpecs);
  v.field("rightArrow", rightArrow);
  v.field("leftArrow", leftArrow);
  v.field("gernadePrice", gernadePrice);
  v.field("medicKitPrice", medicKitPrice);
  v.field("gernadePack", gernadePack);
  v.field("medicKitPack", medicKitPack);
  v.field("gernadeDescriptionString", gernadeDescriptionString);
  v.field("medicDescriptionString", medicDescriptionString);
  v.field("itemPriceText", itemPriceText);
  v.field("descriptionText", descriptionText);
  v.required("totalGernadeText", totalGernadeText);
  v.required("totalMedicKitsText", totalMedicKitsText);
  v.field("totalGernade", totalGernade);
  v.field("totalMedic", totalMedic);
  v.field("currentItemIndex", currentItemIndex);
}

void GernadeMedicSelection::operations(engine::OperationList& ops) {
  ops.add("RightArrow", [this](const engine::OperationArg&) { RightArrow(); });
  ops.add("LeftArrow", [this](const engine::OperationArg&) { LeftArrow(); });
  ops.add("BuyItem", [this](const engine::OperationArg&) { BuyItem(); });
  ops.add("Back", [this](const engine::OperationArg&) { Back(); });
  ops.add("Next", [this](const engine::OperationArg&) { Next(); });
  ops.add("Initialization", [this](const engine::OperationArg&) { Initialization(); });
  ops.add("UpdateGrenadeMediKitUI", [this](const engine::OperationArg&) { UpdateGrenadeMediKitUI(); });
}

}  // namespace game
