// The in-mission menu panels: leaving, resuming, the switches, the look slider and the offers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hud/GamePlayPanel.h"
#include "hud/MissionServicesRig.h"
#include "mission/GameStat.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/UiClick.h"
#include "kit/fpskit/LookControl.h"
#include "store/GenericPopup.h"
#include "roles/RoleDoubles.h"

namespace {

using engine::GameObject;
using engine::ui::Button;
using Strings = std::vector<std::string>;

// The scene builders are empty because the tests look just at which scene becomes active after a
// button press, so the names must match those the panel loads.
void registerScenes(engine::World& w) {
  w.RegisterScene(0, "Splash", [](engine::World&) {});
  w.RegisterScene(1, "MainMenu", [](engine::World&) {});
  w.RegisterScene(2, "Chapter_1", [](engine::World&) {});
  w.RegisterScene(3, "GamePlay", [](engine::World&) {});
}

// A pause panel in `w` with every reference set, beside the mission outcome (whose loading
// panel the chapter scenes show) and the sound manager. `withResumeNext` false gives an end
// panel without those two buttons. The panel wakes when the build scope closes.
struct PanelRig {
  explicit PanelRig(engine::World& world, bool withResumeNext = true) : w(world) {
    sound = &game::test_rig::addSoundManager(w);
    // The scope is a local of the constructor, so it closes on return, after the last reference
    // and listener are in place. Opening it in a narrower block would wake a half-filled panel.
    engine::World::BuildScope scope(w);
    outcome = &w.CreateGameObject("Outcome").AddComponent<game::GameStat>();
    loading = &w.CreateGameObject("LoadingPanel");
    loading->SetActive(false);
    outcome->LoadingPanel = loading;

    panelGo = &w.CreateGameObject("PausePanel");
    panel = &panelGo->AddComponent<game::GamePlayPanel>();
    panel->HomeBtn = button("Home");
    panel->ReplayBtn = button("Replay");
    if (withResumeNext) {
      panel->resumeBtn = button("Resume");
      panel->nextBtn = button("Next");
    }
    panel->ONSprite = {"on", "", engine::Color::white()};
    panel->OFFSprite = {"off", "", engine::Color::white()};
    panel->SoundImg = &under("SoundImg").AddComponent<engine::ui::Image>();
    panel->MusicImg = &under("MusicImg").AddComponent<engine::ui::Image>();
    panel->soundsOnOffText = &under("SoundText").AddComponent<engine::ui::Text>();
    panel->musicOnOffText = &under("MusicText").AddComponent<engine::ui::Text>();
    panel->UnlockAllBtn = &under("UnlockAll");
    panel->UnlockGunsBtn = &under("UnlockGuns");
    slider = &under("Smooth").AddComponent<engine::ui::Slider>();
    panel->SmoothMouseSlider = slider;
    look = &w.CreateGameObject("Player").AddComponent<fpskit::LookControl>();
    panel->TouchPadFar = look;
    // What the scene binds; home, resume and next the panel binds itself.
    panel->ReplayBtn->onClick.AddListener([p = panel] { p->OnReplayBtnCLick(); });
    // The listener drops the float it is given: ChangetouchSmoothValue takes no argument and has
    // to read the slider through the panel's own reference.
    slider->onValueChanged.AddListener([p = panel](float) { p->ChangetouchSmoothValue(); });
  }
  GameObject& under(const char* name) { return w.CreateGameObject(name, &panelGo->transform()); }
  Button* button(const char* name) { return &under(name).AddComponent<Button>(); }
  // The result of Find is dereferenced unchecked, so the name has to be one the constructor passed
  // to under(); after withResumeNext false, that excludes Resume and Next.
  GameObject& child(const char* name) { return panelGo->transform().Find(name)->gameObject(); }

  engine::World& w;
  game::RXSoundManager* sound;
  game::GameStat* outcome;
  GameObject* loading;
  GameObject* panelGo;
  game::GamePlayPanel* panel;
  engine::ui::Slider* slider;
  fpskit::LookControl* look;
};

class GamePlayPanelTest : public ::testing::Test {
 protected:
  GamePlayPanelTest() { registerScenes(w); }
  // Kept apart from the fixture's constructor so that a test can write prefs first; the panel
  // picks them up as it opens. The pointers below stay null until this has run, and child() needs
  // it too.
  game::GamePlayPanel& build(bool withResumeNext = true) {
    rig = std::make_unique<PanelRig>(w, withResumeNext);
    sound = rig->sound;
    outcome = rig->outcome;
    panelGo = rig->panelGo;
    panel = rig->panel;
    slider = rig->slider;
    look = rig->look;
    return *panel;
  }
  GameObject& child(const char* name) { return rig->child(name); }
  Strings effects() { return game::test_rig::effectsPlayed(w); }

