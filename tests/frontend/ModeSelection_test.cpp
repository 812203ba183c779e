// The mode chooser: the mode it stores and the screen each choice opens.
#include <gtest/gtest.h>

#include "frontend/MenuRig.h"
#include "frontend/ModeSelection.h"
#include "platform/engine/World.h"
#include "progress/StoredKeys.h"

namespace {

namespace keys = game::keys;
namespace rig = game::test_rig;

TEST(ModeSelection, CampaignGoesToLevelsAndEndlessStraightToWeapons) {
  engine::World w;
  rig::FakeMenu* menu;
  game::ModeSelection* mode;
  engine::GameObject* chooser;
  {
    engine::World::BuildScope scope(w);
    menu = &rig::addMenu(w);
    chooser = &w.CreateGameObject("ModeSelection");
    mode = &chooser->AddComponent<game::ModeSelection>();
  }
  w.Step();
  mode->ShowGunSelection();
  EXPECT_EQ(keys::InfiniteMode.get(), "Yes");
  EXPECT_TRUE(menu->items->activeSelf());
  EXPECT_FALSE(menu->levels->activeSelf());
  EXPECT_FALSE(chooser->activeSelf());

  chooser->SetActive(true);
  mode->ShowLevelSelection();
  EXPECT_EQ(keys::InfiniteMode.get(), "No");
  EXPECT_TRUE(menu->levels->activeSelf());

  chooser->SetActive(true);
  menu->home->SetActive(false);
  mode->GoToMenu();
  EXPECT_TRUE(menu->home->activeSelf());
  EXPECT_FALSE(chooser->activeSelf());
  // One click sound in total for the three calls.
  EXPECT_EQ(menu->clicks, 1);
}

}  // namespace
