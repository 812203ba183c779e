// A window session recorded and replayed headless: on a virtual display (Xvfb, Mesa's software
// renderer) a player's clicks, keys and mouse, injected as SDL events, take the game from the
// splash through the menus into a mission and play it on an uneven clock, as a real one runs,
// closing the ads the window shows (the level selection's interstitial) by a tap when they let it;
// the replay of its recording ends in the same scene with the same kills, cash and store, every
// checkpoint matching, and two replays print the same transcript.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <cmath>
#include <random>
#include <sstream>

#include "app/GameApp.h"
#include "driver/SessionCheckpoints.h"
#include "driver/SessionRecording.h"
#include "platform/backend/DesktopBackend.h"
#include "platform/backend/XvfbDisplay.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SessionCheck.h"
#include "platform/engine/World.h"
#include "kit/fpskit/EnemyRegistry.h"
#include "kit/fpskit/Npc.h"
#include "kit/fpskit/Player.h"
#include "platform/engine/ui/CanvasSpace.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/UiClick.h"

namespace {

class DesktopReplay : public ::testing::Test {
 protected:
  void SetUp() override {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "window tests are skipped under AddressSanitizer (Mesa's unloaded drivers)";
#endif
    display_ = std::make_unique<testing_support::XvfbDisplay>();
    if (!display_->ok()) GTEST_SKIP() << "Xvfb could not be started (install xvfb: scripts/setup.sh)";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  void push(SDL_Event e) { SDL_PushEvent(&e); }
  void key(SDL_Keycode k, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = k;
    push(e);
  }
  void button(int x, int y, bool down, Uint8 which = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = which;
    e.button.x = x;
    e.button.y = y;
    push(e);
  }
  void look(int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    push(e);
  }
  // Presses the object at `path` with the mouse, where a player sees it; false while it is not
  // showing.
  bool tap(engine::World& w, backend::DesktopBackend& win, const std::string& path) {
    engine::GameObject* go = w.FindIncludingInactive(path);
    if (!go || !go->activeInHierarchy()) return false;
    auto* rt = go->GetComponent<engine::ui::RectTransform>();
    if (!rt) return false;
    const engine::ui::Rect r = rt->canvasRect();
    if (engine::GameObject* top = engine::ui::ButtonAt(w, {r.x + r.width / 2, r.y + r.height / 2}); top != go) {
      return false;
    }
    const engine::Vector2 px = engine::ui::CanvasSpace::of(w.app()).toPixels(engine::Vector2{r.x + r.width / 2, r.y + r.height / 2});
    const int x = int(px.x), y = int(float(win.height()) - px.y);
    button(x, y, true);
    button(x, y, false);
    return true;
  }
  std::unique_ptr<testing_support::XvfbDisplay> display_;
};

std::string replay(const std::string& file, int& code) {
  std::ostringstream out, err;
  code = app::GameApp::main({"--replay", file}, out, err);
  return out.str() + err.str();
}

TEST_F(DesktopReplay, AWindowSessionReplaysHeadlessToTheSameEnd) {
  const std::string file = ::testing::TempDir() + "/window_session_" + std::to_string(::getpid()) + ".rec";
  driver::CommandLineOptions o;
  o.store = "memory";
  o.seed = 11;
  o.record = file;
  std::string endParts;
  long long frames = 0;
  {
    app::GameApp app(o);
    engine::World& w = app.world();
    backend::DesktopOptions d;
    d.vsync = false;
    d.sound = false;
    d.width = 640;
    d.height = 360;
    std::string error;
    auto win = backend::DesktopBackend::open(w, d, error);
    // Servers started at the same moment by parallel tests now and then hand out a display that
    // is gone a moment later: start another one, as the other window tests do.
    for (int retry = 0; !win && retry < 3; ++retry) {
      display_ = std::make_unique<testing_support::XvfbDisplay>();
      win = backend::DesktopBackend::open(w, d, error);
    }
    ASSERT_TRUE(win) << error;
    std::ostringstream err;
    bool failed = false;
    auto recorder = driver::SessionRecording::start(w, o, "window", err, failed);
    ASSERT_FALSE(failed) << err.str();
    // The window's own run: a person closes the ads (the replay of a window session does the same).
    w.app().playedByPerson = true;
    w.LoadScene(0);
    // A real clock's frames, as a phone runs them: uneven, now and then a stall.
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> jitter(0.02f, 0.04f);
    enum class Step { Privacy, Start, Level, Weapon, Play, Objectives, Fight } step = Step::Privacy;
    bool firing = false, walking = false, objectivesShown = false;
    int adsClosed = 0;  // interstitials closed by a tap
    // 30 s of a session: the splash, the menus, the mission.
    while (w.time().realtimeSinceStartup < 30 && frames < 2000) {
      const float dt = frames % 97 == 96 ? 0.1f : jitter(rng);
      w.Step(dt);
      ++frames;
      // An ad in front is closed as soon as its close works, whatever the step.
      if (engine::GameObject* close = w.FindIncludingInactive("SimulatedAdPage/Page/CloseBtn");
          close && close->activeInHierarchy() && close->GetComponent<engine::ui::Button>()->interactable) {
        if (frames % 10 == 0 && tap(w, *win, "SimulatedAdPage/Page/CloseBtn")) ++adsClosed;
        continue;
      }
      switch (step) {
        case Step::Privacy:
          if (w.activeSceneName() == "MainMenu" && tap(w, *win, "Canvas/PrivacyNotice/CloseBtn")) step = Step::Start;
          break;
        case Step::Start:
          if (w.activeSceneName() == "MainMenu" && tap(w, *win, "Canvas/MainMenuPanel/StartBtn")) step = Step::Level;
          break;
        case Step::Level:
          if (tap(w, *win, "Canvas/LevelSelectionPanel/Levels/Level0")) step = Step::Weapon;
          break;
        case Step::Weapon:
          if (tap(w, *win, "Canvas/ItemSelectionPanel/Weapons/Weapon0")) step = Step::Play;
          break;
        case Step::Play:
          if (tap(w, *win, "Canvas/ItemSelectionPanel/SelectButton")) step = Step::Objectives;
          break;
        case Step::Objectives:
          // Tapped until the panel goes: its button answers once the panel has settled.
          if (w.activeSceneName() != "Chapter_1") break;
          if (engine::GameObject* panel = w.FindIncludingInactive("Panels/ObjectivePanel"); panel && panel->activeInHierarchy()) {
            objectivesShown = true;
            if (frames % 10 == 0) tap(w, *win, "Panels/ObjectivePanel/OkButton");
          } else if (objectivesShown) {
            step = Step::Fight;
          }
          break;
        case Step::Fight: {
          // A player's hand on the mouse: turn towards the nearest enemy, walk at it, fire when
          // on it.
          auto* player = w.FindObjectOfType<fpskit::Player>();
          auto* registry = fpskit::EnemyRegistry::find(w);
          const fpskit::Npc* target = nullptr;
          float best = 1e9f;
          if (player && registry)
            for (const auto& npc : registry->enemies)
              if (npc && !npc->dead) {
                const float dist = (npc->transform().position() - player->transform().position()).magnitude();
                if (dist < best) best = dist, target = npc.get();
              }
          if (!player || !target) break;
          const engine::Vector3 to = target->transform().position() - player->transform().position();
          const engine::Vector3 f = player->transform().forward();
          const float yawErr = std::atan2(f.x * to.z - f.z * to.x, f.x * to.x + f.z * to.z) * 57.3f;  // degrees, left +
          if (frames % 2 == 0) look(int(std::clamp(-yawErr * 1.5f, -60.0f, 60.0f)), 0);
          const bool onIt = std::fabs(yawErr) < 6;
          if (onIt != firing) {
            button(320, 180, onIt);
            firing = onIt;
          }
          const bool walk = best > 12;
          if (walk != walking) {
            key(SDLK_w, walk);
            walking = walk;
          }
          break;
        }
      }
    }
    ASSERT_EQ(int(step), int(Step::Fight)) << "the menus did not lead to the mission (at " << w.activeSceneName() << ")";
    EXPECT_GE(adsClosed, 1) << "the level selection's interstitial, closed by the player's tap, is in the session";
    w.requestQuit();  // the window closed: the game's quit path, after the last frame
    driver::SessionRecording::finish(recorder.get(), o, err);
    EXPECT_NE(err.str().find("recorded " + std::to_string(frames) + " frames"), std::string::npos) << err.str();
    // The recorded end, as the replay must find it.
    for (const auto& p : engine::SessionCheck::take(w, {}, &driver::SessionCheckpoints::probe))
      if (p.name != "store") endParts += (endParts.empty() ? "" : "; ") + p.name + " " + p.text;
  }
  int code = 0;
  const std::string first = replay(file, code);
  ASSERT_EQ(code, 0) << first;
  EXPECT_NE(first.find("window session, " + std::to_string(frames) + " frames"), std::string::npos) << first;
  EXPECT_NE(first.find("in scene Chapter_1, every checkpoint matched"), std::string::npos) << first;
  EXPECT_NE(first.find("checkpoint end: " + endParts + "; store "), std::string::npos) << endParts << "\n" << first;
  // The player's hand won the fight: the kills and their cash are in what replayed alike.
  EXPECT_EQ(endParts.find("kills 0 of"), std::string::npos) << endParts;
  EXPECT_EQ(endParts.find("cash 0"), std::string::npos) << endParts;
  // Compact: at this rate ten minutes of play stay under a megabyte.
  EXPECT_LT(std::filesystem::file_size(file) * 20, 1'000'000u) << "bytes for 30 s of play";
  int again = 0;
  EXPECT_EQ(replay(file, again), first);
  EXPECT_EQ(again, 0);
  std::remove(file.c_str());
}

}  // namespace