  // Declared before the rig, so it is destroyed after it and the reference the rig holds stays
  // valid.
  engine::World w;
  std::unique_ptr<PanelRig> rig;
  game::RXSoundManager* sound = nullptr;
  game::GameStat* outcome = nullptr;
  GameObject* panelGo = nullptr;
  game::GamePlayPanel* panel = nullptr;
  engine::ui::Slider* slider = nullptr;
  fpskit::LookControl* look = nullptr;
};

TEST_F(GamePlayPanelTest, FirstOpeningStoresTheDefaultLookValue) {
  build();
  w.Step();
  // The slider shows a third of the stored value: 0.4 / 3 is about 0.133, while the touch pad and
  // the prefs hold 0.4 itself.
  EXPECT_NEAR(slider->value(), 0.4f / 3.0f, 1e-6f);
  EXPECT_NEAR(look->sensitivity, 0.4f, 1e-6f);
  // The fallback of -1 can't be mistaken for the default, so reading 0.4 shows that the opening
  // wrote the key.
  EXPECT_EQ(w.prefs().GetFloat("touchsmooths", -1), 0.4f);
}

TEST_F(GamePlayPanelTest, SliderStoresThreeTimesItsValueAndFeedsTheTouchPad) {
  w.prefs().SetFloat("touchsmooths", 1.5f);
  build();
  w.Step();
  EXPECT_NEAR(slider->value(), 0.5f, 1e-6f);
  EXPECT_NEAR(look->sensitivity, 1.5f, 1e-6f);

  // Stops the test if the slider refused the input, since the values below would then describe an
  // unmoved slider. Moved to 0.8, it stores 0.8 * 3 = 2.4.
  ASSERT_EQ(engine::ui::SetSlider(slider->gameObject(), 0.8f), engine::ui::InputResult::Applied);
  EXPECT_NEAR(w.prefs().GetFloat("touchsmooths", -1), 2.4f, 1e-6f);
  EXPECT_NEAR(look->sensitivity, 2.4f, 1e-6f);
}

TEST(GamePlayPanelOffers, OwnedUnlocksHideTheirOfferButtons) {
  struct Case {
    int all, weapons;
  } cases[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {10, 0}};
  // Each case has its own world, with the flags stored before the rig is built, because the panel
  // reads them while opening.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.all) + "/" + std::to_string(c.weapons));
    engine::World w;
    w.prefs().SetInt("UNLOCK_ALL", c.all);
    w.prefs().SetInt("UNLOCK_WEAPONS", c.weapons);
    PanelRig rig(w);
    w.Step();
    // Only the stored 1 counts as owned here.
    EXPECT_EQ(rig.child("UnlockAll").activeSelf(), c.all != 1);
    // The two flags act separately: with 1/0 the UnlockAll button goes but UnlockGuns stays, and
    // with 10/0 both stay.
    EXPECT_EQ(rig.child("UnlockGuns").activeSelf(), c.weapons != 1);
  }
}

TEST_F(GamePlayPanelTest, SwitchesShowTheStoredSettingsWhenOpened) {
  w.prefs().SetInt("isSoundON", 0);
  build();
  w.Step();
  EXPECT_EQ(panel->soundsOnOffText->text, "OFF");
  EXPECT_EQ(panel->SoundImg->sprite.name, "off");
  // Nothing was stored under isMusicON here, so a missing key counts as on.
  EXPECT_EQ(panel->musicOnOffText->text, "ON");
  EXPECT_EQ(panel->MusicImg->sprite.name, "on");
}

TEST_F(GamePlayPanelTest, ResumeClosesThePauseAndRestoresTime) {
  build();
  w.Step();
  outcome->PauseFun();
  // Proves that the clock had stopped; otherwise the 1 expected after the click would hold without
  // Resume doing anything.
  EXPECT_EQ(w.time().timeScale, 0.0f);
  ASSERT_EQ(engine::ui::Click(child("Resume")), engine::ui::ClickResult::Clicked);
  EXPECT_EQ(w.time().timeScale, 1.0f);
  EXPECT_FALSE(panelGo->activeSelf());
  EXPECT_EQ(effects().back(), "Btnclick");
}

