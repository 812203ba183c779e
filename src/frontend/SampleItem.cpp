/*
 * Copies a rival's record into the row and pushes its name and pictures to whichever widgets are
 * assigned, while the number shown is drawn at random and item.points is left alone.
 */
#include "frontend/SampleItem.h"

#include "frontend/RankingManager.h"
#include "platform/engine/Random.h"

namespace game {

void SampleItem::SetUp(const Item& currentItem, RankingManager* currentRank) {
  item = currentItem;
  if (nameLabel) nameLabel->text = item.itemName;
  // The integer range leaves out its upper end, so the + 1 lets 2999 be drawn.
  if (pointsLabel) pointsLabel->text = std::to_string(engine::Random::Range(kPointsMin, kPointsMax + 1));
  if (iconImage) iconImage->sprite = item.playerIcon;
  if (iconRank) iconRank->sprite = item.rankIcon;
  rankingManager = currentRank;
}

void SampleItem::reflect(engine::FieldVisitor& v) {
  v.field("nameLabel", nameLabel);
  v.field("pointsLabel", pointsLabel);
  v.field("iconImage", iconImage);
  v.field("iconRank", iconRank);
  v.field("item", item);
  v.field("rankingManager", rankingManager);
}

}  // namespace game
