/*
 * Draws random points for the three tabs when enabled and builds the visible rows on request.
 * RefreshDisplay clears the old rows and AddItems creates one row per entry of talentsPointsList,
 * so that list must be filled before rows can appear. Each row receives its record and a pointer
 * to this manager.
 */
#include "frontend/RankingManager.h"

#include <algorithm>

#include "platform/engine/Random.h"
#include "platform/engine/World.h"

namespace game {

namespace {
// Sorting after each insertion keeps the list ascending, so a position in it is a rank and not the
// order of drawing.
void addSorted(std::vector<int>& list, int value) {
  list.push_back(value);
  std::sort(list.begin(), list.end());
}
}  // namespace

void RankingManager::OnEnable() {
  for (std::size_t i = 0; i < playerNamesList.size(); ++i) {
    // The upper bound of Range is exclusive for integers; adding 1 makes the maximum itself
    // possible.
    randomNumber = engine::Random::Range(kTalentsMin, kTalentsMax + 1);
    addSorted(talentsPointsList, randomNumber);
    randomNumber = engine::Random::Range(kKillsMin, kKillsMax + 1);
    addSorted(killsPointsList, randomNumber);
    randomNumber = engine::Random::Range(kHeadshotsMin, kHeadshotsMax + 1);
    addSorted(headshotsPointsList, randomNumber);
  }
}

void RankingManager::RefreshDisplay(int index) {
  // The rows of the tab chosen before go.
  if (contentPanel) {
    engine::Transform& content = contentPanel->transform();
    // Runs from the last child to the first: immediate destruction shifts the later children down,
    // and a forward loop would skip rows.
    for (int i = content.childCount() - 1; i >= 0; --i) world().DestroyImmediate(&content.GetChild(i)->gameObject());
  }
  AddItems(index);
}

void RankingManager::AddItems(int id) {
  (void)id;  // every tab shows the records in the same order; the tabs differ in their points only
  if (!ItemObject || !contentPanel || itemList.empty()) return;
  for (std::size_t k = 0; k < talentsPointsList.size(); ++k) {
    // Records repeat when there are more points than records: with 3 records, rows 0..4 use
    // records 0, 1, 2, 0, 1. The check for an empty list above also prevents a division by zero
    // here.
    item = itemList[k % itemList.size()];
    engine::GameObject& row = world().Instantiate(*ItemObject, &contentPanel->transform());
    row.SetActive(true);
    if (auto* sample = row.GetComponent<SampleItem>()) sample->SetUp(item, this);
  }
}

void RankingManager::reflect(engine::FieldVisitor& v) {
  v.field("itemList", itemList);
  v.required("contentPanel", contentPanel);
  v.required("ItemObject", ItemObject);
  v.field("talentsPointsList", talentsPointsList);
  v.field("killsPointsList", killsPointsList);
  v.field("headshotsPointsList", headshotsPointsList);
  v.field("playerNamesList", playerNamesList);
  v.field("randomNumber", randomNumber);
}

void RankingManager::operations(engine::OperationList& ops) {
  ops.add("RefreshDisplay", [this](const engine::OperationArg& a) {
    const int* i = std::get_if<int>(&a);
    // An argument that is not an int selects tab 0.
    RefreshDisplay(i ? *i : 0);
  });
}

}  // namespace game
