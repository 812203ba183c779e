// A mission never freezes without an outcome: on every way a mission of either framework ends
// (completion, time-out, death, and a pause), whatever mode the store holds, the time scale is 0
// only while a panel the player can leave it by is showing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "hud/GamePlayPanel.h"
#include "mission/GameController.h"
#include "mission/GameStat.h"
#include "mission/LevelController.h"
#include "mission/MyNPCWaveManager.h"
#include "mission/UIController.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/UiClick.h"
#include "kit/fpskit/EnemyRegistry.h"
#include "kit/fpskit/Npc.h"
#include "kit/fpskit/Player.h"
#include "platform/sdk/RecordingAnalytics.h"
#include "scenes/SceneRegistry.h"

namespace {

enum class Path { Complete, Time, Death, Pause };
const char* name(Path p) {
  switch (p) {
    case Path::Complete: return "complete";
    case Path::Time: return "time";
    case Path::Death: return "death";
    case Path::Pause: return "pause";
  }
  return "?";
}

bool clickable(const engine::Ref<engine::ui::Button>& b) { return b && b->clickable(); }

// A way out of a stopped game: an end or pause panel's home, replay, resume or next button, or
// the objectives' OK.
bool panelToLeaveBy(engine::World& w) {
  for (auto* p : w.FindObjectsOfType<game::GamePlayPanel>())
    if (clickable(p->HomeBtn) || clickable(p->ReplayBtn) || clickable(p->resumeBtn) || clickable(p->nextBtn)) return true;
  engine::GameObject* ok = w.FindIncludingInactive("Panels/ObjectivePanel/OkButton");
  auto* okBtn = ok ? ok->GetComponent<engine::ui::Button>() : nullptr;
  return okBtn && okBtn->clickable();
}

struct Mission {
  engine::World w;
  explicit Mission(const char* mode) {
    w.setService<sdk::Analytics>(std::make_shared<sdk::RecordingAnalytics>());
    scenes::SceneRegistry::registerBuildList(w);
    if (mode) w.prefs().SetString("InfiniteMode", mode);
  }
  // Steps `frames` frames, counting those in which the game stood still with no way out.
  int frozenFrames(int frames) {
    int frozen = 0;
    for (int i = 0; i < frames; ++i) {
      w.Step();
      if (engine::Time::timeScale() == 0 && !panelToLeaveBy(w)) ++frozen;
    }
    return frozen;
  }
  void pressOk() {
    engine::GameObject* ok = w.FindIncludingInactive("Panels/ObjectivePanel/OkButton");
    ASSERT_NE(ok, nullptr);
    ASSERT_EQ(engine::ui::Click(*ok), engine::ui::ClickResult::Clicked);
  }
  void killAllListed() {
    auto* reg = w.FindObjectOfType<fpskit::EnemyRegistry>();
    if (!reg) return;
    auto listed = reg->enemies;  // a death leaves the list
    for (auto& e : listed) {
      if (!e || e->dead) continue;
      fpskit::DamageInfo d;
      d.amount = 1e6f;
      d.distance = 30;
      e->ApplyDamage(d);
    }
  }
  fpskit::Player& player() { return *w.FindObjectOfType<fpskit::Player>(); }
};

// Every mode a store can hold when a mission starts: absent, empty, unknown, campaign, endless.
const char* const kModes[] = {nullptr, "", "Maybe", "No", "Yes"};

TEST(OutcomePanels, AChapterMissionStopsTimeOnlyUnderAPanelItCanBeLeftBy) {
  for (const char* mode : kModes) {
    for (Path path : {Path::Complete, Path::Time, Path::Death, Path::Pause}) {
      const std::string what = std::string(mode ? mode : "(absent)") + " / " + name(path);
      Mission m(mode);
      m.w.LoadScene("Chapter_1");
      // Level 1-1: the opening shot over the arena, then the objectives half a second later.
      EXPECT_EQ(m.frozenFrames(6 * 60), 0) << what;
      m.pressOk();
      EXPECT_EQ(m.frozenFrames(30), 0) << what;
      auto& director = game::MyNPCWaveManager::instance.get();
      ASSERT_TRUE(director) << what;
      switch (path) {
        case Path::Complete:
          // Kill what the quota asks for, as it comes (the endless mode never completes: it runs on).
          for (int round = 0; round < 40 && !game::GameStat::instance->isGameEnd; ++round) {
            m.killAllListed();
            EXPECT_EQ(m.frozenFrames(30), 0) << what;
          }
          break;
        case Path::Time:
          director->min = 0;
          director->sec = 1;
          break;
        case Path::Death: m.player().ApplyDamage(1e6f); break;
        case Path::Pause: game::GameStat::instance->PauseFun(); break;
      }
      EXPECT_EQ(m.frozenFrames(900), 0) << what;
      // Whatever was stored, the mission settled a mode and kept the endless one.
      EXPECT_EQ(m.w.prefs().GetString("InfiniteMode", "absent"), std::string(mode && std::string(mode) == "Yes" ? "Yes" : "No"))
          << what;
      if (path == Path::Death || path == Path::Time) {
        EXPECT_EQ(engine::Time::timeScale(), 0) << what << ": no outcome";
      }
    }
  }
}

TEST(OutcomePanels, ALevelListMissionStopsTimeOnlyUnderAPanelItCanBeLeftBy) {
  for (const char* mode : kModes) {
    for (Path path : {Path::Complete, Path::Time, Path::Death, Path::Pause}) {
      const std::string what = std::string(mode ? mode : "(absent)") + " / " + name(path);
      Mission m(mode);
      m.w.prefs().SetInt("SelectedLevel", 1);
      m.w.LoadScene("GamePlay");
      EXPECT_EQ(m.frozenFrames(30), 0) << what;
      EXPECT_EQ(engine::Time::timeScale(), 0) << what << ": the objectives wait";
      m.pressOk();
      auto& gc = game::GameController::instance.get();
      ASSERT_TRUE(gc) << what;
      game::LevelController* level = gc->currentController();
      ASSERT_NE(level, nullptr);
      switch (path) {
        case Path::Complete: m.killAllListed(); break;
        case Path::Time: level->timeForTHisLevel = 1; break;
        case Path::Death: m.player().ApplyDamage(1e6f); break;
        case Path::Pause: game::UIController::instance->ShowPausePanel(); break;
      }
      EXPECT_EQ(m.frozenFrames(400), 0) << what;
      EXPECT_EQ(engine::Time::timeScale(), 0) << what << ": no outcome";
      EXPECT_EQ(m.w.prefs().GetString("InfiniteMode", "absent"), std::string(mode && std::string(mode) == "Yes" ? "Yes" : "No"))
          << what;
    }
  }
}

}  // namespace
