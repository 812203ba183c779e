// The whole game in a window on a virtual display (Xvfb, Mesa's software renderer): the splash,
// the menu and a mission drawn, checked by pixels where it matters; the player moved and firing
// through injected SDL events until the mission's counters see the kill; the shot heard through
// SDL's file-writing audio driver, and nothing heard with the sound switched off.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <fstream>
#include <string>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "platform/backend/DesktopBackend.h"
#include "platform/engine/Application.h"
#include "platform/backend/XvfbDisplay.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/engine/audio/AudioRecorder.h"
#include "platform/sdk/SimulatedAdNetwork.h"
#include "services/RXAdsManager.h"
#include "services/SimulatedAdNetworkTicker.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/ui/CanvasSpace.h"
#include "platform/engine/ui/ModelView.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiClick.h"
#include "kit/fpskit/EnemyRegistry.h"
#include "kit/fpskit/KitPhysics.h"
#include "kit/fpskit/LookControl.h"
#include "kit/fpskit/PlayerCamera.h"
#include "kit/fpskit/Weapons.h"
#include "kit/fpskit/Weapon.h"
#include "platform/engine/Animator.h"
#include "scenes/ActorPose.h"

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
    // Large enough for a phone-sized window of 2340x1080.
    if (!display_) display_ = new testing_support::XvfbDisplay("2400x1200x24");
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
  void open(int width = 1280, int height = 720, engine::ui::SafeInsets insets = {}) {
    driver::CommandLineOptions o;
    o.store = "memory";
    o.seed = 3;
    app_ = std::make_unique<app::GameApp>(o);
    backend::DesktopOptions d;
    d.vsync = false;
    d.width = width;
    d.height = height;
    d.safeInsets = insets;
    std::string error;
    window_ = backend::DesktopBackend::open(w(), d, error);
    // Servers started at the same moment by parallel tests now and then hand out a display
    // that is gone a moment later: start another one.
    for (int retry = 0; !window_ && retry < 3; ++retry) {
      delete display_;
      display_ = new testing_support::XvfbDisplay("2400x1200x24");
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
  // A widget's rectangle in window pixels (x, y of its top-left corner, y down).
  engine::ui::Rect pixelRect(const char* path) {
    engine::GameObject* g = w().FindIncludingInactive(path);
    EXPECT_NE(g, nullptr) << path;
    if (!g) return {};
    engine::ui::Rect r = engine::ui::CanvasSpace::of(w().app()).toPixels(g->GetComponent<engine::ui::RectTransform>()->canvasRect());
    return {r.x, float(window_->height()) - r.yMax(), r.width, r.height};
  }
  // Pixels of `f` in window rectangle `r` for which `pick` holds.
  template <class Pick>
  int count(const std::vector<uint8_t>& f, engine::ui::Rect r, Pick pick) {
    int n = 0;
    for (int y = int(r.y); y < int(r.yMax()); ++y)
      for (int x = int(r.x); x < int(r.xMax()); ++x)
        if (pick(px(f, x, y))) ++n;
    return n;
  }
  // The house button colour over the menu's background (and its tints), give or take.
  static bool buttonBlue(Rgb p) { return p.b > 120 && p.b < 190 && p.r < 70 && p.g > 70 && p.g < 120; }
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
  // Presses the object at `path` with the mouse where a player sees it (an SDL click at its
  // centre, handled by the next frame); false when something else is under the pointer there.
  bool tap(const char* path) {
    engine::GameObject* go = w().FindIncludingInactive(path);
    if (!go || !go->activeInHierarchy()) return false;
    const engine::ui::Rect r = go->GetComponent<engine::ui::RectTransform>()->canvasRect();
    const engine::Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
    if (engine::ui::ButtonAt(w(), centre) != go) return false;
    const engine::Vector2 p = engine::ui::CanvasSpace::of(w().app()).toPixels(centre);
    for (bool down : {true, false}) {
      SDL_Event e{};
      e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = int(p.x);
      e.button.y = int(float(window_->height()) - p.y);
      push(e);
    }
    w().StepFrames(2);
    return true;
  }
  void missionStore(bool sound) {
    engine::Prefs& p = w().prefs();
    p.SetInt("SelectedEnvironment", 0);
    // Level 1-2: the mission starts at the objectives, without the first level's opening shot.
    p.SetInt("0Level_Num", 1);
    p.SetInt("0Complete_Level", 2);
    p.SetInt("Selected_Gun", 1);
    p.SetInt("SMG3", 1);
    p.SetInt("AutoFire", 0);
    p.SetString("InfiniteMode", "No");
    p.SetInt("isSoundON", sound ? 1 : 0);
    p.SetInt("isMusicON", 0);
  }
  // Loads the first chapter and closes its objectives, as a player would.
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
  // The health bar's green in its rectangle.
  engine::Vector2 barAt = w().FindIncludingInactive("HUD/GamePlayUI/PlayerHealthBar")->GetComponent<engine::ui::RectTransform>()->canvasRect().center();
  Rgb bar = px(f, int(barAt.x), int(720 - barAt.y));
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

TEST_F(DesktopGame, AScreenOpenedFromTheMenuHidesTheMenusButtons) {
  open();
  w().LoadScene("MainMenu");
  w().StepFrames(5);
  engine::ui::Click(*w().FindIncludingInactive("Canvas/PrivacyNotice/CloseBtn"));
  w().StepFrames(3);
  engine::GameObject* home = w().FindIncludingInactive("Canvas/MainMenuPanel");
  for (const char* open : {"Canvas/MainMenuPanel/TalentBtn", "Canvas/MainMenuPanel/TeamBtn", "Canvas/MainMenuPanel/GunsBtn"}) {
    ASSERT_EQ(engine::ui::Click(*w().FindIncludingInactive(open)), engine::ui::ClickResult::Clicked) << open;
    // The screen's own motion (stat bars gliding a share of the way each physics step) settles
    // to far below a pixel: game time runs three times as fast meanwhile.
    w().time().timeScale = 3;
    w().StepFrames(120);
    w().time().timeScale = 1;
    ASSERT_TRUE(home->activeInHierarchy()) << "the menu's panel stays active under the screen (its activation is the game's)";
    // The frame with the menu's buttons behind the screen is the frame without them (the
    // screen's turntables held still, so only the menu could change a pixel).
    for (auto* view : w().FindObjectsOfType<engine::ui::ModelView>()) view->spin = 0;
    w().Step();
    auto withMenu = pixels();
    home->SetActive(false);
    w().Step();
    auto withoutMenu = pixels();
    home->SetActive(true);
    int differ = 0;
    for (std::size_t i = 0; i < withMenu.size(); ++i) differ += std::abs(int(withMenu[i]) - int(withoutMenu[i])) > 2;
    EXPECT_EQ(differ, 0) << "pixel channels of the menu showing through the screen of " << open;
    // Nor can they be pressed there.
    for (const char* b : {"Canvas/MainMenuPanel/StartBtn", "Canvas/MainMenuPanel/RankingBtn", "Canvas/MainMenuPanel/PrivacyBtn"}) {
      engine::Vector2 c = w().FindIncludingInactive(b)->GetComponent<engine::ui::RectTransform>()->canvasRect().center();
      engine::GameObject* hit = engine::ui::ButtonAt(w(), c);
      EXPECT_NE(hit, w().FindIncludingInactive(b)) << b << " can be pressed through the screen of " << open;
    }
    w().LoadScene("MainMenu");
    w().StepFrames(3);
    home = w().FindIncludingInactive("Canvas/MainMenuPanel");
  }
}

TEST_F(DesktopGame, ALockedLevelsLabelIsReadableBesideItsLock) {
  open();
  w().LoadScene("MainMenu");
  w().StepFrames(5);
  engine::ui::Click(*w().FindIncludingInactive("Canvas/PrivacyNotice/CloseBtn"));
  engine::ui::Click(*w().FindIncludingInactive("Canvas/MainMenuPanel/StartBtn"));
  w().StepFrames(3);
  engine::GameObject* lock = w().FindIncludingInactive("Canvas/LevelSelectionPanel/Levels/Level1/Lock");
  ASSERT_TRUE(lock->activeInHierarchy()) << "level 1-2 is locked for a new player";
  auto withLock = pixels();
  lock->SetActive(false);
  w().Step();
  auto withoutLock = pixels();
  lock->SetActive(true);
  engine::ui::Rect button = pixelRect("Canvas/LevelSelectionPanel/Levels/Level1");
  engine::ui::Rect lockRect = pixelRect("Canvas/LevelSelectionPanel/Levels/Level1/Lock");
  // The label "1-2" is centred in its button.
  engine::ui::Rect label{button.x + button.width / 4, button.y + button.height * 0.35f, button.width / 2, button.height * 0.3f};
  auto same = [&](engine::ui::Rect r) {
    int differ = 0;
    for (int y = int(r.y); y < int(r.yMax()); ++y)
      for (int x = int(r.x); x < int(r.xMax()); ++x) {
        Rgb a = px(withLock, x, y), b = px(withoutLock, x, y);
        differ += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 6;
      }
    return differ;
  };
  EXPECT_GT(count(withLock, label, [](Rgb p) { return p.r > 235 && p.g > 235 && p.b > 235; }), 15) << "the label is drawn";
  EXPECT_EQ(same(label), 0) << "pixels of the label that the lock changes";
  EXPECT_GT(same(lockRect), 30) << "the lock is drawn, in its corner";
}

TEST_F(DesktopGame, TheTeamWeaponAndShopScreensShowTheirModelTurningLitInTheirView) {
  open();
  w().LoadScene("MainMenu");
  w().StepFrames(5);
  engine::ui::Click(*w().FindIncludingInactive("Canvas/PrivacyNotice/CloseBtn"));
  struct Case {
    const char* open;  // the menu's button, then the shop's own (from the weapon screen)
    const char* then;
    const char* view;
  };
  const Case cases[] = {{"Canvas/MainMenuPanel/TeamBtn", nullptr, "Canvas/TeamSelectionPanel/MemberView"},
                        {"Canvas/MainMenuPanel/GunsBtn", nullptr, "Canvas/ItemSelectionPanel/WeaponView"},
                        {"Canvas/MainMenuPanel/GunsBtn", "Canvas/ItemSelectionPanel/ShopButton", "Canvas/GernadeMedicPanel/ShopView"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.view);
    w().LoadScene("MainMenu");
    w().StepFrames(3);
    ASSERT_EQ(engine::ui::Click(*w().FindIncludingInactive(c.open)), engine::ui::ClickResult::Clicked);
    w().StepFrames(3);
    if (c.then) {
      ASSERT_EQ(engine::ui::Click(*w().FindIncludingInactive(c.then)), engine::ui::ClickResult::Clicked);
    }
    w().StepFrames(3);
    auto* view = w().FindIncludingInactive(c.view)->GetComponent<engine::ui::ModelView>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->model && view->model->activeInHierarchy()) << "the screen shows its model";
    const engine::ui::Rect r = pixelRect(c.view);
    auto differ = [&](const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
      int n = 0;
      for (int y = int(r.y); y < int(r.yMax()); ++y)
        for (int x = int(r.x); x < int(r.xMax()); ++x) {
          Rgb p = px(a, x, y), q = px(b, x, y);
          n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 12;
        }
      return n;
    };
    // It turns: a second of real time later the model stands otherwise in the same rectangle.
    auto before = pixels();
    const double started = w().time().realtimeSinceStartup;
    while (w().time().realtimeSinceStartup < started + 1.0) w().Step();
    auto after = pixels();
    EXPECT_GT(differ(before, after), 100) << "pixels the turning changed";
    // It is drawn, and lit: without the model the stage is bare, and the model's faces are not
    // all one shade.
    view->spin = 0;
    w().Step();
    auto shown = pixels();
    view->model->SetActive(false);
    w().Step();
    auto bare = pixels();
    view->model->SetActive(true);
    EXPECT_GT(differ(shown, bare), int(r.width * r.height) / 50) << "pixels of the model";
    std::vector<int> shades;
    for (int y = int(r.y); y < int(r.yMax()); ++y)
      for (int x = int(r.x); x < int(r.xMax()); ++x) {
        Rgb p = px(shown, x, y), q = px(bare, x, y);
        if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) <= 12) continue;
        int key = (p.r / 16) << 8 | (p.g / 16) << 4 | (p.b / 16);
        if (std::find(shades.begin(), shades.end(), key) == shades.end()) shades.push_back(key);
      }
    EXPECT_GE(shades.size(), 4u) << "shades of the model's faces";
  }
}

