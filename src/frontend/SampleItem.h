#pragma once
// One leaderboard row of the ranking: a rival's name, made-up points, avatar and rank badge.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/Text.h"

namespace game {

class RankingManager;

// One rival record (scene data).
struct Item {
  std::string itemName;
  engine::ui::Sprite playerIcon;
  engine::ui::Sprite rankIcon;
  int points = 0;  // not shown

  void reflect(engine::FieldVisitor& v) {
    v.field("itemName", itemName);
    v.field("playerIcon", playerIcon);
    v.field("rankIcon", rankIcon);
    v.field("points", points);
  }
};

class SampleItem : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> nameLabel, pointsLabel;
  engine::Ref<engine::ui::Image> iconImage, iconRank;
  Item item;
  engine::Ref<RankingManager> rankingManager;

  static constexpr int kPointsMin = 1001, kPointsMax = 2999;  // shown points, drawn per row

  void SetUp(const Item& currentItem, RankingManager* currentRank);

  void reflect(engine::FieldVisitor& v) override;
};

}  // namespace game
