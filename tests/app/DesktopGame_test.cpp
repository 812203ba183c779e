// The whole game in a window on a virtual display (Xvfb, Mesa's software renderer): the splash,
// the menu and a mission drawn, checked by pixels where it matters; the player moved and firing
// through injected SDL events until the mission's counters see the kill; the shot heard through
// SDL's file-writing audio driver, and nothing heard with the sound switched off.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <fstream>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "platform/backend/DesktopBackend.h"
#include "platform/backend/XvfbDisplay.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/engine/audio/AudioRecorder.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiClick.h"
#include "kit/fpskit/EnemyRegistry.h"
#include "kit/fpskit/KitPhysics.h"
#include "kit/fpskit/LookControl.h"
#include "kit/fpskit/PlayerCamera.h"
#include "kit/fpskit/Weapons.h"
#include "kit/fpskit/Weapon.h"

namespace {

struct Rgb {
  int r, g, b;
};

class DesktopGame : public ::testing::Test {
 protected:
  void SetUp() override {
#ifdef __SANITIZE_ADDRESS__
    // Mesa's drivers are loaded and unloaded by SDL at run time: LeakSanitizer then sees their
    // one-time allocations with no library to name, so no suppression can tell them from ours.
    GTEST_SKIP() << "window tests are skipped under AddressSanitizer (Mesa's unloaded drivers)";
#endif
    if (!display_) display_ = new testing_support::XvfbDisplay();
    if (!display_->ok()) GTEST_SKIP() << "Xvfb could not be started (install xvfb: scripts/setup.sh)";
    audioFile_ = ::testing::TempDir() + "/desktop_game_audio_" + std::to_string(getpid()) + ".raw";
    std::remove(audioFile_.c_str());
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", audioFile_.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);
  }
  static void TearDownTestSuite() {
    delete display_;
    display_ = nullptr;
  }
  void TearDown() override {
    window_.reset();
    app_.reset();
    std::remove(audioFile_.c_str());
  }
  void open() {
    driver::CommandLineOptions o;
    o.store = "memory";
    o.seed = 3;
    app_ = std::make_unique<app::GameApp>(o);
    backend::DesktopOptions d;
    d.vsync = false;
    std::string error;
    window_ = backend::DesktopBackend::open(w(), d, error);
    // Servers started at the same moment by parallel tests now and then hand out a display
    // that is gone a moment later: start another one.
    for (int retry = 0; !window_ && retry < 3; ++retry) {
      delete display_;
      display_ = new testing_support::XvfbDisplay();
      window_ = backend::DesktopBackend::open(w(), d, error);
    }
    ASSERT_TRUE(window_) << error;
  }
  engine::World& w() { return app_->world(); }
  std::vector<uint8_t> pixels() { return window_->renderer().readPixels(window_->width(), window_->height()); }
  Rgb px(const std::vector<uint8_t>& f, int x, int y) const {
    const uint8_t* p = &f[(std::size_t(y) * std::size_t(window_->width()) + std::size_t(x)) * 3];
    return {p[0], p[1], p[2]};
  }
  // Distinct colours in a canvas rectangle (canvas = window here: 1280x720).
  int colours(const std::vector<uint8_t>& f, engine::ui::Rect r) {
    std::vector<int> seen;
    for (int y = int(720 - r.yMax()); y < int(720 - r.y); ++y)
      for (int x = int(r.x); x < int(r.xMax()); ++x) {
        Rgb p = px(f, x, y);
        int key = (p.r / 16) << 8 | (p.g / 16) << 4 | (p.b / 16);
        if (std::find(seen.begin(), seen.end(), key) == seen.end()) seen.push_back(key);
      }
    return int(seen.size());
  }
  void push(SDL_Event e) { SDL_PushEvent(&e); }
  void key(SDL_Keycode k, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = k;
    push(e);
  }
  void mouse(bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 640;
    e.button.y = 360;
    push(e);
  }
  void missionStore(bool sound) {
    engine::Prefs& p = w().prefs();
    p.SetInt("SelectedEnvironment", 0);
    p.SetInt("0Level_Num", 0);
    p.SetInt("0Complete_Level", 1);
    p.SetInt("Selected_Gun", 1);
    p.SetInt("SMG3", 1);
    p.SetInt("AutoFire", 0);
    p.SetString("InfiniteMode", "No");
    p.SetInt("isSoundON", sound ? 1 : 0);
    p.SetInt("isMusicON", 0);
  }
  // Loads the first chapter and closes its objectives (after the first level's opening shot), as
  // a player would.
  void startMission() {
    w().LoadScene("Chapter_1");
    engine::GameObject* ok = nullptr;
    for (int i = 0; i < 600; ++i) {
      w().Step();
      ok = w().FindIncludingInactive("Panels/ObjectivePanel/OkButton");
      if (ok && ok->activeInHierarchy()) break;
    }
    ASSERT_TRUE(ok && ok->activeInHierarchy());
    ASSERT_EQ(engine::ui::Click(*ok), engine::ui::ClickResult::Clicked);
    w().StepSeconds(1.5);
  }
  fpskit::PlayerCamera& camera() { return *fpskit::PlayerCamera::main(w()); }
  // Turns the player to the first enemy in plain sight; false when none is.
  bool aimAtEnemy() {
    engine::Vector3 eye = camera().transform().position();
    auto* registry = w().FindObjectOfType<fpskit::EnemyRegistry>();
    for (auto& ref : registry->enemies) {
      fpskit::Npc* npc = ref.get();
      if (!npc || npc->hitPoints <= 0) continue;
      engine::Vector3 target = npc->transform().position() + engine::Vector3{0, 1.0f, 0};
      engine::Vector3 d = target - eye;
      engine::RaycastHit hit;
      if (!engine::Physics::Raycast(eye, d.normalized(), hit, d.magnitude() + 1, fpskit::KitPhysics::kPlayerShotMask)) continue;
      if (&hit.transform().root() != &npc->transform()) continue;
      float yaw = std::atan2(d.x, d.z) * engine::Mathf::Rad2Deg;
      float pitch = -std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * engine::Mathf::Rad2Deg;
      camera().player->GetComponent<fpskit::LookControl>()->SetBaseRotation(pitch, yaw);
      return true;
    }
    return false;
  }
  int remaining() {
    auto* t = w().FindIncludingInactive("HUD/GamePlayUI/Remaining")->GetComponent<engine::ui::Text>();
    return std::atoi(t->text.c_str());
  }
  // Peak of the signed 16-bit samples the disk driver wrote (after the window closed).
  int loudest() {
    window_.reset();
    std::ifstream in(audioFile_, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    int peak = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
      int s = int(int16_t(uint16_t(uint8_t(bytes[i])) | uint16_t(uint8_t(bytes[i + 1])) << 8));
      peak = std::max(peak, std::abs(s));
    }
    EXPECT_GT(bytes.size(), 1000u) << "the disk driver wrote the mix";
    return peak;
  }