TEST_F(DesktopGame, TheMinimapShowsThePlayerAndTheEnemiesAroundThem) {
  open();
  missionStore(false);
  startMission();
  auto* registry = w().FindObjectOfType<fpskit::EnemyRegistry>();
  ASSERT_NE(registry, nullptr);
  ASSERT_GT(registry->liveEnemyCount(), 0);
  engine::GameObject* markers = w().FindIncludingInactive("HUD/GamePlayUI/MiniMap/Markers");
  ASSERT_NE(markers, nullptr);
  int shown = 0;
  for (engine::Transform* m : markers->transform().children()) shown += m->gameObject().activeSelf();
  EXPECT_GE(shown, registry->liveEnemyCount()) << "a marker for every live enemy (and the companion, the flags)";
  const auto f = pixels();
  const engine::ui::Rect map = pixelRect("HUD/GamePlayUI/MiniMap");
  EXPECT_GT(count(f, map, [](Rgb p) { return p.r > 200 && p.g < 90 && p.b < 90; }), 10) << "red enemy dots on the map";
  EXPECT_GT(count(f, pixelRect("HUD/GamePlayUI/MiniMap/Player"), [](Rgb p) { return p.r > 230 && p.g > 230 && p.b > 230; }), 20)
      << "the player's arrow in the middle";
}

