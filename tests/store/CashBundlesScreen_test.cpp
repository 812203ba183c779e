// The cash-bundles overlay: the product dispatch, owned products, its buttons at start, the free
// claim, the video offers, showing and hiding under the top bar, and offers bought through the popup.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "platform/engine/ui/Text.h"
#include "platform/sdk/SimulatedAdNetwork.h"
#include "roles/Partner.h"
#include "services/CrossPromoClientController.h"
#include "roles/TopBarRole.h"
#include "store/StoreWorld.h"

namespace {

using game::test_store::StoreWorld;
using Outcome = sdk::SimulatedAdNetwork::RewardedOutcome;

// Calls the overlay's button handlers in a small store world and checks stored preferences, button
// states, the popup's message and the simulated ad network. Purchases go through InAppBtnClick()
// with a product id. Video offers need watch() first, then the button, then a few frames for the
// network's answer. Ownership lives in the preferences, so writing a key before acting puts a test
// in the owned state.
class CashBundlesScreenTest : public StoreWorld {
 protected:
  void SetUp() override {
    installStore();
    build(true);
  }
  // An absent key also reads as 0, so tests that must tell the two apart look at keys() or
  // HasKey() instead.
  int pref(const char* key) { return w.prefs().GetInt(key, 0); }
  // Makes a video available, gives the frame a chance to take it in, and then fixes how the next
  // one ends. Call it before each press, as an earlier outcome is not meant to carry over.
  void watch(Outcome o) {
    ads.network->setRewardedAvailable(true);
    w.Step();
    ads.network->setNextRewardedOutcome(o);
  }
};

TEST_F(CashBundlesScreenTest, DispatchGrantsByProductIdAndIgnoresOthers) {
  // Only the listed keys are compared, so a product may store more than its row shows. An empty
  // message is checked only for rows without keys.
  struct Case {
    const char* id;
    std::map<std::string, int> keys;  // what it stores
    std::string message;              // the popup's text after it, "" for none
  };
  // Ids are matched exactly, including case: "unlock_all" grants everything while "UNLOCK_ALL"
  // grants nothing. Coin packs run from largest to smallest, so coins_pack1 gives 260000 and
  // coins_pack3 gives 30000.
  const Case cases[] = {
      {"coins_pack1", {{"Cash", 260000}}, " Bags of Coins 260,000"},
      {"coins_pack2", {{"Cash", 120000}}, " Pile of Coins 120,000"},
      {"coins_pack3", {{"Cash", 30000}}, " HandFul of Coins 30,000"},
      {"grenade_pack1", {{"TotalGernades", 50}}, ""},
      {"grenade_pack2", {{"TotalGernades", 30}}, ""},
      {"grenade_pack3", {{"TotalGernades", 10}}, ""},
      {"medikit_pack1", {{"TotalMedicKits", 50}}, ""},
      {"medikit_pack2", {{"TotalMedicKits", 30}}, ""},
      {"medikit_pack3", {{"TotalMedicKits", 10}}, ""},
      {"starter_pack", {{"SNIPER", 1}, {"TotalGernades", 5}, {"TotalMedicKits", 5}}, " Starter Pack"},
      {"all_weapons", {{"UNLOCK_WEAPONS", 1}, {"BAZOOKA", 1}}, " Unlock All Weapons"},
      {"unlock_all", {{"UNLOCK_ALL", 1}, {"UNLOCK_LEVELS", 1}, {"RXNoAds_inapp", 1}, {"5Complete_Level", 20}}, " Unlock All Game"},
      {"remove_ads", {{"RXNoAds_inapp", 1}}, " Remove ads"},
      {"coins_pack4", {}, ""},
      {"", {}, ""},
      {"UNLOCK_ALL", {}, ""},
      {"unlock_all_levels", {}, ""},  // sold elsewhere, not by this table
  };
  for (const auto& c : cases) {
    // Wiping the preferences keeps the cases apart: otherwise coins_pack2 would add to the 260000
    // of coins_pack1, and an unlock already owned would not be granted.
    w.prefs().DeleteAll();
    message->text.clear();
    screen->InAppBtnClick(c.id);
    for (const auto& [key, value] : c.keys) EXPECT_EQ(pref(key.c_str()), value) << c.id << " " << key;
    if (c.keys.empty()) {
      // An unknown id must write nothing at all, not just leave the expected keys alone.
      EXPECT_TRUE(w.prefs().keys().empty()) << c.id;
      EXPECT_EQ(message->text, "") << c.id;
    }
    if (!c.message.empty()) {
      // The rows keep the space that follows the line break, so the text compares as the whole
      // message.
      EXPECT_EQ(message->text, "You Have Been Awarded With \n" + c.message) << c.id;
    }
  }
}

TEST_F(CashBundlesScreenTest, UnlocksDisableTheirButtons) {
  screen->InAppBtnClick("all_weapons");
  EXPECT_FALSE(screen->_UnlockAllWeaponsBtn->interactable);
  // Buying all weapons does not use up the larger bundle, which stays for sale.
  EXPECT_TRUE(screen->_UnlockAllBtn->interactable);
  screen->InAppBtnClick("unlock_all");
  EXPECT_FALSE(screen->_UnlockAllBtn->interactable);
  EXPECT_FALSE(screen->_RemoveAdsBtn->interactable);  // everything includes ads removed
  // The starter pack is a separate product and stays available even after everything is unlocked.
  EXPECT_TRUE(screen->_UnlockStarterBtn->interactable);
}

TEST_F(CashBundlesScreenTest, OwnedUnlocksAreNotGrantedAgain) {
  // Written after the screen started, so its buttons are still enabled and the refusal has to come
  // from the check at the click.
  w.prefs().SetInt("UNLOCK_ALL", 1);
  w.prefs().SetInt("UNLOCK_WEAPONS", 1);
  screen->InAppBtnClick("unlock_all");
  screen->InAppBtnClick("all_weapons");
  // The weapon key shows that the grant itself was skipped, not only its message.
  EXPECT_EQ(pref("BAZOOKA"), 0);
  EXPECT_TRUE(screen->_UnlockAllBtn->interactable);  // left as it was
  EXPECT_EQ(message->text, "");
}

TEST_F(CashBundlesScreenTest, RemoveAdsWithOneOrTen) {
  // A banner has to exist first, or the checks on its destruction would prove nothing.
  ads.manager->showBanner();
  w.Step();
  w.prefs().SetInt("RXNoAds_inapp", 1);
  screen->InAppBtnClick("remove_ads");
  // A stored 1 means already bought: the click changes neither the button nor the message, and the
  // banner stays.
  EXPECT_TRUE(screen->_RemoveAdsBtn->interactable);
  EXPECT_EQ(message->text, "");
  EXPECT_NE(ads.network->bannerState(), sdk::SimulatedAdNetwork::BannerState::Destroyed);
  // 10 comes from the bundles' everything unlock: the grant runs, the banner shown now goes.
  w.prefs().SetInt("RXNoAds_inapp", 10);
  screen->InAppBtnClick("remove_ads");
  // The grant replaces the 10 with 1, so from here on the product counts as bought on this screen.
  EXPECT_EQ(pref("RXNoAds_inapp"), 1);
  EXPECT_FALSE(screen->_RemoveAdsBtn->interactable);
  EXPECT_EQ(ads.network->bannerState(), sdk::SimulatedAdNetwork::BannerState::Destroyed);
}

TEST_F(CashBundlesScreenTest, OwnedProductsStartDisabledOnlyAtOne) {
  // Stored before the new screen is built, because it reads ownership when it starts.
  for (const char* key : {"UNLOCK_WEAPONS", "STARTER_PACK", "FREE_CLAIM_1000", "UNLOCK_ALL"}) w.prefs().SetInt(key, 1);
  // 10 is deliberately not 1: the remove-ads button must stay usable.
  w.prefs().SetInt("RXNoAds_inapp", 10);
  game::CashBundlesScreen* later = nullptr;
  {
    engine::World::BuildScope scope(w);
    // The first screen goes before the second is made, so the two do not exist side by side.
    w.DestroyImmediate(&screen->gameObject());
    auto& go = w.CreateGameObject("Again");
    later = &go.AddComponent<game::CashBundlesScreen>();
    later->_UIRoot = &w.CreateGameObject("Root", &go.transform());
    // Goes over the addresses of the pointer fields, so that each assignment below gives one field
    // a button of its own.
    for (auto* b : {&later->_UnlockAllWeaponsBtn, &later->_UnlockStarterBtn, &later->_RemoveAdsBtn, &later->_ClaimFreeBtn,
                    &later->_3VideosBtn, &later->_UnlockAllBtn})
      *b = &w.CreateGameObject("B", &go.transform()).AddComponent<engine::ui::Button>();
  }
  // The buttons are set by the screen's start, which runs in this frame.
  w.Step();
  EXPECT_FALSE(later->_UnlockAllWeaponsBtn->interactable);
  EXPECT_FALSE(later->_UnlockStarterBtn->interactable);
  EXPECT_FALSE(later->_ClaimFreeBtn->interactable);
  EXPECT_FALSE(later->_UnlockAllBtn->interactable);
  EXPECT_TRUE(later->_RemoveAdsBtn->interactable);
  EXPECT_TRUE(later->_3VideosBtn->interactable);
}

TEST_F(CashBundlesScreenTest, FreeClaimPaysOncePerInstall) {
  // Starting from 250 shows that the claim adds to the balance. Two clicks must give 250 + 1000 =
  // 1250, not 2250.
  w.prefs().SetInt("Cash", 250);
  screen->ClaimFreeBtnClick();
  screen->ClaimFreeBtnClick();
  EXPECT_EQ(cash(), 1250);
  EXPECT_EQ(pref("FREE_CLAIM_1000"), 1);
  EXPECT_FALSE(screen->_ClaimFreeBtn->interactable);
  // The in-game store screen's claim is the same one.
  EXPECT_TRUE(w.prefs().HasKey("claimer1"));
}

TEST_F(CashBundlesScreenTest, FreeClaimUsedOnTheOtherScreenPaysNothing) {
  // The other screen's claim is marked under its own key, and this screen has to respect that key
  // as well.
  w.prefs().SetInt("claimer1", 10);
  screen->ClaimFreeBtnClick();
  EXPECT_EQ(cash(), 0);
}

TEST_F(CashBundlesScreenTest, ThreeVideosPayOnTheThirdCompletedOne) {
  // The label counts every whole video, so a video that does not pay yet still shows its answer.
  auto& label = w.CreateGameObject("ThreeVideosLabel").AddComponent<engine::ui::Text>();
  screen->_3VideosText = &label;
  // The label after each video in turn. The count goes 1, 1, 2, 2, since a video closed early or
  // not shown neither adds to it nor resets it.
  const std::pair<Outcome, const char*> outcomes[] = {{Outcome::Completed, "VIDEOS 1/3: 3000"},
                                                      {Outcome::ClosedEarly, "VIDEOS 1/3: 3000"},
                                                      {Outcome::Completed, "VIDEOS 2/3: 3000"},
                                                      {Outcome::FailedToShow, "VIDEOS 2/3: 3000"}};
  for (auto [o, shown] : outcomes) {
    watch(o);
    screen->ThreeVideosBtnClick();
    w.StepFrames(3);
    EXPECT_EQ(label.text, shown);
  }
  EXPECT_EQ(screen->videosCount, 2);
  // Two whole videos pay nothing yet; there is no partial payment.
  EXPECT_EQ(cash(), 0);
  watch(Outcome::Completed);
  screen->ThreeVideosBtnClick();
  w.StepFrames(3);
  // The third whole video pays 3000 once and puts the count back to 0, so a new round of three
  // begins.
  EXPECT_EQ(screen->videosCount, 0);
  EXPECT_EQ(label.text, "3 VIDEOS: 3000");
  EXPECT_EQ(cash(), 3000);
  EXPECT_EQ(message->text, "You Have Been Awarded With \n 3000 Coins");
  // The last video shown used this offer's own placement name.
  EXPECT_EQ(ads.network->rewardedShown().back(), "RewardedLocation2");
}

TEST_F(CashBundlesScreenTest, WatchVideoPaysOnlyAWholeVideo) {
  watch(Outcome::ClosedEarly);
  screen->WatchVideoCoinsBtnClick();
  w.StepFrames(3);
  // A video closed early pays nothing, and the next whole one pays the 1000 in full.
  EXPECT_EQ(cash(), 0);
  watch(Outcome::Completed);
  screen->WatchVideoCoinsBtnClick();
  w.StepFrames(3);
  EXPECT_EQ(cash(), 1000);
  EXPECT_EQ(message->text, "You Have Been Awarded With \n 1000 Coins");
}

// The top bar as the overlay sees it.
class FakeTopBar : public engine::Component, public game::TopBar {
 public:
  // Starts as true, so a false seen later can only come from a call by the screen.
  bool watchShown = true;
  // Hands out its own object, whose place among its siblings the screen uses to position the
  // overlay.
  engine::GameObject& topBarObject() override { return gameObject(); }
  void WatchVideoBtnStatus(bool shown) override { watchShown = shown; }
  void ShowTopBar() override {}
  void HideTopBar() override {}
  void RefreshCashText() override {}
  void MoreGameBtnStatus(bool) override {}
  void SettingBtnStatus(bool) override {}
  void CashPlusBtnClick() override {}
};

TEST_F(CashBundlesScreenTest, ShownJustBelowTheTopBarAndHidden) {
  FakeTopBar* bar = nullptr;
  game::CrossPromoClientController* icons = nullptr;
  {
    engine::World::BuildScope scope(w);
    auto& canvas = w.CreateGameObject("Persistent");
    auto& barGo = w.CreateGameObject("TopBar", &canvas.transform());
    w.CreateGameObject("Other", &canvas.transform());
    // The root starts as the third child, behind TopBar at 0 and Other at 1, so it must really be
    // moved to pass the position check.
    screen->_UIRoot->transform().SetParent(&canvas.transform());  // last
    bar = &barGo.AddComponent<FakeTopBar>();
    game::Partner<game::TopBar>::claim(bar, bar);
    icons = &w.CreateGameObject("Icons").AddComponent<game::CrossPromoClientController>();
  }
  w.Step();
  screen->ShowCashBundleScreen();
  EXPECT_TRUE(screen->_UIRoot->activeSelf());
  // The overlay must sit directly before the bar in the canvas. Later siblings draw on top, so the
  // bar stays visible above it and nothing lies between them.
  EXPECT_EQ(screen->_UIRoot->transform().GetSiblingIndex() + 1, bar->transform().GetSiblingIndex());
  EXPECT_FALSE(bar->watchShown);
  EXPECT_EQ(icons->requests.back(), "HideIcons");

  screen->HideCashBundleScreen();  // outside the main menu: the video button stays hidden
  EXPECT_FALSE(screen->_UIRoot->activeSelf());
  EXPECT_FALSE(bar->watchShown);
  EXPECT_EQ(icons->requests.back(), "HideIcons");
  // Hiding brings back the video button and the icons only while this preference says the main
  // menu is open.
  w.prefs().SetInt("IsMainMenu", 1);
  screen->ShowCashBundleScreen();
  screen->HideCashBundleScreen();
  EXPECT_TRUE(bar->watchShown);
  EXPECT_EQ(icons->requests.back(), "ShowIcons MainMenu");
}

TEST_F(CashBundlesScreenTest, OffersBoughtThroughThePopupGoThroughTheScreen) {
  popup->OfferPopupActive("Unlock_All_Game");
  EXPECT_TRUE(popup->unlockAllGamePopup->activeSelf());
  // The popup uses its own offer names. It closes the offer and passes the purchase to the screen,
  // which is why the screen's buttons change below.
  popup->OfferBuyBtnClick("Unlock_All_Game");
  EXPECT_FALSE(popup->unlockAllGamePopup->activeSelf());
  EXPECT_EQ(pref("UNLOCK_ALL"), 1);
  EXPECT_FALSE(screen->_UnlockAllBtn->interactable);
  // The full unlock includes the weapons, so their separate button is disabled too.
  EXPECT_FALSE(screen->_UnlockAllWeaponsBtn->interactable);
  popup->OfferBuyBtnClick("Unlock_All_Levels");
  EXPECT_EQ(pref("UNLOCK_LEVELS"), 1);
}

}  // namespace
