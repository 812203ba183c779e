// The message and offer popup: texts, colours, the 3-s hide in game time, un-pausing in
// "GamePlay", the offers and their grants.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Prefs.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/engine/audio/AudioRecorder.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/ui/Text.h"
#include "progress/GameConfiguration.h"
#include "roles/RoleDoubles.h"
#include "services/CrossPromoClientController.h"
#include "services/RXSoundManager.h"
#include "store/GenericPopup.h"

using game::GenericPopup;

namespace {

// Differs from red, so finding it on the label again after a failure message proves that the popup
// put the label's starting colour back.
const engine::Color kNormal{0.2f, 0.4f, 0.6f, 1};

// Builds a popup with its message panel, three offer panels, a sound manager and the cross-promo
// icons. Each test steps the world once before its first popup call, so the components have
// started by then.
class GenericPopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::World::BuildScope scope(w);
    auto& root = w.CreateGameObject("GenericPopup");
    auto& panel = w.CreateGameObject("Panel", &root.transform());
    label = &w.CreateGameObject("Message", &panel.transform()).AddComponent<engine::ui::Text>();
    label->color = kNormal;
    // The panel starts hidden, so panelShown() turning true can only come from the popup opening
    // it. The offer panels start hidden for the same reason.
    panel.SetActive(false);
    auto offerPanel = [&](const char* name) {
      auto& g = w.CreateGameObject(name, &root.transform());
      g.SetActive(false);
      return &g;
    };
    popup = &root.AddComponent<GenericPopup>();
    // These references are filled in by hand while the build scope is still open, and the first
    // step comes only after SetUp has ended.
    popup->messageText = label;
    popup->genericPopup = &panel;
    popup->unlockAllWeaponsPopup = offerPanel("Weapons");
    popup->unlockAllLevelsPopup = offerPanel("Levels");
    popup->unlockAllGamePopup = offerPanel("Game");

    auto& soundGo = w.CreateGameObject("RXSoundManager");
    // With playOnAwake off neither source starts by itself, so soundPlayed() answers only for what
    // the popup asked for.
    soundGo.AddComponent<engine::AudioSource>().playOnAwake = false;
    soundGo.AddComponent<engine::AudioSource>().playOnAwake = false;
    soundGo.AddComponent<game::RXSoundManager>().audioClips = {{"InappSuccess", 1}};
    icons = &w.CreateGameObject("Icons").AddComponent<game::CrossPromoClientController>();
  }
  bool panelShown() const { return popup->genericPopup->activeSelf(); }
  bool soundPlayed() { return engine::AudioRecorder::of(w).wasPlayed("InappSuccess"); }

  // The world owns the objects the three pointers below refer to, so none of them may be used
  // after it is gone.
  engine::World w;
  GenericPopup* popup = nullptr;
  engine::ui::Text* label = nullptr;
  game::CrossPromoClientController* icons = nullptr;
};

TEST_F(GenericPopupTest, SuccessShowsAwardTextInNormalColourWithSound) {
  w.Step();
  // The icons are shown first; otherwise the last check would also pass if the popup never hid
  // them.
  icons->ShowIcons(game::CrossPromoScreen::MainMenu);
  popup->SetMessageText("Success", " Starter Pack");
  EXPECT_TRUE(panelShown());
  // The text is a fixed first line, a line break and the message as passed: the space before
  // "Starter Pack" comes from the argument, not from the popup.
  EXPECT_EQ(label->text, "You Have Been Awarded With \n Starter Pack");
  EXPECT_EQ(label->color, kNormal);
  EXPECT_TRUE(soundPlayed());
  EXPECT_FALSE(icons->iconsVisible);
}