TEST_F(DesktopGame, OnAPhoneShapedScreenThePauseButtonTouchesTheRightSafeEdge) {
  const engine::ui::SafeInsets notch{0, 88, 0, 0};
  open(2340, 1080, notch);
  ASSERT_EQ(window_->width(), 2340);
  missionStore(false);
  startMission();
  w().StepFrames(2);
  auto f = pixels();
  engine::ui::Rect pause = pixelRect("HUD/GamePlayUI/PauseButton");
  EXPECT_NEAR(pause.xMax(), 2340 - 88, 0.5f) << "its right edge is the safe area's";
  EXPECT_NEAR(pause.y, 0, 0.5f) << "its top is the screen's top";
  // Drawn there: its blue reaches the safe edge, and nothing of it lies in the notch's strip.
  engine::ui::Rect inside{pause.xMax() - 6, pause.y + 2, 4, pause.height - 4};
  engine::ui::Rect notchStrip{2340 - 88 + 2, pause.y + 2, 80, pause.height - 4};
  auto blue = [](Rgb p) { return p.b > 110 && p.r < 90 && p.b > p.r + 40; };
  EXPECT_GT(count(f, inside, blue), int(inside.width * inside.height) / 2);
  EXPECT_EQ(count(f, notchStrip, [](Rgb p) { return p.b > 110 && p.r < 70 && p.g < 110; }), 0);
  // The canvas fills the window: no bars, the HUD's bottom-left control at the left edge.
  engine::ui::Rect pad = pixelRect("HUD/GamePlayUI/MovePad");
  EXPECT_LT(pad.x, 2340 * 0.05f);
}

