/*
 * Reads the product list from JSON into a catalogue and pays out a purchase by its product id.
 * Loading works on a local catalogue and takes the products first, because cash boxes, unlock
 * buttons and offers are checked against their ids; the caller's object changes only when the
 * whole document has passed. The static lookup and the grant read the world's current catalogue,
 * which loading does not set. Cash amounts are not kept here but asked of the economy when a box
 * is shown or a purchase is paid.
 */
#include "store/ProductCatalogue.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "platform/engine/DataReader.h"
#include "progress/Economy.h"
#include "progress/GameConfiguration.h"
#include "progress/StoredKeys.h"
#include "store/CashBundlesScreen.h"
#include "store/IN_APP_GameCont.h"
#include "store/cashBundlesManager.h"

namespace game {

engine::WorldStatic<ProductCatalogue> ProductCatalogue::current;

namespace {

using engine::DataReader;
using json = DataReader::json;

// "grant"'s choices, in Grant's order.
constexpr std::string_view kGrantNames[] = {"bundle", "levels", "cash", "weapon"};

}  // namespace

std::string ProductCatalogue::defaultPath() {
  const char* dir = std::getenv("FPS_DATA_DIR");
  // An environment variable that is set but empty counts as unset; the unquoted FPS_DATA_DIR is a
  // macro holding the fallback folder.
  return std::string(dir && *dir ? dir : FPS_DATA_DIR) + "/products.json";
}

bool ProductCatalogue::load(const std::string& path, ProductCatalogue& out, std::string& error) {
  std::optional<json> doc = DataReader::readObject(path, error);
  if (!doc) return false;
  DataReader r(path, {.objectBeforeKey = true});
  ProductCatalogue c;
  // The pointer refers into c.products and goes stale when the vector grows, so it must not be
  // kept while products are still being added.
  auto productOf = [&c](const std::string& id) -> const Product* {
    for (const auto& p : c.products)
      if (p.id == id) return &p;
    return nullptr;
  };
  // An entry that must name a product of "products".
  auto productId = [&](const json& v, const std::string& at) {
    std::string id = r.textAt(v, at);
    // The lookup is skipped once reading has failed, so an unreadable entry is not reported as an
    // unknown id as well.
    if (r.ok() && !productOf(id)) r.fail(at, "must be a product id of \"products\" (is \"" + id + "\")");
    return id;
  };

  const json* products = r.array(*doc, "", "products", 1);
  for (std::size_t i = 0; products && i < products->size() && r.ok(); ++i) {
    const json& p = (*products)[i];
    const std::string at = DataReader::at("products", i);
    Product product;
    product.id = r.text(p, at, "id");
    product.price = r.text(p, at, "price");
    const int grant = r.oneOf(p, at, "grant", kGrantNames);
    // The product is not in the list yet, so only earlier entries can match: with the same id at
    // indexes 0 and 2, the error names index 2.
    if (r.ok() && productOf(product.id)) r.fail(at + ".id", "repeats \"" + product.id + "\"");
    // Leaves before the cast below, which needs a valid choice index.
    if (!r.ok()) break;
    // The cast relies on kGrantNames and Grant having the same order: "cash" is index 2, and so is
    // Grant::Cash. A new kind needs the same place in both.
    product.grant = Grant(grant);
    switch (product.grant) {
      case Grant::Bundle:
        // A bundle is granted by handing its id to the screen's dispatch, so an id the dispatch
        // does not know is refused at load instead of after payment.
        if (!CashBundlesScreen::isDispatched(product.id)) r.fail(at + ".id", "is not a product the cash-bundles screen grants");
        break;
      case Grant::Levels:
        break;
      case Grant::Cash:  // what it pays: the economy's purchases (checked against it at start)
        break;
      case Grant::Weapon:
        product.weapon = r.integer(p, at, "weapon", 2, keys::kWeaponCount);
        break;
    }
    c.products.push_back(std::move(product));
  }

  if (const json* screen = r.object(*doc, "", "storeScreen")) {
    const json* boxes = r.array(*screen, "storeScreen", "cashBoxes");
    for (std::size_t i = 0; boxes && i < boxes->size() && r.ok(); ++i) {
      const json& b = (*boxes)[i];
      const std::string at = DataReader::at("storeScreen.cashBoxes", i);
      CashBox box;
      box.productId = r.text(b, at, "productId");
      box.actualCashText = r.text(b, at, "actualCashText");
      // By now every product has been read, so the pointer stays valid, and a box may name any
      // product wherever it stands in the file.
      const Product* p = r.ok() ? productOf(box.productId) : nullptr;
      if (r.ok() && (!p || p->grant != Grant::Cash)) r.fail(at + ".productId", "must name a product whose grant is cash");
      if (!r.ok()) break;
      c.cashBoxes.push_back(std::move(box));
    }
    // A button's position carries its meaning, so the list must have exactly three entries.
    const json* buttons = r.arrayBetween(*screen, "storeScreen", "unlockButtons", 3, 3);
    for (std::size_t i = 0; buttons && i < buttons->size() && r.ok(); ++i)
      c.unlockButtons.push_back(productId((*buttons)[i], DataReader::at("storeScreen.unlockButtons", i)));
  }
  if (const json* offers = r.object(*doc, "", "offers"))
    for (const char* type : {"Unlock_All_Game", "Unlock_All_Weapons", "Unlock_All_Levels"})
      if (const json* v = r.member(*offers, "offers", type)) c.offers[type] = productId(*v, DataReader::join("offers", type));
  if (const json* kit = r.object(*doc, "", "cashKit")) {
    c.cashKey = r.text(*kit, "cashKit", "cashKey");
    // The counters, the top bar and every grant show and add to keys::Cash; another key would be
    // a balance that nothing shows.
    if (r.ok() && c.cashKey != keys::Cash.name) r.fail("cashKit.cashKey", std::string("must be \"") + keys::Cash.name + "\"");
  }
  if (!r.ok()) {
    error = r.error();
    return false;
  }
  // Reached only without errors; a failed load leaves the caller's catalogue as it was.
  out = std::move(c);
  return true;
}

int ProductCatalogue::CashBox::cash() const { return Economy::current().purchase(productId).cash; }

std::string ProductCatalogue::CashBox::cashText() const { return Economy::grouped(cash()); }

// The result points into the current catalogue and must not be held after that catalogue is
// replaced.
const ProductCatalogue::Product* ProductCatalogue::find(const std::string& id) {
  for (const auto& p : current->products)
    if (p.id == id) return &p;
  return nullptr;
}

std::vector<std::string> ProductCatalogue::productIds() const {
  std::vector<std::string> ids;
  for (const auto& p : products) ids.push_back(p.id);
  return ids;
}

// True means that the id was found and its grant was called; it does not report what the grant
// did.
bool ProductCatalogue::grant(const std::string& id) {
  const Product* p = find(id);
  if (!p) return false;
  switch (p->grant) {
    case Grant::Bundle:
      CashBundlesScreen::dispatch(id, CashBundlesScreen::Instance());
      break;
    case Grant::Levels:
      // Without a live screen the unlock goes straight to the game configuration, so a purchase
      // can be granted in a scene that has no store.
      if (auto* screen = CashBundlesScreen::Instance()) screen->UnlockAllLevelSuccess();
      else GameConfiguration::UnlockAllLevelCallBack();
      break;
    case Grant::Cash: {
      const auto& boxes = current->cashBoxes;
      auto box = std::find_if(boxes.begin(), boxes.end(), [&](const CashBox& b) { return b.productId == id; });
      auto* screen = IN_APP_GameCont::Instance();
      // The box's position in the catalogue doubles as its index in the screen's listCashes, which
      // is scene data and may be shorter. With two entries there, box 1 goes through the screen,
      // while box 2 fails the test and its cash is added directly.
      if (screen && box != boxes.end() && int(box - boxes.begin()) < int(screen->listCashes.size()))
        screen->giveReward_ofIAP(int(box - boxes.begin()));
      else
        cashBundlesManager::addCash(Economy::current().purchase(id).cash);
      break;
    }
    case Grant::Weapon:
      GameConfiguration::WeaponInappPurchaseCallBack(p->weapon);
      break;
  }
  return true;
}

}  // namespace game