TEST_F(GenericPopupTest, FailedIsRedSilentAndTheNextSuccessIsNormalAgain) {
  w.Step();
  popup->SetMessageText("Failed", "");
  EXPECT_EQ(label->text, "Failed \n");
  EXPECT_EQ(label->color, engine::Color::red());
  EXPECT_FALSE(soundPlayed());
  // Here the lower-case type still yields "Failed \n" plus the message, so the heading of the
  // other branch is a fixed text and not an echo of the type.
  popup->SetMessageText("success", "x");  // only the exact type counts as success
  EXPECT_EQ(label->text, "Failed \nx");
  popup->SetMessageText("Success", " 1000 Coins");
  EXPECT_EQ(label->color, kNormal);
}

TEST_F(GenericPopupTest, HidesAfterThreeSecondsOfGameTime) {
  w.Step();
  popup->SetMessageText("Failed", "");
  // The two steps bracket the limit: at 2.9 s the panel must still be open, at 3.1 s it must be
  // closed.
  w.StepSeconds(2.9);
  EXPECT_TRUE(panelShown());
  w.StepSeconds(0.2);
  EXPECT_FALSE(panelShown());
  EXPECT_TRUE(w.log().contains("Pop up Disable"));
}

TEST_F(GenericPopupTest, FirstHideClosesAPanelShowingASecondMessage) {
  w.Step();
  popup->SetMessageText("Success", "a");
  // The first message is due to hide at 3 s and the second, shown at 2 s, would be due at 5 s. The
  // check at 3.1 s finds the panel closed, so a new message neither cancels nor extends the hide
  // already running. The text of the second message stays on the label.
  w.StepSeconds(2);
  popup->SetMessageText("Success", "b");
  w.StepSeconds(1.1);
  EXPECT_FALSE(panelShown());
  EXPECT_EQ(label->text, "You Have Been Awarded With \nb");
}

TEST_F(GenericPopupTest, UnpausesOnlyInGamePlay) {
  // Both scenes are empty. The popup made in SetUp can still be used after each load because its
  // object survives scene changes.
  w.RegisterScene(0, "MainMenu", [](engine::World&) {});
  w.RegisterScene(1, "GamePlay", [](engine::World&) {});
  for (const char* scene : {"MainMenu", "GamePlay"}) {
    w.LoadScene(scene);
    w.Step();
    // Time is stopped again on every pass, so the 1 read in "GamePlay" was set by that pass's
    // message, and the 0 in "MainMenu" shows that the popup left the pause alone.
    engine::Time::SetTimeScale(0);
    popup->SetMessageText("Success", "x");
    EXPECT_EQ(engine::Time::timeScale(), std::string(scene) == "GamePlay" ? 1.0f : 0.0f) << scene;
  }
  // The hide counts game time, which does not advance at scale 0; this step closes the panel only
  // because the loop ended in "GamePlay" with the scale back at 1.
  w.StepSeconds(3.1);
  EXPECT_FALSE(panelShown());  // un-paused, so the hide ran
}

TEST_F(GenericPopupTest, OffersOpenOnlyWhenNotOwned) {
  w.Step();
  struct Case { const char* type; const char* key; engine::GameObject* panel; };
  const Case cases[] = {{"Unlock_All_Game", "UNLOCK_ALL", popup->unlockAllGamePopup.get()},
                        {"Unlock_All_Weapons", "UNLOCK_WEAPONS", popup->unlockAllWeaponsPopup.get()},
                        {"Unlock_All_Levels", "UNLOCK_LEVELS", popup->unlockAllLevelsPopup.get()}};
  for (const Case& c : cases) {
    // Each offer is tried as owned first, while its panel is still closed, then as not owned. In
    // the opposite order the panel would already be open and the first check would mean nothing.
    w.prefs().SetInt(c.key, 1);
    popup->OfferPopupActive(c.type);
    EXPECT_FALSE(c.panel->activeSelf()) << c.type;
    w.prefs().SetInt(c.key, 0);
    popup->OfferPopupActive(c.type);
    EXPECT_TRUE(c.panel->activeSelf()) << c.type;
  }
  // An unknown offer type is tried twice: with only the whole-game panel closed, then with all
  // three closed. The whole-game panel is not closed again in between, so the final check would
  // also catch the first call opening it.
  popup->unlockAllGamePopup->SetActive(false);
  popup->OfferPopupActive("Unlock_Everything");
  for (const Case& c : cases)
    if (c.panel != popup->unlockAllGamePopup.get()) c.panel->SetActive(false);
  popup->OfferPopupActive("Unlock_Everything");
  for (const Case& c : cases) EXPECT_FALSE(c.panel->activeSelf());
}