TEST_F(DesktopGame, AnEnemysArmMovesBetweenTwoFramesOfItsWalk) {
  open();
  missionStore(false);
  startMission();
  // An enemy walking: its animator says so, and its arm is somewhere else a few frames on.
  scenes::ActorPose* walker = nullptr;
  for (int i = 0; i < 300 && !walker; ++i) {
    w().Step();
    for (auto* pose : w().FindObjectsOfType<scenes::ActorPose>())
      if (auto* a = pose->GetComponent<engine::Animator>(); a && a->GetFloat("Speed") > 0 && !a->GetBool("Aiming")) walker = pose;
  }
  ASSERT_NE(walker, nullptr) << "no enemy walked within 5 s";
  engine::Ref<scenes::ActorPose> ref(walker);
  // The hand's place from the shoulder: it changes as the arm swings, not as the body walks on.
  auto hand = [&] {
    engine::Vector3 p, s;
    engine::Quaternion r;
    walker->leftArm->worldPose(p, r, s);
    return r * engine::Vector3{0, -0.6f, 0};
  };
  const engine::Vector3 first = hand();
  float moved = 0;
  for (int i = 0; i < 20 && ref; ++i) {
    w().Step();
    if (ref) moved = std::max(moved, (hand() - first).magnitude());
  }
  EXPECT_GT(moved, 0.05f) << "the hand's largest move from the shoulder in a third of a second";
}

