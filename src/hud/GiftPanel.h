#pragma once
// The gift shown after the first won mission of each cycle: a grenade or a medical kit, drawn
// at random when the panel opens, claimed by watching a rewarded video. Claiming grants one item
// and goes on to the level-complete panel; "No Thanks" goes on without the gift.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Sprite.h"

namespace game {

class GiftPanel : public engine::Component {
 public:
  // --- editor ---
  engine::ui::Sprite mediKitSprite;
  engine::ui::Sprite grenadeSprite;
  engine::Ref<engine::ui::Image> giftImage;

  // --- runtime ---
  int randomNumberForGift = 0;  // 0 medical kit, 1 grenade

  void OnEnable() override;

  // The claim button: a rewarded video at LvlSelectionRewarded; nothing without an ads manager.
  void WatchVideoForGift();
  // Grants the drawn gift, starts the level-complete panel and closes this panel. `id` is unused.
  void GiveGiftReward(int id);
  // The "No Thanks" button: closes this panel and starts the level-complete panel.
  void NoThanks();

  void reflect(engine::FieldVisitor& v) override;
  void operations(engine::OperationList& ops) override;
};

}  // namespace game