TEST(GamePlayPanelLeaving, ButtonsRestoreTimeShowLoadingAndLoadTheirScene) {
  // SelectedLevel starts at 3 in each case. Home and Replay leave it, while Next raises it to 4
  // and loads the same GamePlay scene as Replay, so the stored level is what tells those two
  // apart.
  struct Case {
    const char* button;
    const char* scene;
    int selectedLevelAfter;
  } cases[] = {{"Home", "MainMenu", 3}, {"Replay", "GamePlay", 3}, {"Next", "GamePlay", 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    engine::World w;
    registerScenes(w);
    w.prefs().SetInt("SelectedLevel", 3);
    PanelRig rig(w);
    w.Step();
    engine::Time::SetTimeScale(0);  // the panels are up with game time stopped

    ASSERT_EQ(engine::ui::Click(rig.child(c.button)), engine::ui::ClickResult::Clicked);
    EXPECT_EQ(w.time().timeScale, 1.0f);
    EXPECT_TRUE(rig.loading->activeSelf());
    EXPECT_EQ(w.prefs().GetInt("SelectedLevel", 0), c.selectedLevelAfter);
    // The scene change is looked for after a further step. The loading panel and the stored level
    // are checked before it, since the rig's pointers lead to objects of the scene being left.
    w.Step();
    EXPECT_EQ(w.activeSceneName(), c.scene);
  }
}

// In the level-list scene its mission interface shows its own loading panel, not the outcome's.
TEST(GamePlayPanelLeaving, HomeShowsTheLevelListLoadingPanelWhenThatInterfaceIsPresent) {
  engine::World w;
  registerScenes(w);
  PanelRig rig(w);
  auto& ui = testing_roles::claimRole<game::LevelListUi, testing_roles::LevelListUiDouble>(w, "UIController");
  w.Step();
  ASSERT_EQ(engine::ui::Click(rig.child("Home")), engine::ui::ClickResult::Clicked);
  EXPECT_EQ(ui.loadingShown, 1);
  EXPECT_FALSE(rig.loading->activeSelf());
}

TEST_F(GamePlayPanelTest, ClosingThePanelHidesTheTopBarWhenPresent) {
  build();
  auto& bar = testing_roles::claimRole<game::TopBar, testing_roles::TopBarDouble>(w, "TopBar");
  w.Step();
  panelGo->SetActive(false);
  // Closing calls the bar once; reopening must leave the count at 1, which shows that the call
  // belongs to the closing alone.
  EXPECT_EQ(bar.hidden, 1);
  panelGo->SetActive(true);
  EXPECT_EQ(bar.hidden, 1);
}

TEST_F(GamePlayPanelTest, PanelWithoutResumeOrNextBindsOnlyHome) {
  build(false);
  w.Step();
  // The rig adds no listener to Home, so the one counted is the panel's own.
  EXPECT_EQ(panel->HomeBtn->onClick.listenerCount(), 1u);
  EXPECT_EQ(panel->ReplayBtn->onClick.listenerCount(), 1u);  // the scene's own binding
}

TEST_F(GamePlayPanelTest, SoundSwitchTogglesTheStoredSettingAndClicksWhenOn) {
  build();
  w.Step();
  // Called directly because the rig binds no button to this method. With nothing stored the sound
  // counts as on, so the first call stores 0 and the second stores 1.
  panel->OnSoundBtnClick();
  EXPECT_EQ(w.prefs().GetInt("isSoundON", -1), 0);
  EXPECT_EQ(panel->soundsOnOffText->text, "OFF");
  EXPECT_EQ(panel->SoundImg->sprite.name, "off");
  EXPECT_TRUE(effects().empty());  // the click comes after the switch: silent now

  panel->OnSoundBtnClick();
  EXPECT_EQ(w.prefs().GetInt("isSoundON", -1), 1);
  EXPECT_EQ(panel->soundsOnOffText->text, "ON");
  EXPECT_EQ(panel->SoundImg->sprite.name, "on");
  EXPECT_EQ(effects(), Strings{"Btnclick"});
}

TEST_F(GamePlayPanelTest, MusicSwitchOffStopsTheMusic) {
  build();
  w.Step();
  sound->PlayBGMusic("GamePlayBG");
  // Makes the later check meaningful: music that never played would also count as stopped.
  ASSERT_TRUE(sound->_audioSourceMusic->isPlaying());
  panel->OnMusicBtnClick();
  EXPECT_EQ(w.prefs().GetInt("isMusicON", -1), 0);
  EXPECT_FALSE(sound->_audioSourceMusic->isPlaying());
  EXPECT_EQ(panel->musicOnOffText->text, "OFF");
  EXPECT_EQ(panel->MusicImg->sprite.name, "off");
}

// The track depends on the active scene's name: MainMenu has its own, Chapter_3 gets GamePlayBG,
// and GamePlay starts nothing. Each scene is registered at index 1, which is the value m_Scene
// must take.
TEST(GamePlayPanelMusic, MusicSwitchOnStartsTheScenesTrack) {
  struct Case {
    const char* scene;
    const char* track;  // "" : none started
  } cases[] = {{"MainMenu", "Music_MainMenu"}, {"Chapter_3", "GamePlayBG"}, {"GamePlay", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    engine::World w;
    w.RegisterScene(0, "Splash", [](engine::World&) {});
    w.RegisterScene(1, c.scene, [](engine::World&) {});
    w.LoadScene(c.scene);
    // Completes the load before the sound manager and the panel are made, so the scene change
    // can't remove them.
    w.Step();
    auto& s = game::test_rig::addSoundManager(w);
    w.prefs().SetInt("isMusicON", 0);
    auto& pgo = w.CreateGameObject("Panel");
    // Switched off before the component is added, so the panel does not wake with its buttons and
    // slider unset. Just what switching the music on needs is filled in below.
    pgo.SetActive(false);
    auto& p = pgo.AddComponent<game::GamePlayPanel>();
    p.ONSprite = {"on", "", engine::Color::white()};
    p.MusicImg = &w.CreateGameObject("MusicImg").AddComponent<engine::ui::Image>();
    p.musicOnOffText = &w.CreateGameObject("MusicText").AddComponent<engine::ui::Text>();
    p.OnMusicBtnClick();
    EXPECT_EQ(w.prefs().GetInt("isMusicON", -1), 1);
    EXPECT_EQ(p.sceneName, c.scene);
    EXPECT_EQ(p.m_Scene, 1);
    EXPECT_EQ(p.musicOnOffText->text, "ON");
    EXPECT_EQ(p.MusicImg->sprite.name, "on");
    if (*c.track) {
      ASSERT_TRUE(s._audioSourceMusic->isPlaying());
      EXPECT_EQ(s._audioSourceMusic->clip.name, c.track);
      EXPECT_EQ(s._audioSourceMusic->volume, 0.7f);
    } else {
      EXPECT_FALSE(s._audioSourceMusic->isPlaying());
    }
  }
}

TEST_F(GamePlayPanelTest, OfferButtonsOpenTheirOfferMarkedAsFromThePause) {
  auto& popupGo = w.CreateGameObject("Popup");
  auto& popup = popupGo.AddComponent<game::GenericPopup>();
  auto& allPanel = w.CreateGameObject("UnlockAllGame");
  auto& gunsPanel = w.CreateGameObject("UnlockAllWeapons");
  allPanel.SetActive(false);
  gunsPanel.SetActive(false);
  popup.unlockAllGamePopup = &allPanel;
  popup.unlockAllWeaponsPopup = &gunsPanel;
  build();
  w.Step();

  panel->OpenUnlockAllPanel();
  EXPECT_TRUE(allPanel.activeSelf());
  EXPECT_FALSE(gunsPanel.activeSelf());
  EXPECT_TRUE(popup.IsFromPauseOrFail);
  // Cleared so that the second call has to set the mark itself.
  popup.IsFromPauseOrFail = false;
  panel->OpenGunsPanel();
  EXPECT_TRUE(gunsPanel.activeSelf());
  EXPECT_TRUE(popup.IsFromPauseOrFail);
}

TEST_F(GamePlayPanelTest, OfferButtonsWithoutThePopupDoNothing) {
  build();
  w.Step();
  panel->OpenUnlockAllPanel();
  panel->OpenGunsPanel();
  // Reaching this line is the main check: both calls returned with no popup. The null also shows
  // that neither made one.
  EXPECT_EQ(game::GenericPopup::Instance(), nullptr);
}

TEST_F(GamePlayPanelTest, PurchaseSuccessStoresTheUnlockAndEndsTheBanner) {
  struct Case {
    void (game::GamePlayPanel::*action)();
    const char* key;
  } cases[] = {{&game::GamePlayPanel::RemoveAdsPurchased, "RXNoAds_inapp"},
               {&game::GamePlayPanel::UnlockAllWeapons, "UNLOCK_ALL"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    engine::World fresh;
    auto ads = game::test_rig::addAdsManager(fresh);
    auto& p = fresh.CreateGameObject("Panel").AddComponent<game::GamePlayPanel>();
    fresh.Step();
    // The banner is put up first, so that the purchase has one to end.
    ads.manager->showBanner();
    (p.*c.action)();
    EXPECT_EQ(fresh.prefs().GetInt(c.key, 0), 1);
    EXPECT_EQ(ads.network->bannerState(), sdk::SimulatedAdNetwork::BannerState::Destroyed);
  }
  // Without an ads manager the purchase still takes effect.
  engine::World bare;
  // No service is added to this world and none of the panel's references are filled in, so storing
  // the key must depend on neither.
  auto& p = bare.CreateGameObject("Panel").AddComponent<game::GamePlayPanel>();
  p.RemoveAdsPurchased();
  EXPECT_EQ(bare.prefs().GetInt("RXNoAds_inapp", 0), 1);
}

}  // namespace
