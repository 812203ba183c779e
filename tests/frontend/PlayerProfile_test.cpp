// The profile: a fresh player's name and counts, an emptied field that stores nothing, a rename
// stored and counted in characters (not bytes).
#include "frontend/PlayerProfile.h"

#include <gtest/gtest.h>

#include "platform/engine/World.h"
#include "progress/StoredKeys.h"

namespace {

// Drives a real PlayerProfile through its name field and checks its labels and the stored name.
// The first Step fills the labels from game::keys, so counts have to be stored before it; after
// that a change in the field reaches the label, the counter and the store at once.
class PlayerProfileTest : public ::testing::Test {
 protected:
  PlayerProfileTest() {
    engine::World::BuildScope scope(w);
    auto& go = w.CreateGameObject("Profile");
    profile = &go.AddComponent<game::PlayerProfile>();
    input = &w.CreateGameObject("Input").AddComponent<engine::ui::InputField>();
    input->characterLimit = 12;
    profile->playerNameInput = input;
    auto text = [&](const char* n) { return &w.CreateGameObject(n).AddComponent<engine::ui::Text>(); };
    profile->playerNameText = text("Name");
    profile->characterLimitText = text("Limit");
    profile->killsText = text("Kills");
    profile->killsRankingText = text("KillsRank");
    profile->headShotsText = text("Heads");
    profile->headShotsRankingText = text("HeadsRank");
  }
  engine::World w;
  game::PlayerProfile* profile = nullptr;
  engine::ui::InputField* input = nullptr;
};

TEST_F(PlayerProfileTest, AFreshPlayer) {
  w.Step();
  EXPECT_EQ(profile->playerNameText->text, "User123");
  EXPECT_EQ(input->text(), "User123");
  // User123 has seven characters, and 12 is the limit set on the field in the fixture.
  EXPECT_EQ(profile->characterLimitText->text, "7/12");
  for (auto* t : {&profile->killsText, &profile->killsRankingText, &profile->headShotsText, &profile->headShotsRankingText})
    EXPECT_EQ((*t)->text, "0");
  EXPECT_FALSE(game::keys::PlayerName.exists());  // reading the default stores nothing
}

TEST_F(PlayerProfileTest, RenameStoresTheNameAndAnEmptyFieldStoresNothing) {
  game::keys::Kills.set(12);
  game::keys::Headshots.set(3);
  w.Step();
  EXPECT_EQ(profile->killsText->text, "12");
  // The ranking label shows the same head-shot count that was stored.
  EXPECT_EQ(profile->headShotsRankingText->text, "3");
  input->SetText("Zoë");
  EXPECT_EQ(game::keys::PlayerName.get(), "Zoë");
  EXPECT_EQ(profile->playerNameText->text, "Zoë");
  // In UTF-8 the ë takes two bytes, so counting bytes would show 4/12.
  EXPECT_EQ(profile->characterLimitText->text, "3/12");
  input->SetText("");
  EXPECT_EQ(game::keys::PlayerName.get(), "Zoë");
  // The label keeps the last valid name too, although the field itself is empty.
  EXPECT_EQ(profile->playerNameText->text, "Zoë");
}

}  // namespace