// The level-list mission draws its yard, as the chapters draw theirs: below the horizon nothing
// is the sky's colour (the floor, the walls, the raiders and the gun in view), the scene makes
// draws of its own, and the raiders are posed and shadowed as the chapters' enemies are.
TEST_F(DesktopGame, TheLevelListMissionDrawsItsYardItsRaidersAndTheGunInView) {
  open();
  engine::Prefs& p = w().prefs();
  p.SetInt("SelectedLevel", 1);
  p.SetInt("CompletedLevels", 1);
  p.SetString("InfiniteMode", "No");
  p.SetInt("isSoundON", 0);
  p.SetInt("isMusicON", 0);
  w().LoadScene("GamePlay");
  engine::GameObject* ok = nullptr;
  for (int i = 0; i < 300 && !(ok && ok->activeInHierarchy()); ++i) {
    w().Step();
    ok = w().FindIncludingInactive("Panels/ObjectivePanel/OkButton");
  }
  ASSERT_TRUE(ok && ok->activeInHierarchy());
  ASSERT_EQ(engine::ui::Click(*ok), engine::ui::ClickResult::Clicked);
  w().StepSeconds(0.5);
  const auto f = pixels();
  const engine::Color sky = w().app().render.skyColor;
  auto isSky = [&](Rgb c) {
    return std::abs(c.r - int(sky.r * 255)) < 6 && std::abs(c.g - int(sky.g * 255)) < 6 && std::abs(c.b - int(sky.b * 255)) < 6;
  };
  int skyBelow = 0, skyAbove = 0, total = 0;
  for (int x = 4; x < 1280; x += 12, ++total) {
    skyBelow += isSky(px(f, x, 420)) + isSky(px(f, x, 600));
    skyAbove += isSky(px(f, x, 150));
  }
  EXPECT_EQ(skyBelow, 0) << "of " << 2 * total << " pixels sampled below the horizon";
  EXPECT_GT(skyAbove, total / 3) << "the yard's sky above it";
  // A handful of pixels round the crosshair: the yard and a raider, not the sky.
  int centreSky = 0;
  for (int dy = -30; dy <= 30; dy += 10)
    for (int dx = -30; dx <= 30; dx += 10) centreSky += isSky(px(f, 640 + dx, 380 + dy));
  EXPECT_LE(centreSky, 10) << "of 49 pixels round the centre of the view are sky";
  EXPECT_GE(window_->stats().drawCalls, 3) << "the scene's own draws";
  const auto& level = *w().FindIncludingInactive("Levels/Level1/Enemies");
  ASSERT_EQ(level.transform().childCount(), 3);
  for (int i = 0; i < 3; ++i) {
    engine::GameObject& raider = level.transform().GetChild(i)->gameObject();
    EXPECT_NE(raider.GetComponent<scenes::ActorPose>(), nullptr) << raider.name << " is posed";
    EXPECT_NE(raider.transform().Find("Shadow"), nullptr) << raider.name << " casts its blob shadow";
  }
}

// The menu's privacy and rate-us answers open their web addresses in the system browser (here the
// stand-in URL handler, which writes what it was handed); the phone's store scheme and an address
// that is not plain printable text are kept in the run's list but handed to nothing.
TEST_F(DesktopGame, TheMenusWebAddressesOpenInTheBrowserAndNothingElseDoes) {
  open();
  w().LoadScene("MainMenu");
  w().StepSeconds(1);
  auto tap = [&](const char* path) {
    engine::GameObject* g = w().FindIncludingInactive(path);
    ASSERT_NE(g, nullptr) << path;
    ASSERT_EQ(engine::ui::Click(*g), engine::ui::ClickResult::Clicked) << path;
    w().StepFrames(2);
  };
  tap("Canvas/PrivacyNotice/CloseBtn");
  tap("Canvas/MainMenuPanel/PrivacyBtn");
  tap("Canvas/PrivacyPanel/YesBtn");
  tap("Canvas/MainMenuPanel/RateUsBtn");
  tap("Canvas/RateUsPanel/YesBtn");
  engine::Application::OpenURL("market://details?id=com.studio.fpsgame");
  engine::Application::OpenURL("https://www.example.com/a page");
  const std::vector<std::string> web = {"https://www.example.com/privacy-policy",
                                        "https://play.example.com/store/apps/details?id=com.studio.fpsgame"};
  // The handler runs in a process of its own: wait for its lines (at most 5 s).
  std::vector<std::string> handed;
  for (int i = 0; i < 250 && handed.size() < web.size(); ++i) {
    handed.clear();
    std::ifstream in(display_->openedUrlsFile());
    for (std::string line; std::getline(in, line);) handed.push_back(line);
    if (handed.size() < web.size()) usleep(20000);
  }
  usleep(100000);  // a third line, were one coming, has had time to arrive
  handed.clear();
  std::ifstream in(display_->openedUrlsFile());
  for (std::string line; std::getline(in, line);) handed.push_back(line);
  EXPECT_EQ(handed, web) << "handed to the browser, in order";
  const std::vector<std::string> recorded = {web[0], web[1], "market://details?id=com.studio.fpsgame",
                                             "https://www.example.com/a page"};
  EXPECT_EQ(w().app().openedUrls, recorded);
}

