// The persistent settings panel: one instance for the run, the slider's stored sensitivity and the
// look component's, the switches of the sound manager, the drawing-order rule beside the top bar,
// the extra cameras; and EnableDisableAudio silencing a source while sound is off.
#include "frontend/SettingsPanel.h"

#include <gtest/gtest.h>

#include "frontend/EnableDisableAudio.h"
#include "frontend/MainMenuController.h"
#include "hud/MissionServicesRig.h"
#include "hud/TopBarGameplay.h"
#include "platform/engine/World.h"
#include "platform/engine/audio/AudioSource.h"
#include "kit/fpskit/LookControl.h"
#include "progress/StoredKeys.h"

namespace {

// Drives settings panels through Show(), Hide() and the button handlers, and reads the results
// from widgets, stored keys and neighbouring objects. makePanel() wires a panel under a parent the
// test chooses; its own object stays active and only the child _UIRoot is shown or hidden. The
// fixture's single World is shared by all objects of a test, so a second panel made there meets
// the first. The drawing-order test builds a World for each case instead, because it depends on
// the exact order of children.
class SettingsPanelTest : public ::testing::Test {
 protected:
  // Once a World has a panel, the reference returned for another one must not be used after the
  // next Step, since that panel destroys itself.
  game::SettingsPanel& makePanel(engine::GameObject& parent, const char* name = "SettingsPanel") {
    engine::World::BuildScope scope(w);
    auto& go = w.CreateGameObject(name, &parent.transform());
    auto& sp = go.AddComponent<game::SettingsPanel>();
    sp._UIRoot = &w.CreateGameObject("UIRoot", &go.transform());
    sp._UIRoot->SetActive(false);
    auto text = [&](const char* n) { return &w.CreateGameObject(n, &sp._UIRoot->transform()).AddComponent<engine::ui::Text>(); };
    sp.soundsOnOffText = text("SoundText");
    sp.musicOnOffText = text("MusicText");
    sp.soundImage = &w.CreateGameObject("SoundImg").AddComponent<engine::ui::Image>();
    sp.musicImage = &w.CreateGameObject("MusicImg").AddComponent<engine::ui::Image>();
    // The names are what lets a test tell which of the two sprites an image shows.
    sp.onSprite.name = "on";
    sp.offSprite.name = "off";
    sp.smoothMouse = &w.CreateGameObject("Slider", &sp._UIRoot->transform()).AddComponent<engine::ui::Slider>();
    return sp;
  }
  engine::World w;
};

TEST_F(SettingsPanelTest, SliderShowsTheStoredSensitivityAndAChangeStoresAndApplies) {
  auto& root = w.CreateGameObject("Canvas");
  auto& sp = makePanel(root);
  sp.Show();
  // The slider runs from 0 to 1 for a sensitivity from 0 to 3. Nothing has been stored here, so
  // the default 0.4 appears as about 0.133.
  EXPECT_NEAR(sp.smoothMouse->value(), 0.4f / 3, 1e-6);
  // Created after Show(), so ChangeSensitivity() itself has to find the look component and keep it
  // in smoothMouseLook.
  auto& look = w.CreateGameObject("Player").AddComponent<fpskit::LookControl>();
  // Set without notifying, so the call below is the one that stores and applies. Slider 0.5
  // becomes 0.5 * 3 = 1.5 in the store, and the look component gets three times that, 4.5.
  sp.smoothMouse->SetValueWithoutNotify(0.5f);
  sp.ChangeSensitivity();
  EXPECT_FLOAT_EQ(game::keys::touchsmooths.get(), 1.5f);
  EXPECT_FLOAT_EQ(look.sensitivity, 4.5f);
  EXPECT_EQ(sp.smoothMouseLook.get(), &look);
}

TEST_F(SettingsPanelTest, ASecondPanelDestroysItselfAndTheFirstSurvivesLoads) {
  auto& canvas = w.CreateGameObject("Canvas");
  auto& first = makePanel(canvas);
  auto& other = w.CreateGameObject("OtherCanvas");
  // The result is dropped because this panel is gone after the Step below. Its different parent
  // shows that the one-instance rule covers the whole world, not just one canvas.
  makePanel(other, "SecondPanel");
  w.Step();
  EXPECT_EQ(game::SettingsPanel::Instance(), &first);
  EXPECT_EQ(w.FindIncludingInactive("OtherCanvas/SecondPanel"), nullptr);
  // The next scene builds nothing, so a panel found after the load must have been carried over.
  w.RegisterScene(0, "Next", [](engine::World&) {});
  w.LoadScene("Next");
  w.Step();
  EXPECT_EQ(game::SettingsPanel::Instance(), &first);
}

TEST_F(SettingsPanelTest, SwitchesFollowTheSoundManager) {
  auto& sound = game::test_rig::addSoundManager(w);
  auto& canvas = w.CreateGameObject("Canvas");
  auto& sp = makePanel(canvas);
  w.Step();
  sp.Show();
  EXPECT_EQ(sp.soundsOnOffText->text, "ON");
  sp.OnSoundBtnClick();
  EXPECT_EQ(game::keys::isSoundON.get(), 0);
  EXPECT_EQ(sp.soundsOnOffText->text, "OFF");
  EXPECT_EQ(sp.soundImage->sprite.name, "off");
  sp.OnMusicBtnClick();  // on -> off
  EXPECT_EQ(game::keys::isMusicON.get(), 0);
  EXPECT_EQ(sp.musicOnOffText->text, "OFF");
  sp.OnMusicBtnClick();  // off -> on in a scene that is neither menu nor "GamePlay": no music starts
  EXPECT_EQ(game::keys::isMusicON.get(), 1);
  EXPECT_EQ(sp.musicOnOffText->text, "ON");
  EXPECT_EQ(sp.musicImage->sprite.name, "on");
  EXPECT_FALSE(sound._audioSourceMusic->isPlaying());

  // An object enabled while sound is off loses its source, and keeps it off.
  game::keys::isSoundON.set(0);
  auto& go = w.CreateGameObject("Speaker");
  // Inactive while the components are added, so that the SetActive(true) below is what makes
  // EnableDisableAudio react.
  go.SetActive(false);
  auto& src = go.AddComponent<engine::AudioSource>();
  go.AddComponent<game::EnableDisableAudio>();
  go.SetActive(true);
  EXPECT_FALSE(src.enabled());
  game::keys::isSoundON.set(1);
  // Switching the object off and on with sound back on shows that the component only disables its
  // source and does not enable it again.
  go.SetActive(false);
  go.SetActive(true);
  EXPECT_FALSE(src.enabled());
}

TEST_F(SettingsPanelTest, DrawnJustBelowTheTopBarOnlyBesideIt) {
  struct Case {
    const char* what;
    bool sameParent;
    int barIndex;     // the bar's place among the shared parent's children
    int expected;     // the panel's place after Show (-1: unchanged)
  };
  // Later children are drawn on top. The panel starts last under the canvas and goes to the bar's
  // index minus one, but not below 0: a bar at 2 gives 1, and a bar at 0 gives 0, which pushes the
  // bar up to 1. With different parents the order means nothing, so the panel stays put.
  const Case cases[] = {{"bar first", true, 0, 0}, {"bar third", true, 2, 1}, {"other parents", false, 0, -1}};
  for (const Case& c : cases) {
    engine::World cw;
    engine::GameObject* go = nullptr;
    game::SettingsPanel* sp = nullptr;
    {
      engine::World::BuildScope scope(cw);
      auto& canvas = cw.CreateGameObject("Canvas");
      auto& elsewhere = cw.CreateGameObject("Elsewhere");
      for (int i = 0; i < 3; ++i) cw.CreateGameObject("Filler" + std::to_string(i), &canvas.transform());
      auto& barGo = cw.CreateGameObject("TopBar", c.sameParent ? &canvas.transform() : &elsewhere.transform());
      auto& bar = barGo.AddComponent<game::TopBarGameplay>();
      bar._UIRoot = &cw.CreateGameObject("BarRoot", &barGo.transform());
      barGo.transform().SetSiblingIndex(c.barIndex);
      go = &cw.CreateGameObject("Settings", &canvas.transform());
      sp = &go->AddComponent<game::SettingsPanel>();
      sp->_UIRoot = &cw.CreateGameObject("UIRoot", &go->transform());
    }
    // Read after the build scope has closed, so that only Show() lies between the two readings.
    int before = go->transform().GetSiblingIndex();
    sp->Show();
    EXPECT_EQ(go->transform().GetSiblingIndex(), c.expected < 0 ? before : c.expected) << c.what;
    EXPECT_TRUE(sp->_UIRoot->activeSelf()) << c.what;
  }
}

TEST_F(SettingsPanelTest, ExtraCamerasAreOffWhileOpen) {
  auto& canvas = w.CreateGameObject("Canvas");
  auto& sp = makePanel(canvas);
  auto& cam = w.CreateGameObject("Cam").AddComponent<engine::Camera>();
  // The empty entry checks that Show() and Hide() pass over a camera that is not set.
  sp.otherCams = {&cam, nullptr};
  w.Step();
  sp.Show();
  EXPECT_FALSE(cam.gameObject().activeSelf());
  // The flag belongs to the main menu controller, not the panel: Show() raises it and Hide() must
  // lower it again.
  EXPECT_TRUE(game::MainMenuController::CamsAreoff.get());
  sp.Hide();
  EXPECT_TRUE(cam.gameObject().activeSelf());
  EXPECT_FALSE(game::MainMenuController::CamsAreoff.get());
  EXPECT_FALSE(sp._UIRoot->activeSelf());
}

}  // namespace
