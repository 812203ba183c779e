// The products file: the shipped one loads; each bad value is refused naming the file and field;
// a purchase no button waits for is granted by its product's kind.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"
#include "store/ProductCatalogue.h"

namespace {

namespace fs = std::filesystem;
using game::ProductCatalogue;
using json = nlohmann::json;

// Parses the shipped file anew on each call, so a caller may spoil its copy without affecting the
// next one.
json shipped() {
  std::ifstream in(ProductCatalogue::defaultPath());
  return json::parse(in);
}

TEST(ProductCatalogue, TheShippedFileLoads) {
  ProductCatalogue c;
  std::string error;
  // ASSERT rather than EXPECT, because the checks below read a catalogue that exists only if the
  // load succeeded; the loader's message is printed on failure.
  ASSERT_TRUE(ProductCatalogue::load(ProductCatalogue::defaultPath(), c, error)) << error;
  for (const char* id : {"coins_pack1", "remove_ads", "unlock_all", "all_weapons", "unlock_all_levels", "starter_pack"}) {
    EXPECT_TRUE(std::any_of(c.products.begin(), c.products.end(), [&](const auto& p) { return p.id == id; })) << id;
  }
  // The order matters as well as the content: the store screen picks a product by its position
  // here, so swapping two ids would make a button sell the wrong unlock.
  EXPECT_EQ(c.unlockButtons, (std::vector<std::string>{"unlock_all", "unlock_all_levels", "all_weapons"}));
  EXPECT_EQ(c.offers.at("Unlock_All_Levels"), "unlock_all_levels");
  EXPECT_EQ(c.cashKey, "Cash");
  EXPECT_FALSE(c.cashBoxes.empty());
}

TEST(ProductCatalogue, BadValuesNameTheFileAndField) {
  // One change to a good document, and the text the loader must give after the file's path.
  struct Case {
    std::function<void(json&)> spoil;
    std::string message;
  };
  // Each case breaks a single thing, so the expected message has only one possible cause. Appended
  // products land at the index equal to the shipped count: with 6 shipped products the new one
  // would be products[6]. Computing that index keeps these cases valid when products are added to
  // the file.
  const Case cases[] = {
      {[](json& d) { d.erase("products"); }, "products: is missing"},
      {[](json& d) { d["products"] = "all"; }, "products: must be a list"},
      {[](json& d) { d["products"][0]["price"] = 1.99; }, "products[0].price: must be a non-empty text"},
      {[](json& d) { d["products"][0]["grant"] = 2; }, "products[0].grant: must be one of bundle, levels, cash, weapon (is 2)"},
      {[](json& d) { d["products"][0].erase("grant"); }, "products[0].grant: is missing"},
      {[](json& d) { d["products"][0]["grant"] = "gift"; }, "products[0].grant: must be one of bundle, levels, cash, weapon (is \"gift\")"},
      {[](json& d) { d["products"][1]["id"] = "coins_pack1"; }, "products[1].id: repeats \"coins_pack1\""},
      {[](json& d) { d["products"].push_back({{"id", "gems"}, {"price", "$1"}, {"grant", "bundle"}}); },
       "products[" + std::to_string(shipped()["products"].size()) + "].id: is not a product the cash-bundles screen grants"},
      {[](json& d) { d["products"].push_back({{"id", "w"}, {"price", "$1"}, {"grant", "weapon"}, {"weapon", 1}}); },
       "products[" + std::to_string(shipped()["products"].size()) + "].weapon: must be from 2 to 17 (is 1)"},
      {[](json& d) { d["storeScreen"]["cashBoxes"][0]["productId"] = "coins_pack1"; },
       "storeScreen.cashBoxes[0].productId: must name a product whose grant is cash"},
      {[](json& d) { d["storeScreen"]["unlockButtons"] = {"unlock_all"}; },
       "storeScreen.unlockButtons: needs exactly 3 entries (has 1)"},
      {[](json& d) { d["storeScreen"]["unlockButtons"][2] = "nothing"; },
       "storeScreen.unlockButtons[2]: must be a product id of \"products\" (is \"nothing\")"},
      {[](json& d) { d["offers"].erase("Unlock_All_Game"); }, "offers.Unlock_All_Game: is missing"},
      {[](json& d) { d["offers"]["Unlock_All_Levels"] = "levels"; },
       "offers.Unlock_All_Levels: must be a product id of \"products\" (is \"levels\")"},
      {[](json& d) { d["storeScreen"] = json::array(); }, "storeScreen: must be an object"},
      {[](json& d) { d["cashKit"]["cashKey"] = "PlayerCash"; }, "cashKit.cashKey: must be \"Cash\""},
  };
  // The process id keeps test processes running at the same time from overwriting each other's
  // file.
  const fs::path path = fs::temp_directory_path() / ("fps_products_" + std::to_string(::getpid()) + ".json");
  for (const auto& c : cases) {
    json doc = shipped();
    c.spoil(doc);
    // The stream is a temporary, destroyed at the end of this statement, so the text is flushed
    // and the file closed before load() opens it. Opening it again also truncates what the
    // previous case wrote.
    std::ofstream(path) << doc.dump();
    ProductCatalogue out;
    std::string error;
    EXPECT_FALSE(ProductCatalogue::load(path.string(), out, error)) << c.message;
    // Exact equality, so the message must start with the path and hold nothing beyond the one
    // fault.
    EXPECT_EQ(error, path.string() + ": " + c.message);
  }
  fs::remove(path);
}

TEST(ProductCatalogue, GrantsByKindWithoutAnyScreen) {
  engine::World w;
  std::string error;
  // Loads into the current catalogue, because grant() receives only an id and has to look up its
  // kind there.
  ASSERT_TRUE(ProductCatalogue::load(ProductCatalogue::defaultPath(), ProductCatalogue::current.get(), error));
  // at() throws on an empty list, which fails the test instead of reading past the end.
  const auto& box = ProductCatalogue::current->cashBoxes.at(0);
  EXPECT_TRUE(ProductCatalogue::grant(box.productId));
  // The new world starts with no cash, so the balance afterwards is exactly what the grant paid.
  EXPECT_EQ(w.prefs().GetInt("Cash", 0), box.cash());
  // Without this check a box worth 0 would pass the comparison above even if nothing had been
  // granted.
  EXPECT_GT(box.cash(), 0);
  EXPECT_TRUE(ProductCatalogue::grant("weapon_5"));
  EXPECT_EQ(w.prefs().GetInt("SCRIFLE", 0), 1);
  EXPECT_TRUE(ProductCatalogue::grant("unlock_all_levels"));
  EXPECT_EQ(w.prefs().GetInt("UNLOCK_LEVELS", 0), 1);
  EXPECT_TRUE(ProductCatalogue::grant("remove_ads"));
  EXPECT_EQ(w.prefs().GetInt("RXNoAds_inapp", 0), 1);
  // An id outside the catalogue returns false, which lets the caller tell an unknown product from
  // one that was granted.
  EXPECT_FALSE(ProductCatalogue::grant("android.test.purchased"));
}

}  // namespace
