#pragma once
// The ranking's leaderboard of rival players, made up on the device (nothing is fetched): each
// opening of the panel draws one set of points per rival name for the talents, kills and
// headshots tabs; choosing a tab replaces the rows under `contentPanel`.
#include <string>
#include <vector>

#include "frontend/SampleItem.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace game {

class RankingManager : public engine::Component {
 public:
  std::vector<Item> itemList;                 // the rival records
  engine::Ref<engine::GameObject> contentPanel;  // parent of the rows
  engine::Ref<engine::GameObject> ItemObject;    // the row template (carries a SampleItem)
  std::vector<int> talentsPointsList, killsPointsList, headshotsPointsList;  // sorted ascending
  std::vector<std::string> playerNamesList;
  int randomNumber = 0;  // the last point value drawn
  Item item;             // the record of the row being added

  // Drawn per rival name at each opening (inclusive ranges).
  static constexpr int kTalentsMin = 1000, kTalentsMax = 1999;
  static constexpr int kKillsMin = 2002, kKillsMax = 3999;
  static constexpr int kHeadshotsMin = 4002, kHeadshotsMax = 5999;

  void RefreshDisplay(int index);
  void AddItems(int id);

  void OnEnable() override;
  void reflect(engine::FieldVisitor& v) override;
  void operations(engine::OperationList& ops) override;
};

}  // namespace game