TEST_F(GenericPopupTest, BuyingAnOfferGrantsClosesItAndReturnsToTheCompletePanel) {
  // The double takes the mission outcome's role in this world and counts how often the popup asks
  // for the complete panel.
  auto& outcome = testing_roles::claimRole<game::MissionOutcome, testing_roles::MissionOutcomeDouble>(w, "Outcome");
  // A reference, not a copy, so the later checks read the current count.
  const int& completePanels = outcome.completePanels;
  w.Step();
  popup->OfferPopupActive("Unlock_All_Levels");
  popup->OfferBuyBtnClick("Unlock_All_Levels");
  EXPECT_FALSE(popup->unlockAllLevelsPopup->activeSelf());
  EXPECT_EQ(w.prefs().GetInt("UNLOCK_LEVELS", 0), 1);
  EXPECT_EQ(w.prefs().GetInt("5Complete_Level", 0), 20);
  EXPECT_EQ(label->text, "You Have Been Awarded With \n unlcoked All Levels");
  EXPECT_EQ(completePanels, 1);

  popup->IsFromPauseOrFail = true;  // opened from the pause screen: no complete panel
  popup->OfferBuyBtnClick("Unlock_All_Weapons");
  EXPECT_EQ(w.prefs().GetInt("BAZOOKA", 0), 1);
  EXPECT_EQ(completePanels, 1);
  // The flag holds for one purchase only: the buy clears it, which is why the next buy raises the
  // count from 1 to 2.
  EXPECT_FALSE(popup->IsFromPauseOrFail);

  popup->OfferBuyBtnClick("Nothing");  // no grant, still back to the complete panel
  EXPECT_EQ(completePanels, 2);
}

TEST_F(GenericPopupTest, CashBundlesScreenRunsTheOfferGrantWhenPresent) {
  auto& bundles = testing_roles::claimRole<game::CashBundles, testing_roles::CashBundlesDouble>(w, "CashBundles");
  w.Step();
  popup->OfferBuyBtnClick("Unlock_All_Game");
  // Comparing the whole list also proves that the offer was handed over exactly once.
  EXPECT_EQ(bundles.unlocks, std::vector<std::string>{"Unlock_All_Game"});
  popup->ShowIcon();
  EXPECT_EQ(bundles.icons, 1);
  EXPECT_EQ(w.prefs().GetInt("UNLOCK_ALL", 0), 0);  // the screen's operation grants, not the popup
}

TEST_F(GenericPopupTest, IsTheMessagePopupOfTheGrantsAndOnlyTheFirstCounts) {
  // The copy is added after the fixture's popup, and the step below lets its removal take effect
  // before the world is searched for it.
  auto& copy = w.CreateGameObject("Copy").AddComponent<GenericPopup>();
  (void)copy;
  w.Step();
  EXPECT_EQ(w.Find("Copy"), nullptr);
  EXPECT_EQ(GenericPopup::Instance(), popup);
  // The grenade setter is given no popup, yet its award text lands on this label, so the grant
  // code finds the surviving popup on its own.
  game::GameConfiguration::setGrenade(5);
  EXPECT_EQ(label->text, "You Have Been Awarded With \n Grenade X5");
  EXPECT_TRUE(popup->gameObject().survivesSceneLoad());
}

}  // namespace