// While the menu's banner shows, the top of the screen is the banner's: the top bar lies below
// it, its cash counter drawn where the banner is not, readable; hidden, the banner gives the
// strip back and the bar returns to the top. On the desktop's 16:9 and on a phone's 19.5:9 with
// its notches.
TEST_F(DesktopGame, TheMenusBannerKeepsItsStripAndTheCashShowsBelowIt) {
  struct Size {
    int width, height;
    engine::ui::SafeInsets insets;
  };
  for (const Size& size : {Size{1280, 720, {}}, Size{2340, 1080, {88, 88, 0, 0}}}) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    window_.reset();
    app_.reset();
    open(size.width, size.height, size.insets);
    w().app().playedByPerson = true;
    w().prefs().SetInt("Cash", 4321);
    // Straight to the menu (the splash's 7 s drawn twice would be most of the test): the services
    // start there too, and the banner, loaded at their start, is shown as the menu shows it when
    // it was loaded at the splash.
    w().LoadScene("MainMenu");
    w().StepSeconds(0.5);
    ASSERT_TRUE(tap("Canvas/PrivacyNotice/CloseBtn"));
    sdk::SimulatedAdNetwork* net = game::SimulatedAdNetworkTicker::networkOf(w());
    ASSERT_TRUE(net && net->bannerLoaded());
    ASSERT_NE(game::RXAdsManager::Instance(), nullptr);
    game::RXAdsManager::Instance()->showBanner();
    w().StepFrames(2);
    ASSERT_TRUE(net->bannerVisible());
    auto yellow = [](Rgb p) { return p.r > 200 && p.g > 150 && p.g < 220 && p.b < 80; };
    auto ink = [](Rgb p) { return p.r > 200 && p.g > 200 && p.b > 200; };  // the counter's white figures
    auto apart = [](engine::ui::Rect a, engine::ui::Rect b) {
      return a.xMax() <= b.x || b.xMax() <= a.x || a.yMax() <= b.y || b.yMax() <= a.y;
    };
    const engine::ui::Rect banner = pixelRect("SimulatedAdPage/Banner");
    const engine::ui::Rect cash = pixelRect("PersistentCanvas/TopBar/UIRoot/CashText");
    const engine::ui::Rect bar = pixelRect("PersistentCanvas/TopBar/UIRoot");
    EXPECT_NEAR(banner.y, 0, 1) << "the banner at the top";
    EXPECT_GE(bar.y, banner.yMax() - 1) << "the whole bar below the banner";
    EXPECT_TRUE(apart(cash, banner));
    auto f = pixels();
    EXPECT_GT(count(f, banner, yellow), int(banner.width * banner.height * 0.5f)) << "the banner is drawn";
    EXPECT_EQ(count(f, cash, yellow), 0) << "nothing of the banner over the cash";
    EXPECT_EQ(w().FindIncludingInactive("PersistentCanvas/TopBar/UIRoot/CashText")->GetComponent<engine::ui::Text>()->text, "4321");
    EXPECT_GT(count(f, cash, ink), 60) << "its figures are drawn";

    // Hidden: the strip is the game's again.
    net->hideBanner();
    w().StepFrames(2);
    EXPECT_FALSE(w().FindIncludingInactive("SimulatedAdPage/Banner")->activeInHierarchy());
    EXPECT_EQ(w().app().overlayInsets, engine::ui::SafeInsets{});
    EXPECT_NEAR(pixelRect("PersistentCanvas/TopBar/UIRoot").y, 0, 1) << "the bar back at the top";
    EXPECT_GT(count(pixels(), pixelRect("PersistentCanvas/TopBar/UIRoot/CashText"), ink), 60);
  }
}

