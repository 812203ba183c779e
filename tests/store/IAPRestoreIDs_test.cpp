// Restored product ids: the text form, the JSON form the plug-in sends, bad documents ignored by
// the hub, and the restore component's actions while enabled.
#include <gtest/gtest.h>

#include "platform/engine/World.h"
#include "store/IAPRestoreIDs.h"
#include "store/RXIAPListener.h"
#include "store/RXIAPRestore.h"

namespace {

using game::IAPRestoreIDs;

TEST(IAPRestoreIDs, TextForm) {
  IAPRestoreIDs ids;
  // A status of -1 marks an object that has not been filled, which the JSON test relies on to
  // detect a stray write.
  EXPECT_EQ(ids.toString(), "status: -1 count: 0 productIds: ");
  ids.status = 1;
  ids.count = 2;
  ids.productIds = {"unlock_all", "all_weapons"};
  // Each id adds " [index] id : " with its own leading space, so two spaces stand before every
  // bracket.
  EXPECT_EQ(ids.toString(), "status: 1 count: 2 productIds:  [0] unlock_all :  [1] all_weapons : ");
}

TEST(IAPRestoreIDs, JsonForm) {
  IAPRestoreIDs ids;
  ASSERT_TRUE(IAPRestoreIDs::fromJson(R"({"status": 0, "count": 1, "productIds": ["unlock_all"]})", ids));
  EXPECT_EQ(ids.status, 0);
  EXPECT_EQ(ids.count, 1);
  EXPECT_EQ(ids.productIds, std::vector<std::string>{"unlock_all"});
  // The documents fail on syntax, on not being an object, on a missing field, on a wrong type or
  // on range. 4294967296 is 2^32: cut down to 32 bits it would become 0, which is a valid status.
  const char* bad[] = {"", "not json", "[]", R"({"count": 1, "productIds": []})", R"({"status": "0", "count": 1, "productIds": []})",
                       R"({"status": 0, "count": 1, "productIds": [1]})", R"({"status": 0, "count": 1})",
                       R"({"status": 4294967296, "count": 1, "productIds": []})"};
  for (const char* text : bad) {
    IAPRestoreIDs untouched;
    EXPECT_FALSE(IAPRestoreIDs::fromJson(text, untouched)) << text;
    // A failed parse must not leave a half-filled result behind.
    EXPECT_EQ(untouched.status, -1) << text;
  }
}

TEST(RXIAPRestore, RunsItsActionsWhileEnabledAndIgnoresBadDocuments) {
  engine::World w;
  game::RXIAPRestore* restore = nullptr;
  {
    engine::World::BuildScope scope(w);
    restore = &w.CreateGameObject("Restore").AddComponent<game::RXIAPRestore>();
  }
  std::vector<std::string> got;
  restore->onRestoreFetch.AddListener([&](const IAPRestoreIDs& ids) { got = ids.productIds; });
  game::RXIAPListener::purchaseRestored("{oops");
  EXPECT_TRUE(got.empty());
  EXPECT_TRUE(w.log().contains("purchaseRestored: ignored a restore document that does not parse"));
  game::RXIAPListener::purchaseRestored(R"({"status": 1, "count": 1, "productIds": ["unlock_all"]})");
  EXPECT_EQ(got, std::vector<std::string>{"unlock_all"});
  // Cleared so that an empty list afterwards proves that the disabled component did not run its
  // action.
  got.clear();
  restore->SetEnabled(false);
  game::RXIAPListener::purchaseRestored(R"({"status": 1, "count": 1, "productIds": ["unlock_all"]})");
  EXPECT_TRUE(got.empty());
  restore->fetchRestoreIds();  // no store adapter: only logged
  EXPECT_TRUE(w.log().contains("RestorePurchases FAIL. Not initialized."));
}

TEST(RXIAPListener, PricesAreLoggedAndRaised) {
  engine::World w;
  std::string seen;
  auto id = game::RXIAPListener::OnProductPriceSuccess->AddListener(
      [&](const std::string& product, const std::string& price) { seen = product + "=" + price; });
  game::RXIAPListener::productPriceSuccessFull("remove_ads", "$2.99");
  EXPECT_EQ(seen, "remove_ads=$2.99");
  EXPECT_TRUE(w.log().contains("ProductPriceInfoClassData: remove_ads"));
  EXPECT_TRUE(w.log().contains("ProductPriceInfoClassData: $2.99"));
  // The event is static and outlives this test, while the listener holds a reference to the local
  // string. It must be removed before that string goes out of scope.
  game::RXIAPListener::OnProductPriceSuccess->RemoveListener(id);
  game::RXIAPListener::purchaseSuccessfull("x");  // no subscribers: nothing to raise
}

}  // namespace
