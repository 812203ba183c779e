/*
 * Offers one random gift and moves on to the level-complete panel. Opening draws the gift and
 * shows its picture; the claim then runs through a rewarded video to GiveGiftReward, while
 * NoThanks skips the grant. Both ways deactivate the panel, and that is also what makes a late
 * video callback harmless.
 */
#include "hud/GiftPanel.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "progress/Economy.h"
#include "progress/GameConfiguration.h"
#include "roles/MissionOutcomeRole.h"
#include "roles/Partner.h"
#include "services/RXAdsManager.h"

namespace game {

void GiftPanel::OnEnable() {
  // Yields 0 or 1; the number is kept because GiveGiftReward must grant the gift that was
  // pictured.
  randomNumberForGift = engine::Random::Range(0, 2);
  if (giftImage) giftImage->sprite = randomNumberForGift == 1 ? grenadeSprite : mediKitSprite;
}

void GiftPanel::WatchVideoForGift() {
  auto* ads = RXAdsManager::Instance();
  if (!ads) return;
  // The ads manager keeps the callback after it has run, and it may outlive this panel.
  engine::Ref<GiftPanel> self(this);
  ads->ShowRewardedVideo(PlaceholderName::LvlSelectionRewarded,
                         [self](const std::string& adState, const std::string&) {
                           // Any other ad state leaves the panel open, so the player can try again
                           // or decline.
                           if (adState != "incentivized_result_complete") return;
                           // A panel already closed (claimed, or left with No Thanks) grants nothing more.
                           if (self && self->gameObject().activeInHierarchy()) self->GiveGiftReward(0);
                         });
}

void GiftPanel::GiveGiftReward(int id) {
  (void)id;
  // The amounts come from the current economy data at the moment of the grant.
  if (randomNumberForGift == 1) GameConfiguration::setGrenade(Economy::current().giftGrenades);
  else if (randomNumberForGift == 0) GameConfiguration::setMediKit(Economy::current().giftMedicKits);
  if (auto* outcome = Partner<MissionOutcome>::get()) outcome->LevelCompletePanelActive();
  // From here on the callback's active test fails, so a repeated completion cannot grant twice.
  gameObject().SetActive(false);
}

void GiftPanel::NoThanks() {
  gameObject().SetActive(false);
  if (auto* outcome = Partner<MissionOutcome>::get()) outcome->LevelCompletePanelActive();
}

void GiftPanel::reflect(engine::FieldVisitor& v) {
  v.field("mediKitSprite", mediKitSprite);
  v.field("grenadeSprite", grenadeSprite);
  v.required("giftImage", giftImage);
  v.field("randomNumberForGift", randomNumberForGift);
}

void GiftPanel::operations(engine::OperationList& ops) {
  ops.add("WatchVideoForGift", [this](const engine::OperationArg&) { WatchVideoForGift(); });
  ops.add("GiveGiftReward", [this](const engine::OperationArg&) { GiveGiftReward(0); });
  ops.add("NoThanks", [this](const engine::OperationArg&) { NoThanks(); });
}

}  // namespace game
