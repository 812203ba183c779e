// The objectives panel: game time stops until OK, which starts the clock, the talents bar, the
// banner and the voice cues.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hud/MissionServicesRig.h"
#include "mission/GameStat.h"
#include "mission/MyNPCWaveManager.h"
#include "mission/OnObjectives.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/UiClick.h"
#include "services/CrossPromoClientController.h"
#include "roles/RoleDoubles.h"

namespace {

using engine::GameObject;
using Strings = std::vector<std::string>;

// Each test gets a fresh fixture, so stored preferences and recorded calls do not carry over
// inside the world. The raw pointers name objects created in the world w and are good only as long
// as it lives.
class OnObjectivesTest : public ::testing::Test {
 protected:
  // Builds the scene without taking a step, so the tests count their seconds from creation: the
  // panel's half second is still ahead when a test body begins.
  OnObjectivesTest() {
    game::test_rig::addSoundManager(w);
    ads = game::test_rig::addAdsManager(w);
    promo = &w.CreateGameObject("CrossPromo").AddComponent<game::CrossPromoClientController>();
    w.prefs().SetInt("CombatValue", 10);

    // The director stays asleep: the test only watches its clock switch.
    auto& directorGo = w.CreateGameObject("Director");
    directorGo.SetActive(false);
    director = &directorGo.AddComponent<game::MyNPCWaveManager>();
    // Registered by hand, because the component sits on an inactive object and its own start-up
    // cannot be counted on to do it. OK must find this director to switch its clock on.
    game::MyNPCWaveManager::instance = director;

    auto& outcomeGo = w.CreateGameObject("Outcome");
    talentsBar = &w.CreateGameObject("TalentsBar");
    // Switched off here so that finding the bar active later can only be the work of OK.
    talentsBar->SetActive(false);
    auto& outcome = outcomeGo.AddComponent<game::GameStat>();
    outcome.talentsBar = talentsBar;

    panel = &w.CreateGameObject("ObjectivePanel");
    panel->SetActive(false);
    // OK is a child of the panel, so it can be clicked only while the panel is open, although its
    // own object is never switched off here.
    ok = &w.CreateGameObject("OK", &panel->transform());
    auto& okButton = ok->AddComponent<engine::ui::Button>();
    objectives = &w.CreateGameObject("Objectives").AddComponent<game::OnObjectives>();
    objectives->ObjectivePanel = panel;
    // Clicks take the same route as a direct call to OkButtonWork, so tests use either. The lambda
    // reads the objectives pointer when it runs, not when it is added.
    okButton.onClick.AddListener([this] { objectives->OkButtonWork(); });
  }

  engine::World w;
  game::test_rig::Ads ads;
  game::CrossPromoClientController* promo;
  game::MyNPCWaveManager* director;
  GameObject* talentsBar;
  GameObject* panel;
  GameObject* ok;
  game::OnObjectives* objectives;
};

// Brackets the delay from both sides: nothing at 0.4 s, panel open and time stopped at 0.55 s.
TEST_F(OnObjectivesTest, PanelStopsTimeHalfASecondAfterStart) {
  w.StepSeconds(0.4);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(w.time().timeScale, 1.0f);
  EXPECT_EQ(engine::ui::Click(*ok), engine::ui::ClickResult::NotActive);

  w.StepSeconds(0.15);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(w.time().timeScale, 0.0f);
  // Stepped in real time, since game time stands still at scale 0. Thirty seconds would expose a
  // panel that closes by itself or a clock that starts without OK.
  w.StepRealtime(30);  // nothing moves on until OK
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FALSE(director->useTime);
}

TEST_F(OnObjectivesTest, OkStartsTheMission) {
  w.StepSeconds(0.6);
  ASSERT_TRUE(panel->activeSelf());
  ads.manager->hideBanner();  // as the panels that came before left it
  // Drops what start-up and the opening panel asked for, so the exact comparison below covers only
  // the requests OK makes.
  promo->requests.clear();
  ASSERT_FALSE(talentsBar->activeSelf());

  ASSERT_EQ(engine::ui::Click(*ok), engine::ui::ClickResult::Clicked);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(w.time().timeScale, 1.0f);
  EXPECT_TRUE(director->useTime);
  EXPECT_TRUE(talentsBar->activeSelf());
  EXPECT_EQ(ads.network->bannerState(), sdk::SimulatedAdNetwork::BannerState::Shown);
  EXPECT_EQ(promo->requests, Strings{"HideIcons"});
  EXPECT_EQ(game::test_rig::effectsPlayed(w), Strings{"Btnclick"});
}

// Counted from OK, the checks fall at 0.45, 0.55, 2.45 and 2.6 s. The first cue must therefore
// come between 0.45 and 0.55 s, and the second between 2.45 and 2.6 s, about two seconds after the
// first.
TEST_F(OnObjectivesTest, VoiceCuesFollowOnGameTime) {
  w.StepSeconds(0.6);
  objectives->OkButtonWork();
  w.StepSeconds(0.45);
  EXPECT_EQ(game::test_rig::effectsPlayed(w), Strings{"Btnclick"});
  w.StepSeconds(0.1);
  EXPECT_EQ(game::test_rig::effectsPlayed(w), (Strings{"Btnclick", "iSR-Good_Luck"}));
  w.StepSeconds(1.9);
  EXPECT_EQ(game::test_rig::effectsPlayed(w).size(), 2u);
  w.StepSeconds(0.15);
  EXPECT_EQ(game::test_rig::effectsPlayed(w), (Strings{"Btnclick", "iSR-Good_Luck", "iSR-Go_Go_Go"}));
}

TEST_F(OnObjectivesTest, OkHidesTheTopBarWhenPresent) {
  auto& bar = testing_roles::claimRole<game::TopBar, testing_roles::TopBarDouble>(w, "TopBar");
  w.StepSeconds(0.6);
  // Still 0 with the panel open: the bar is hidden by OK, not by the panel's appearance.
  EXPECT_EQ(bar.hidden, 0);
  objectives->OkButtonWork();
  EXPECT_EQ(bar.hidden, 1);
}

// Runs without the fixture, so there is no sound manager, ads manager, cross promotion or outcome
// component. The panel is active from the start here, and the three seconds after OK run past both
// voice cues with nothing to play them.
TEST(OnObjectivesAlone, OkWithoutOptionalServicesStillStartsTheClock) {
  engine::World w;
  auto& directorGo = w.CreateGameObject("Director");
  directorGo.SetActive(false);
  auto& director = directorGo.AddComponent<game::MyNPCWaveManager>();
  game::MyNPCWaveManager::instance = &director;
  auto& panel = w.CreateGameObject("ObjectivePanel");
  auto& objectives = w.CreateGameObject("Objectives").AddComponent<game::OnObjectives>();
  objectives.ObjectivePanel = &panel;
  w.StepSeconds(0.6);
  ASSERT_EQ(w.time().timeScale, 0.0f);
  objectives.OkButtonWork();
  w.StepSeconds(3);
  EXPECT_TRUE(director.useTime);
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_EQ(w.time().timeScale, 1.0f);
}

}  // namespace
