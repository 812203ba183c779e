// The gift panel: a random grenade or medical kit claimed by a rewarded video, or declined.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "hud/GiftPanel.h"
#include "hud/MissionServicesRig.h"
#include "mission/GameStat.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "progress/GameConfiguration.h"

namespace {

using Outcome = sdk::SimulatedAdNetwork::RewardedOutcome;

class GiftPanelTest : public ::testing::Test {
 protected:
  GiftPanelTest() {
    ads = game::test_rig::addAdsManager(w);
    engine::World::BuildScope scope(w);
    outcome = &w.CreateGameObject("Outcome").AddComponent<game::GameStat>();
    complete = &w.CreateGameObject("CompletePanel");
    complete->SetActive(false);
    outcome->CompletePanel = complete;
    giftGo = &w.CreateGameObject("GiftPanel");
    // Inactive when the build scope closes, so no gift is drawn during set-up; the draw happens
    // when a test opens the panel.
    giftGo->SetActive(false);
    image = &w.CreateGameObject("GiftImage", &giftGo->transform()).AddComponent<engine::ui::Image>();
    gift = &giftGo->AddComponent<game::GiftPanel>();
    gift->giftImage = image;
    gift->grenadeSprite = {"grenade", "", engine::Color::white()};
    gift->mediKitSprite = {"medikit", "", engine::Color::white()};
    outcome->giftPanel = giftGo;
  }
  // The panel opens with the gift `kind` (0 medical kit, 1 grenade) drawn.
  void openWith(int kind) {
    // The gift is drawn anew on each opening, so the panel is reopened until the wanted one comes
    // up and is then left open. After 100 misses FAIL records a fatal failure, but it returns from
    // this helper alone and the calling test carries on.
    for (int i = 0; i < 100; ++i) {
      giftGo->SetActive(true);
      if (gift->randomNumberForGift == kind) return;
      giftGo->SetActive(false);
    }
    FAIL() << "gift " << kind << " never drawn";
  }
  // The order matters. The step lets the ads manager start, the first tick delivers the news that
  // a video is available, and the result has to be chosen before the video is requested. The
  // second tick then reports that result back to the panel.
  void watch(Outcome result) {
    w.Step();
    ads.network->setRewardedAvailable(true);
    ads.network->tick(0);
    ads.network->setNextRewardedOutcome(result);
    gift->WatchVideoForGift();
    ads.network->tick(0);
  }

  engine::World w;
  game::test_rig::Ads ads;
  game::GameStat* outcome;
  engine::GameObject* complete;
  engine::GameObject* giftGo;
  engine::ui::Image* image;
  game::GiftPanel* gift;
};

TEST_F(GiftPanelTest, OpeningDrawsEitherGiftAndShowsItsPicture) {
  std::set<int> seen;
  for (int i = 0; i < 40; ++i) {
    giftGo->SetActive(true);
    int kind = gift->randomNumberForGift;
    ASSERT_TRUE(kind == 0 || kind == 1) << kind;
    EXPECT_EQ(image->sprite.name, kind == 1 ? "grenade" : "medikit");
    seen.insert(kind);
    giftGo->SetActive(false);
  }
  // Both kinds must turn up within 40 openings. If they were equally likely, missing one would
  // have a chance of 2 / 2^40, about one in 550 billion.
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(GiftPanelTest, WatchedVideoGrantsOneOfTheDrawnGiftThenTheCompletePanel) {
  struct Case {
    int kind;
    const char* granted;
    const char* other;
  } cases[] = {{1, "TotalGernades", "TotalMedicKits"}, {0, "TotalMedicKits", "TotalGernades"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.granted);
    // The cases share one world, so both counts, the flag, the complete panel and the time scale
    // are put back before each. Starting both counts at 3 makes the result easy to read: the drawn
    // gift goes to 4 and the other stays at 3.
    w.prefs().SetInt("TotalGernades", 3);
    w.prefs().SetInt("TotalMedicKits", 3);
    game::GameConfiguration::isGrenadeMediBuy = false;
    complete->SetActive(false);
    engine::Time::SetTimeScale(1);
    openWith(c.kind);
    watch(Outcome::Completed);
    EXPECT_EQ(w.prefs().GetInt(c.granted, 0), 4);
    EXPECT_EQ(w.prefs().GetInt(c.other, 0), 3);
    EXPECT_TRUE(game::GameConfiguration::isGrenadeMediBuy.get());
    EXPECT_FALSE(giftGo->activeSelf());
    // Brackets a delay of about two seconds: still hidden at 1.9 and shown by 1.9 + 0.2 = 2.1.
    w.StepSeconds(1.9);
    EXPECT_FALSE(complete->activeSelf());
    w.StepSeconds(0.2);
    EXPECT_TRUE(complete->activeSelf());
  }
}

TEST_F(GiftPanelTest, UnfinishedVideoGrantsNothingAndLeavesThePanelOpen) {
  for (Outcome result : {Outcome::ClosedEarly, Outcome::FailedToShow}) {
    w.prefs().SetInt("TotalGernades", 3);
    w.prefs().SetInt("TotalMedicKits", 3);
    openWith(1);
    watch(result);
    // Three seconds is longer than the delay after a granted gift, so a complete panel scheduled
    // by mistake would have appeared by now.
    w.StepSeconds(3);
    EXPECT_EQ(w.prefs().GetInt("TotalGernades", 0), 3);
    EXPECT_EQ(w.prefs().GetInt("TotalMedicKits", 0), 3);
    EXPECT_TRUE(giftGo->activeSelf());
    EXPECT_FALSE(complete->activeSelf());
    giftGo->SetActive(false);
  }
}

TEST_F(GiftPanelTest, NoThanksClosesThePanelAndTheCompletePanelFollows) {
  w.prefs().SetInt("TotalGernades", 3);
  openWith(1);
  w.Step();
  gift->NoThanks();
  EXPECT_FALSE(giftGo->activeSelf());
  w.StepSeconds(2.1);
  EXPECT_TRUE(complete->activeSelf());
  EXPECT_EQ(w.prefs().GetInt("TotalGernades", 0), 3);
}

TEST_F(GiftPanelTest, FirstCompletionOfTheCycleOpensTheGiftBeforeTheCompletePanel) {
  w.Step();
  // The counter is static and could hold a value from elsewhere, so it is set to 0, the point in
  // the cycle at which the gift comes first.
  game::GameStat::levelCompleteCounter = 0;
  outcome->CheckConditions();
  EXPECT_TRUE(giftGo->activeSelf());
  w.StepSeconds(3);
  EXPECT_FALSE(complete->activeSelf());  // waits for the player's choice
  gift->NoThanks();
  w.StepSeconds(2.1);
  EXPECT_TRUE(complete->activeSelf());
}

TEST(GiftPanelAlone, ClaimWithoutAdsManagerDoesNothing) {
  engine::World w;
  auto& go = w.CreateGameObject("GiftPanel");
  auto& gift = go.AddComponent<game::GiftPanel>();
  gift.WatchVideoForGift();
  w.StepSeconds(3);
  EXPECT_TRUE(go.activeSelf());
  // Asks whether the keys exist rather than for their values, because a stored 0 would look the
  // same as nothing written.
  EXPECT_FALSE(w.prefs().HasKey("TotalGernades"));
  EXPECT_FALSE(w.prefs().HasKey("TotalMedicKits"));
}

}  // namespace
