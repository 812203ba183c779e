#pragma once
// The ranking's tab bar: one page per tab; choosing a tab marks it, shows its page alone and
// refreshes the leaderboard for it. A tab's index is its button's position among its siblings.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace game {

class TabButton;
class RankingManager;

class TabGroup : public engine::Component {
 public:
  std::vector<engine::Ref<TabButton>> tabButtons;  // filled as the buttons start
  std::vector<engine::Ref<engine::GameObject>> objectsToSwap;  // one page per tab
  engine::Ref<TabButton> selectedTab;
  engine::Ref<RankingManager> rankingManager;

  void Subscribe(TabButton* button);
  void OnTabEnter(TabButton* button);  // nothing
  void OnTabExit(TabButton* button);   // nothing
  void OnTabSelected(TabButton* button);

  void reflect(engine::FieldVisitor& v) override;
};

}  // namespace game
