/*
 * Keeps the list of tabs and, on a selection, updates their marks, the leaderboard and the pages
 * in one pass, with the chosen button's sibling index as the shared key.
 */
#include "frontend/TabGroup.h"

#include "frontend/RankingManager.h"
#include "frontend/TabButton.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace game {

void TabGroup::Subscribe(TabButton* button) {
  if (!button) return;
  // A button already listed, from scene data or an earlier call, is not added twice.
  for (auto& b : tabButtons)
    if (b.get() == button) return;
  tabButtons.push_back(button);
}

void TabGroup::OnTabEnter(TabButton*) {}
void TabGroup::OnTabExit(TabButton*) {}

void TabGroup::OnTabSelected(TabButton* button) {
  if (!button) return;
  for (auto& b : tabButtons) {
    // Tabs without a child have no mark to switch, and GetChild(0) needs one.
    if (!b || b->transform().childCount() == 0) continue;
    b->transform().GetChild(0)->gameObject().SetActive(b.get() == button);
  }
  selectedTab = button;
  const int index = button->transform().GetSiblingIndex();
  world().log().info("Tab Index : " + std::to_string(index));
  if (rankingManager) rankingManager->RefreshDisplay(index);
  // Index 1 shows page 1 and hides the others; an index beyond the list hides them all.
  for (std::size_t j = 0; j < objectsToSwap.size(); ++j)
    if (objectsToSwap[j]) objectsToSwap[j]->SetActive(int(j) == index);
}

void TabGroup::reflect(engine::FieldVisitor& v) {
  v.field("tabButtons", tabButtons);
  v.field("objectsToSwap", objectsToSwap);
  v.field("selectedTab", selectedTab);
  v.field("rankingManager", rankingManager);
}

}  // namespace game
