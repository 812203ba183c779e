// A designer's change in its one data place, seen in a mission or a screen: the shipped data
// copied to a folder of its own, one value changed there, and the game run on that folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "kit/fpskit/DamageInfo.h"
#include "kit/fpskit/EnemyRegistry.h"
#include "kit/fpskit/Npc.h"
#include "frontend/ItemSelectionManager.h"
#include "kit/kits/DailyRewards.h"
#include "mission/GameStat.h"
#include "mission/MyNPCWaveManager.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Text.h"
#include "platform/sdk/RecordingAnalytics.h"
#include "progress/StoredKeys.h"
#include "scenes/ChapterData.h"
#include "scenes/ChapterScene.h"
#include "scenes/SceneRegistry.h"
#include "store/IN_APP_GameCont.h"
#include "store/ProductCatalogue.h"

namespace {

// The shipped data in a temporary folder, FPS_DATA_DIR pointing at it while the test runs.
class DesignerData {
 public:
  explicit DesignerData(const std::string& name) : dir_(testing::TempDir() + "/designer_" + name) {
    std::filesystem::remove_all(dir_);
    std::filesystem::copy(scenes::ChapterData::dataDir(), dir_, std::filesystem::copy_options::recursive);
    setenv("FPS_DATA_DIR", dir_.c_str(), 1);
  }
  ~DesignerData() { unsetenv("FPS_DATA_DIR"); }
  // Changes one value of a file of the folder (a JSON pointer into it).
  void set(const std::string& file, const std::string& pointer, const nlohmann::json& value) {
    const std::string path = dir_ + "/" + file;
    nlohmann::json doc;
    std::ifstream(path) >> doc;
    doc[nlohmann::json::json_pointer(pointer)] = value;
    std::ofstream(path, std::ios::trunc) << doc.dump(2);
  }

 private:
  std::string dir_;
};

struct GameWorld {
  engine::World w;
  explicit GameWorld(const std::string& scene) {
    w.setService<sdk::Analytics>(std::make_shared<sdk::RecordingAnalytics>());
    scenes::SceneRegistry::registerBuildList(w);
    w.LoadScene(scene);
    w.StepFrames(3);
  }
};

TEST(DesignerChange, TheKillPaymentOfTheEconomyFileIsWhatAMissionPays) {
  DesignerData data("kill");
  data.set("economy.json", "/chapter/killCash", 333);
  GameWorld g(scenes::ChapterScene::sceneName(0));
  engine::World& w = g.w;
  auto& director = game::MyNPCWaveManager::instance.get();
  ASSERT_TRUE(director);
  ASSERT_TRUE(director->enemyRegistry);
  ASSERT_FALSE(director->enemyRegistry->enemies.empty());
  fpskit::DamageInfo kill;
  kill.amount = 100000;
  director->enemyRegistry->enemies.front()->ApplyDamage(kill);
  w.StepFrames(2);
  game::GameStat::instance.get()->FailFun("time");  // the result is paid with the failure too
  EXPECT_EQ(director->Coinenemykilled->text, "333");
  EXPECT_EQ(director->totalEnemykilled->text, "1");
}

TEST(DesignerChange, AnEnemyKindsWalkingSpeedInTheEnemiesFileIsHowItWalksInEveryChapter) {
  DesignerData data("walk");
  data.set("enemies.json", "/enemies/0/walkSpeed", 4.25);  // "Rifleman", in every chapter
  for (int e : {0, 5}) {
    GameWorld g(scenes::ChapterScene::sceneName(e));
    auto& director = game::MyNPCWaveManager::instance.get();
    ASSERT_TRUE(director);
    ASSERT_FALSE(director->typesOfNPC.empty());
    auto* rifleman = director->typesOfNPC[0]->GetComponent<fpskit::Npc>();
    EXPECT_FLOAT_EQ(rifleman->walkSpeed, 4.25f) << e;
    // The spawned ones are made from the templates: each walks at its kind's speed.
    for (auto& enemy : director->enemyRegistry->enemies)
      EXPECT_TRUE(enemy->walkSpeed == 4.25f || enemy->walkSpeed == director->typesOfNPC[1]->GetComponent<fpskit::Npc>()->walkSpeed);
  }
}

TEST(DesignerChange, AWeaponsPriceInItsFileIsWhatTheWeaponScreenShows) {
  DesignerData data("price");
  data.set("weapons.json", "/weapons/2/price", 1234);  // weapon 3
  GameWorld g("MainMenu");
  auto* screen = g.w.FindObjectOfType<game::ItemSelectionManager>(true);
  ASSERT_TRUE(screen);
  ASSERT_GE(screen->itemsList.size(), 3u);
  EXPECT_EQ(screen->itemsList[2].itemPrice, 1234);
  screen->counter = 2;
  screen->InitItem();
  ASSERT_TRUE(screen->itemPriceTxt);
  EXPECT_EQ(screen->itemPriceTxt->text, "1234");
}

TEST(DesignerChange, ADailyRewardInTheEconomyFileIsWhatItsTileShowsAndItsClaimPays) {
  DesignerData data("daily");
  data.set("economy.json", "/dailyRewards/0/amount", 777);  // day 1 pays cash
  GameWorld g("MainMenu");
  auto* daily = g.w.FindObjectOfType<kits::DailyRewards>(true);
  ASSERT_TRUE(daily);
  daily->CheckAvailability();
  ASSERT_FALSE(daily->dayTexts.empty());
  EXPECT_EQ(daily->dayTexts[0]->text, "Day 1 >\n777 Cash");
  const int before = game::keys::Cash.get();
  ASSERT_TRUE(daily->Claim());
  EXPECT_EQ(game::keys::Cash.get(), before + 777);
}

TEST(DesignerChange, ACashBoxsPaymentInTheEconomyFileIsWhatTheStoreShowsAndItsPurchasePays) {
  DesignerData data("cashbox");
  data.set("economy.json", "/purchases/cash_box_1/cash", 12345);
  GameWorld g("MainMenu");
  auto* store = g.w.FindObjectOfType<game::IN_APP_GameCont>(true);
  ASSERT_TRUE(store);
  ASSERT_FALSE(store->listCashes.empty());
  EXPECT_EQ(store->listCashes[0].gameCashText, "12,345");
  const int before = game::keys::Cash.get();
  EXPECT_TRUE(game::ProductCatalogue::grant("cash_box_1"));  // the store's answer for the box
  EXPECT_EQ(game::keys::Cash.get(), before + 12345);
  ASSERT_TRUE(store->confirmCash);
  EXPECT_EQ(store->confirmCash->text, "12,345 CASH !");
}

}  // namespace