  static testing_support::XvfbDisplay* display_;  // one per test program, for its life
  std::unique_ptr<app::GameApp> app_;
  std::unique_ptr<backend::DesktopBackend> window_;
  std::string audioFile_;
};
testing_support::XvfbDisplay* DesktopGame::display_ = nullptr;

TEST_F(DesktopGame, SplashAndMenuAreDrawnWithTheCash) {
  open();
  w().prefs().SetInt("Cash", 12345);
  w().LoadScene(0);
  w().StepFrames(30);
  EXPECT_GT(colours(pixels(), {0, 0, 1280, 720}), 2) << "the splash is not a blank frame";
  w().LoadScene("MainMenu");
  w().StepFrames(30);
  auto f = pixels();
  engine::GameObject* cash = w().Find("CashText");
  ASSERT_NE(cash, nullptr);
  EXPECT_NE(cash->GetComponent<engine::ui::Text>()->text.find("12345"), std::string::npos);
  engine::ui::Rect r = cash->GetComponent<engine::ui::RectTransform>()->canvasRect();
  EXPECT_GT(colours(f, r), 2) << "the cash text is drawn: its rectangle is not one colour";
}

TEST_F(DesktopGame, AMissionIsDrawnPlayedByInputAndHeard) {
  open();
  missionStore(true);
  startMission();
  w().Step();
  auto f = pixels();
  // The sky above the arena: chapter 1's sky colour fills much of the top of the frame.
  int sky = 0, total = 0;
  for (int y = 80; y < 160; y += 4)
    for (int x = 300; x < 980; x += 8, ++total) {
      Rgb p = px(f, x, y);
      if (std::abs(p.r - 120) < 10 && std::abs(p.g - 168) < 10 && std::abs(p.b - 224) < 10) ++sky;
    }
  EXPECT_GT(sky, total / 2) << sky << " of " << total << " sampled pixels are sky";
  // The health bar's green in its rectangle (canvas {50..350, 680..700}).
  Rgb bar = px(f, 200, 720 - 690);
  EXPECT_NEAR(bar.r, 51, 4);
  EXPECT_NEAR(bar.g, 217, 4);
  EXPECT_NEAR(bar.b, 64, 4);

  // Turned towards an enemy, its red is at the crosshair (a pixel beside the hairs' gap).
  bool aimed = false;
  for (int i = 0; i < 300 && !(aimed = aimAtEnemy()); ++i) w().Step();
  ASSERT_TRUE(aimed) << "no enemy came into sight";
  w().Step();
  f = pixels();
  int red = 0;
  for (int dy = -6; dy <= 6; dy += 3)
    for (int dx = -6; dx <= 6; dx += 3) {
      Rgb p = px(f, 640 + dx, 360 + dy);
      if (p.r > p.g + 25 && p.r > p.b + 25) ++red;
    }
  EXPECT_GE(red, 13) << "of 25 pixels round the crosshair";

  // W held for half a second walks the player forwards.
  engine::Vector3 before = camera().player->transform().position();
  key(SDLK_w, true);
  w().StepSeconds(0.5);
  key(SDLK_w, false);
  w().StepFrames(2);
  EXPECT_GT(engine::Vector3::Distance(before, camera().player->transform().position()), 0.5f);

  // The left button held fires (the cursor is locked while playing) until the enemy dies.
  ASSERT_EQ(w().app().cursorLock, engine::CursorLockMode::Locked);
  int left = remaining();
  fpskit::Weapon* gun = camera().weaponObject->GetComponent<fpskit::Weapons>()->current();
  int shots = gun->shotsFired;
  mouse(true);
  for (int i = 0; i < 600 && remaining() == left; ++i) {
    aimAtEnemy();
    w().Step();
  }
  mouse(false);
  w().StepFrames(2);
  EXPECT_GT(gun->shotsFired, shots);
  EXPECT_GT(gun->hits, 0);
  EXPECT_EQ(remaining(), left - 1) << "the mission's counter saw the kill";
  EXPECT_FALSE(w().input().GetButton("Fire"));
  EXPECT_GT(loudest(), 2000) << "the shots were heard";
}

TEST_F(DesktopGame, NothingIsHeardWithTheSoundSwitchedOff) {
  open();
  missionStore(false);
  startMission();
  w().StepFrames(2);
  mouse(true);
  w().StepSeconds(0.5);
  mouse(false);
  w().StepFrames(2);
  fpskit::Weapon* gun = camera().weaponObject->GetComponent<fpskit::Weapons>()->current();
  EXPECT_GT(gun->shotsFired, 0) << "the gun did fire";
  EXPECT_EQ(loudest(), 0) << "sounds played: " << [&] {
    std::string s;
    for (auto& e : engine::AudioRecorder::of(w()).entries()) s += e.clip + (e.mute ? " (muted) " : " ");
    return s;
  }();
}

}  // namespace
