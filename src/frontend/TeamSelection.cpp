/*
 * Shows one squad member at a time and lets the player buy or equip it. Two indices steer the
 * screen: counter is the member on view, selectedMember the equipped one as last read from the
 * store. Opening the screen grants member 0, finds the equipped member and hands it to
 * SelectTeamMember, which draws it with InitItem's help. Buying and equipping write the store
 * first and then refresh the buttons or marks, while FixedUpdate keeps moving the stat bars toward
 * the member on view.
 */
#include "frontend/TeamSelection.h"

#include <variant>

#include "frontend/CashLedger.h"
#include "platform/engine/World.h"
#include "progress/StoredIndex.h"
#include "progress/StoredKeys.h"
#include "services/CrossPromoClientController.h"
#include "services/RXAnalyticsManager.h"

namespace game {

void TeamSelection::ItemsList::reflect(engine::FieldVisitor& v) {
  v.field("memberName", memberName);
  v.field("teamMembers", teamMembers);
  v.field("memberPrice", memberPrice);
  v.field("healthValue", healthValue);
  v.field("damageValue", damageValue);
  v.field("fireRateValue", fireRateValue);
  v.field("accuracyValue", accuracyValue);
  v.field("equippedImage", equippedImage);
}

namespace {
void show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
void show(const engine::Ref<engine::ui::Button>& b, bool on) {
  if (b) b->gameObject().SetActive(on);
}
// An unassigned object counts as not shown.
bool shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
}  // namespace

// Ownership is stored under the member's name, not its index: reordering the list keeps purchases,
// renaming a member loses them. An index outside the list is simply not owned, so callers can use
// this as their range check too.
bool TeamSelection::owned(int i) const {
  return i >= 0 && i < int(itemsList.size()) &&
         keys::TeamMemberOwned(itemsList[std::size_t(i)].memberName).get() == 1;
}

// With three members a stored 7 is clamped to 2, and if member 2 is not owned the result is 0. The
// store is not corrected. An empty list also gives 0, so callers must still check the index
// against the list.
int TeamSelection::storedMember() {
  if (itemsList.empty()) return 0;
  int m = readClampedIndex(keys::TeamMember, 0, int(itemsList.size()) - 1, "TeamSelection");
  if (!owned(m)) {
    world().log().warning("TeamSelection: TeamMember " + std::to_string(m) + " is not owned; using 0");
    m = 0;
  }
  return m;
}

void TeamSelection::hideModelsAndHighlights() {
  for (auto& m : itemsList) show(m.teamMembers, false);
  for (auto& h : selectedIndicator) show(h, false);
}

void TeamSelection::setEquippedMark(int index) {
  for (int i = 0; i < int(itemsList.size()); ++i) show(itemsList[std::size_t(i)].equippedImage, i == index);
}

// Draws the member in counter and hides the other models. Select is offered for an owned member,
// purchase and price for one not owned; whether it is already equipped is not considered here.
void TeamSelection::InitItem() {
  for (int i = 0; i < int(itemsList.size()); ++i) {
    auto& m = itemsList[std::size_t(i)];
    world().log().info("Counter Value " + std::to_string(counter));
    if (i == counter) {
      world().log().info("this is Initial Method");
      show(m.teamMembers, true);
      if (memberName) memberName->text = m.memberName;
      if (memberPrice) memberPrice->text = std::to_string(m.memberPrice);
      const bool own = owned(i);
      show(selectBtn, own);
      show(purchaseBtn, !own);
      show(PriceBar, !own);
    } else {
      show(m.teamMembers, false);
    }
  }
}

void TeamSelection::OnEnable() {
  if (auto* promo = CrossPromoClientController::Instance()) promo->HideIcons();
  hideModelsAndHighlights();
  counter = 0;
  // Must come before InitItem and storedMember, which both ask whether a member is owned; member 0
  // is their fallback.
  if (!itemsList.empty()) keys::TeamMemberOwned(itemsList[0].memberName).set(1);
  InitItem();
  // OnEnable runs on each opening; without the flag listeners would pile up and one press would
  // run its handler several times.
  if (!wired_) {
    wired_ = true;
    if (selectBtn) selectBtn->onClick.AddListener([this] { OnSelectBtnClick(); });
    if (purchaseBtn) purchaseBtn->onClick.AddListener([this] { OnPurchaseBtnClick(); });
  }
  selectedMember = storedMember();
  if (selectedMember < int(itemsList.size())) show(itemsList[std::size_t(selectedMember)].teamMembers, true);
  if (selectedMember < int(selectedIndicator.size())) show(selectedIndicator[std::size_t(selectedMember)], true);
  show(selectBtn, false);
  if (memberName && selectedMember < int(itemsList.size())) memberName->text = itemsList[std::size_t(selectedMember)].memberName;
  // The mark has to be set before SelectTeamMember, which reads the equipped image's active state
  // to decide on the select button.
  setEquippedMark(selectedMember);
  for (auto& m : itemsList) show(m.teamMembers, false);
  SelectTeamMember(selectedMember);
}

void TeamSelection::OnDisable() {
  if (auto* promo = CrossPromoClientController::Instance()) promo->ShowIcons(CrossPromoScreen::MainMenu);
  for (auto& m : itemsList) show(m.teamMembers, false);
}

// Puts a member on view without equipping it; the store is not touched.
void TeamSelection::SelectTeamMember(int index) {
  if (index < 0 || index >= int(itemsList.size())) return;
  counter = index;
  hideModelsAndHighlights();
  auto& m = itemsList[std::size_t(index)];
  show(m.teamMembers, true);
  if (index < int(selectedIndicator.size())) show(selectedIndicator[std::size_t(index)], true);
  if (memberName) memberName->text = m.memberName;
  if (!shown(m.equippedImage)) show(selectBtn, true);
  InitItem();
  // Must follow InitItem, which offers select for any owned member. The equipped one thus ends
  // with neither select nor purchase on show.
  if (shown(m.equippedImage)) show(selectBtn, false);
  for (std::size_t i = 0; i < memberButtons.size(); ++i)
    if (memberButtons[i]) memberButtons[i]->interactable = int(i) != counter;
}

// The ownership test also rejects a counter outside the list, so the indexing below it is in
// range.
void TeamSelection::OnSelectBtnClick() {
  if (!owned(counter)) return;
  world().log().info("Item Selected : " + itemsList[std::size_t(counter)].memberName);
  keys::TeamMember.set(counter);
  selectedMember = storedMember();
  // No index equals -1, so this clears each mark before the new one is set.
  setEquippedMark(-1);
  show(selectBtn, false);
  show(itemsList[std::size_t(counter)].equippedImage, true);
}

// Buying does not equip: InitItem then swaps purchase for select, and the player still has to
// press that. Cash equal to the price is enough.
void TeamSelection::OnPurchaseBtnClick() {
  if (counter < 0 || counter >= int(itemsList.size())) return;
  if (owned(counter)) return;  // bought already: nothing to pay for
  auto& m = itemsList[std::size_t(counter)];
  if (keys::Cash.get() < m.memberPrice) return;
  CashLedger::Debit(m.memberPrice);
  keys::TeamMemberOwned(m.memberName).set(1);
  if (auto* analytics = RXAnalyticsManager::Instance())
    analytics->LogEvent("Friend_" + std::to_string(counter) + "_purchased");
  InitItem();
}

// Each step closes 5% of the remaining gap: from 0 toward 1 a bar goes to 0.05, then 0.0975. After
// a change of member the bars move on from where they stand.
void TeamSelection::FixedUpdate() {
  if (counter < 0 || counter >= int(itemsList.size())) return;
  const auto& m = itemsList[std::size_t(counter)];
  auto glide = [](const engine::Ref<engine::ui::Image>& bar, float value) {
    if (bar) bar->SetFillAmount(bar->fillAmount() + (value - bar->fillAmount()) * kBarGlide);
  };
  glide(healthFiller, m.healthValue);
  glide(damageFiller, m.damageValue);
  glide(fireRateFiller, m.fireRateValue);
  glide(accuracyFiller, m.accuracyValue);
}

// The name label and the two action buttons are marked required; the other fields are optional to
// the visitor.
void TeamSelection::reflect(engine::FieldVisitor& v) {
  v.field("itemsList", itemsList);
  v.required("memberName", memberName);
  v.field("memberPrice", memberPrice);
  v.field("healthFiller", healthFiller);
  v.field("damageFiller", damageFiller);
  v.field("fireRateFiller", fireRateFiller);
  v.field("accuracyFiller", accuracyFiller);
  v.field("selectedIndicator", selectedIndicator);
  v.required("selectBtn", selectBtn);
  v.required("purchaseBtn", purchaseBtn);
  v.field("PriceBar", PriceBar);
  v.field("memberButtons", memberButtons);
  v.field("selectedMember", selectedMember);
  v.field("counter", counter);
}

void TeamSelection::operations(engine::OperationList& ops) {
  ops.add("SelectTeamMember", [this](const engine::OperationArg& a) {
    // An argument that is not an int becomes -1, which SelectTeamMember ignores; std::get alone
    // would throw.
    SelectTeamMember(std::holds_alternative<int>(a) ? std::get<int>(a) : -1);
  });
  ops.add("OnSelectBtnClick", [this](const engine::OperationArg&) { OnSelectBtnClick(); });
  ops.add("OnPurchaseBtnClick", [this](const engine::OperationArg&) { OnPurchaseBtnClick(); });
  ops.add("InitItem", [this](const engine::OperationArg&) { InitItem(); });
}

}  // namespace game