// In a window a person plays, the sandbox network's ads are drawn and closed by the player: the
// menu's banner at the top centre; the top bar's rewarded video as a full-screen page counting
// down, whose close before the end pays nothing and which, watched to its end, pays its 1000;
// the settings' interstitial, whose close works only once its countdown is over. Every press is
// an SDL click where the player sees the button.
TEST_F(DesktopGame, AdsAreDrawnAndAVideoPaysOnlyWhenThePlayerWatchesItToTheEnd) {
  open();
  w().app().playedByPerson = true;
  w().prefs().SetInt("Cash", 500);
  w().LoadScene(0);  // the splash starts the ads network, which has its banner loaded for the menu
  for (int i = 0; i < 600 && w().activeSceneName() != "MainMenu"; ++i) w().Step();
  w().StepSeconds(0.5);
  sdk::SimulatedAdNetwork* net = game::SimulatedAdNetworkTicker::networkOf(w());
  ASSERT_NE(net, nullptr);
  ASSERT_EQ(net->presentation(), sdk::SimulatedAdNetwork::Presentation::Player);
  net->setCloseDelay(2);
  net->setVideoLength(3);
  auto yellow = [](Rgb p) { return p.r > 200 && p.g > 150 && p.g < 220 && p.b < 80; };
  auto dark = [](Rgb p) { return p.r < 40 && p.g < 40 && p.b < 45; };
  ASSERT_TRUE(tap("Canvas/PrivacyNotice/CloseBtn"));

  // The banner: at the top centre of the screen, the width of a phone's standard banner.
  ASSERT_TRUE(net->bannerVisible());
  engine::ui::Rect banner = pixelRect("SimulatedAdPage/Banner");
  EXPECT_NEAR(banner.y, 0, 1) << "at the top";
  EXPECT_NEAR(banner.x + banner.width / 2, 640, 1) << "centred";
  EXPECT_GT(count(pixels(), banner, yellow), int(banner.width * banner.height * 0.5f)) << "the banner is drawn";

  auto cash = [&] { return w().prefs().GetInt("Cash", 0); };
  for (bool watchToTheEnd : {false, true}) {
    SCOPED_TRACE(watchToTheEnd);
    ASSERT_TRUE(tap("PersistentCanvas/TopBar/UIRoot/WatchVideoBtn"));
    engine::GameObject* page = w().FindIncludingInactive("SimulatedAdPage/Page");
    ASSERT_TRUE(page && page->activeInHierarchy()) << "the video's page is up";
    w().StepSeconds(watchToTheEnd ? 3.2 : 1.0);
    auto f = pixels();
    EXPECT_GT(count(f, {0, 200, 1280, 300}, dark), 1280 * 300 / 2) << "the page covers the menu";
    const std::string left = w().FindIncludingInactive("SimulatedAdPage/Page/Countdown")->GetComponent<engine::ui::Text>()->text;
    EXPECT_EQ(left, watchToTheEnd ? "Reward earned" : "Reward in 2 s");
    EXPECT_EQ(cash(), watchToTheEnd ? 1500 : 500) << "paid at the video's end, never before";
    ASSERT_TRUE(tap("SimulatedAdPage/Page/CloseBtn"));
    EXPECT_FALSE(page->activeInHierarchy());
    EXPECT_EQ(cash(), watchToTheEnd ? 1500 : 500) << "the close pays nothing";
    // The game's own word on the reward waits behind the ad until it closes.
    if (watchToTheEnd) {
      EXPECT_TRUE(tap("GenericPopup/GenericPopupPanel/OkButton"));
    }
    w().StepSeconds(0.5);
  }

  // The settings' interstitial: its close does nothing during the countdown.
  ASSERT_TRUE(tap("Canvas/MainMenuPanel/SettingsBtn"));
  engine::GameObject* page = w().FindIncludingInactive("SimulatedAdPage/Page");
  ASSERT_TRUE(page && page->activeInHierarchy()) << "the interstitial's page is up";
  EXPECT_EQ(net->openAd().placement, "SettingsBtn");
  w().StepSeconds(1);
  tap("SimulatedAdPage/Page/CloseBtn");
  EXPECT_TRUE(page->activeInHierarchy()) << "not closable during its countdown";
  w().StepSeconds(1.2);
  ASSERT_TRUE(tap("SimulatedAdPage/Page/CloseBtn"));
  EXPECT_FALSE(page->activeInHierarchy());
  EXPECT_TRUE(w().FindIncludingInactive("PersistentCanvas/SettingsPanel/UIRoot")->activeInHierarchy())
      << "the settings are there behind it";
}
