// The player placer: the level's own start in the campaign, a random detached one in the endless
// mode, nothing for another mode; one live placer.
#include "mission/LevelSettings.h"

#include <gtest/gtest.h>

#include "platform/engine/World.h"

namespace game {
namespace {

// Builds four starts whose values differ by index: start i has local x = i and a turn of 45 * i
// degrees. The player's final position and turn thus tell which start was used.
struct Placer {
  engine::World w;
  engine::Ref<LevelSettings> s;
  engine::Ref<engine::GameObject> player, parent;
  Placer(const char* mode, int storedLevel) {
    engine::World::BuildScope scope(w);
    player = &w.CreateGameObject("Player");
    parent = &w.CreateGameObject("Positions");
    // The offset separates local from world placement: start 2 is at x = 2 under its parent but at
    // x = 102 in the world.
    parent->transform().localPosition = {100, 0, 0};
    auto& ls = w.CreateGameObject("LevelSettings").AddComponent<LevelSettings>();
    ls.request.mode = mode;
    ls.request.environment = 1;
    ls.request.level = storedLevel;
    for (int i = 0; i < 4; ++i) {
      auto& p = w.CreateGameObject("Pos" + std::to_string(i), &parent->transform());
      p.transform().localPosition = {float(i), 0, 3};
      p.transform().localRotation = engine::Quaternion::Euler(0, 45.0f * float(i), 0);
      ls.LevelPositions.emplace_back(&p.transform());
    }
    ls.MyPlayer = &player->transform();
    s = &ls;
  }
};

TEST(LevelSettings, TheCampaignUsesTheStoredLevelsStart) {
  Placer p("No", 2);
  p.w.Step();
  EXPECT_EQ(p.s->SelectedLevel, 2);
  // Level 2 picks index 2. Its local position is copied, so x is 2 and not 102, and the turn is 2
  // * 45 = 90 degrees.
  EXPECT_EQ(p.player->transform().localPosition, (engine::Vector3{2, 0, 3}));
  EXPECT_NEAR(p.player->transform().localEulerAngles().y, 90, 0.01);
}

TEST(LevelSettings, TheEndlessModeDrawsAStartAndDetachesIt) {
  Placer p("Yes", 2);
  p.w.Step();
  int detached = -1;
  // The draw is random, so the test finds the chosen start by its missing parent. It then checks
  // the position and the log against that index.
  for (int i = 0; i < 4; ++i)
    if (!p.s->LevelPositions[std::size_t(i)]->parent()) detached = i;
  ASSERT_GE(detached, 0);
  EXPECT_EQ(p.parent->transform().childCount(), 3);
  // Detached, it keeps its place in the world: parent offset 100 plus its own.
  EXPECT_EQ(p.player->transform().localPosition, (engine::Vector3{100.0f + float(detached), 0, 3}));
  bool logged = false;
  for (auto& l : p.w.log().lines()) logged |= l.text == "Random: " + std::to_string(detached);
  EXPECT_TRUE(logged);
}

TEST(LevelSettings, AnotherModeLeavesThePlayerAndAStoredLevelPastTheListIsClamped) {
  {
    // The inner block ends this world before the next placer is built, since one live placer is
    // allowed.
    Placer p("", 2);
    p.w.Step();
    EXPECT_EQ(p.player->transform().localPosition, (engine::Vector3{0, 0, 0}));
  }
  Placer p("No", 11);
  p.w.Step();
  // Stored level 11 is past the four starts, so the last one, index 3, is used.
  EXPECT_EQ(p.player->transform().localPosition, (engine::Vector3{3, 0, 3}));
}

TEST(LevelSettings, ASecondPlacerDestroysItself) {
  Placer p("No", 0);
  p.w.Step();
  auto& second = p.w.CreateGameObject("Second").AddComponent<LevelSettings>();
  // Taken before the step, so that it turns empty when the object is destroyed.
  engine::Ref<engine::GameObject> go(&second.gameObject());
  p.w.StepFrames(2);
  EXPECT_FALSE(go);
  EXPECT_EQ(LevelSettings::instance.get().get(), p.s.get());
}

}  // namespace
}  // namespace game
