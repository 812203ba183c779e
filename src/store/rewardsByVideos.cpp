/*
 * Runs the cash panel: a free claim and two options paid for by watching ads. functionVideo sends
 * option 0 straight to resumeFromVideo and the others through an ad first; resumeFromVideo counts
 * the video down in the store, pays when an option is due and redraws. The stored counters are the
 * state that decides, and refreshDisplay runs oneTimeOnly before it reads them for the labels.
 */
#include "store/rewardsByVideos.h"

#include "platform/engine/World.h"
#include "platform/engine/ui/Button.h"
#include "progress/StoredKeys.h"
#include "services/PlaceholderName.h"
#include "services/RXAdsManager.h"
#include "services/RXAnalyticsManager.h"
#include "store/IN_APP_GameCont.h"
#include "store/cashBundlesManager.h"

namespace game {

bool rewardsByVideos::freeClaimUsed() { return keys::claimer1.exists() || keys::FREE_CLAIM_1000.get() == 1; }

// Every opening shows the stored state (first run included), so a claim made elsewhere shows.
void rewardsByVideos::OnEnable() { refreshDisplay(); }

void rewardsByVideos::oneTimeOnly() {
  // The marker key makes this run once; without it each opening would put the count back to 3.
  if (keys::first_time_198452.exists()) return;
  keys::first_time_198452.set(10);
  keys::VideoCounter(ppVids, 1).set(kOption1Videos);
}

void rewardsByVideos::refreshDisplay() {
  oneTimeOnly();
  arrayIntVids = {1, keys::VideoCounter(ppVids, 1).get(), 0};
  engine::ui::Text* claim = !texts_.empty() ? texts_[0].get() : nullptr;
  if (freeClaimUsed()) {
    if (claim) claim->text = "CLAIMED";
    if (!buttons.empty() && buttons[0])
      if (auto* b = buttons[0]->GetComponent<engine::ui::Button>()) b->interactable = false;
  } else if (claim) {
    claim->text = "CLAIM";
  }
  if (texts_.size() > 1 && texts_[1]) texts_[1]->text = "WATCH " + std::to_string(arrayIntVids[1]) + " VIDEOS";
}

void rewardsByVideos::functionVideo(int i) {
  if (i != 0) return watchVideoTime(i);
  if (!freeClaimUsed()) resumeFromVideo(0);
}

void rewardsByVideos::watchVideoTime(int i) {
  if (auto* a = RXAnalyticsManager::Instance()) a->LogEvent("watch_video_for_cash_bundle");
  auto* ads = RXAdsManager::Instance();
  if (!ads) return;
  // The panel may be gone when the ad ends, so the callback tests its reference first.
  engine::Ref<rewardsByVideos> self(this);
  ads->ShowRewardedVideo(PlaceholderName::RewardedLocation1, [self, i](const std::string& state, const std::string&) {
    if (self && state == RXAdsManager::kRewardCompleteState) self->resumeFromVideo(i);
  });
}

void rewardsByVideos::resumeFromVideo(int i) {
  if (i < 0 || i > 2) return;
  const int cash = cashBundlesManager::videoReward(i);
  const keys::IntKey counter = keys::VideoCounter(ppVids, i);
  // Option 1 starts at 3: two videos leave 2 and 1 and pay nothing, the third reaches 0, pays and
  // puts 3 back.
  const int left = counter.get() - 1;
  counter.set(left);
  bool pays = false;
  if (i == 0) {
    keys::claimer1.set(10);
    keys::FREE_CLAIM_1000.set(1);  // the cash-bundles screen's claim is the same one
    pays = true;
  } else if (i == 1 && left <= 0) {
    counter.set(kOption1Videos);
    pays = true;
  } else if (i == 2 && left <= 0) {
    counter.set(kOption2Videos);
    pays = true;
  }
  if (!pays) return refreshDisplay();
  // A negative amount means the manager's list has no entry for this option, so it must not reach
  // addCash.
  if (cash < 0) {
    world().log().warning("rewardsByVideos: no cash reward for option " + std::to_string(i) + "; nothing paid");
    return refreshDisplay();
  }
  cashBundlesManager::addCash(cash);
  if (auto* screen = GetComponent<IN_APP_GameCont>()) screen->giveReward_VIDEOS(i);
  refreshDisplay();
}

void rewardsByVideos::reflect(engine::FieldVisitor& v) {
  v.field("ppVids", ppVids);
  v.field("buttons", buttons);
  v.field("texts_", texts_);
  // The visitor gets a copy, so what it writes there does not reach arrayIntVids.
  std::vector<int> shown(arrayIntVids.begin(), arrayIntVids.end());
  v.field("arrayIntVids", shown);
}

void rewardsByVideos::operations(engine::OperationList& ops) {
  // Anything but an int becomes -1, which resumeFromVideo turns away without counting or paying.
  auto intArg = [](const engine::OperationArg& a) { return std::holds_alternative<int>(a) ? std::get<int>(a) : -1; };
  ops.add("functionVideo", [this, intArg](const engine::OperationArg& a) { functionVideo(intArg(a)); });
}

}  // namespace game
