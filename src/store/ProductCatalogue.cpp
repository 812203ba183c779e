#include "store/ProductCatalogue.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/engine/JsonFile.h"
#include "progress/Economy.h"
#include "progress/GameConfiguration.h"
#include "progress/StoredKeys.h"
#include "store/CashBundlesScreen.h"
#include "store/IN_APP_GameCont.h"
#include "store/cashBundlesManager.h"

namespace game {

engine::WorldStatic<ProductCatalogue> ProductCatalogue::current;

namespace {

using json = nlohmann::json;

bool text(const json& obj, const char* key, std::string& out, const std::string& at, std::string& error) {
  if (!obj.is_object() || !obj.contains(key) || !obj[key].is_string() || obj[key].get<std::string>().empty()) {
    error = at + ".\"" + key + "\" must be a non-empty text";
    return false;
  }
  out = obj[key].get<std::string>();
  return true;
}

bool integer(const json& obj, const char* key, int lo, int hi, int& out, const std::string& at, std::string& error) {
  if (!obj.contains(key) || !obj[key].is_number_integer() || obj[key].get<long long>() < lo ||
      obj[key].get<long long>() > hi) {
    error = at + ".\"" + key + "\" must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
    return false;
  }
  out = int(obj[key].get<long long>());
  return true;
}

}  // namespace

std::string ProductCatalogue::defaultPath() {
  const char* dir = std::getenv("FPS_DATA_DIR");
  return std::string(dir && *dir ? dir : FPS_DATA_DIR) + "/products.json";
}

bool ProductCatalogue::load(const std::string& path, ProductCatalogue& out, std::string& error) {
  std::optional<json> read = engine::JsonFile::readObject(path, error);
  if (!read) return false;
  json& doc = *read;
  const std::string file = path + ": field \"";
  ProductCatalogue c;
  if (!doc.contains("products") || !doc["products"].is_array() || doc["products"].empty()) {
    error = file + "products\" must be a non-empty array";
    return false;
  }
  for (std::size_t i = 0; i < doc["products"].size(); ++i) {
    const auto& p = doc["products"][i];
    const std::string at = file + "products\"[" + std::to_string(i) + "]";
    Product product;
    std::string grant;
    if (!text(p, "id", product.id, at, error) || !text(p, "price", product.price, at, error) ||
        !text(p, "grant", grant, at, error))
      return false;
    if (std::any_of(c.products.begin(), c.products.end(),
                                          [&](const Product& o) { return o.id == product.id; })) {
      error = at + ".\"id\" repeats \"" + product.id + "\"";
      return false;
    }
    if (grant == "bundle") {
      product.grant = Grant::Bundle;
      if (!CashBundlesScreen::isDispatched(product.id)) {
        error = at + ".\"id\" is not a product the cash-bundles screen grants";
        return false;
      }
    } else if (grant == "levels") {
      product.grant = Grant::Levels;
    } else if (grant == "cash") {
      product.grant = Grant::Cash;  // what it pays: the economy's purchases (checked at start)
    } else if (grant == "weapon") {
      product.grant = Grant::Weapon;
      if (!integer(p, "weapon", 2, keys::kWeaponCount, product.weapon, at, error)) return false;
    } else {
      error = at + ".\"grant\" must be bundle, levels, cash or weapon";
      return false;
    }
    c.products.push_back(std::move(product));
  }
  auto productOf = [&c](const std::string& id) -> const Product* {
    for (const auto& p : c.products)
      if (p.id == id) return &p;
    return nullptr;
  };

  if (!doc.contains("storeScreen") || !doc["storeScreen"].is_object()) {
    error = file + "storeScreen\" must be an object";
    return false;
  }
  const auto& screen = doc["storeScreen"];
  if (!screen.contains("cashBoxes") || !screen["cashBoxes"].is_array()) {
    error = file + "storeScreen\".\"cashBoxes\" must be an array";
    return false;
  }
  for (std::size_t i = 0; i < screen["cashBoxes"].size(); ++i) {
    const auto& b = screen["cashBoxes"][i];
    const std::string at = file + "storeScreen\".\"cashBoxes\"[" + std::to_string(i) + "]";
    CashBox box;
    if (!text(b, "productId", box.productId, at, error) || !text(b, "actualCashText", box.actualCashText, at, error))
      return false;
    const Product* p = productOf(box.productId);
    if (!p || p->grant != Grant::Cash) {
      error = at + ".\"productId\" must name a product whose grant is cash";
      return false;
    }
    c.cashBoxes.push_back(std::move(box));
  }
  if (!screen.contains("unlockButtons") || !screen["unlockButtons"].is_array() || screen["unlockButtons"].size() != 3) {
    error = file + "storeScreen\".\"unlockButtons\" must be an array of 3 product ids";
    return false;
  }
  for (std::size_t i = 0; i < 3; ++i) {
    const auto& u = screen["unlockButtons"][i];
    if (!u.is_string() || !productOf(u.get<std::string>())) {
      error = file + "storeScreen\".\"unlockButtons\"[" + std::to_string(i) + "] must be a product id of \"products\"";
      return false;
    }
    c.unlockButtons.push_back(u.get<std::string>());
  }
  if (!doc.contains("offers") || !doc["offers"].is_object()) {
    error = file + "offers\" must be an object";
    return false;
  }
  for (const char* type : {"Unlock_All_Game", "Unlock_All_Weapons", "Unlock_All_Levels"}) {
    const auto& offers = doc["offers"];
    if (!offers.contains(type) || !offers[type].is_string() || !productOf(offers[type].get<std::string>())) {
      error = file + "offers\".\"" + type + "\" must be a product id of \"products\"";
      return false;
    }
    c.offers[type] = offers[type].get<std::string>();
  }
  if (!doc.contains("cashKit") || !doc["cashKit"].is_object()) {
    error = file + "cashKit\" must be an object";
    return false;
  }
  const auto& kit = doc["cashKit"];
  if (!text(kit, "cashKey", c.cashKey, file + "cashKit\"", error)) return false;
  if (c.cashKey != keys::Cash.name) {
    // The counters, the top bar and every grant show and add to keys::Cash; another key would be
    // a balance that nothing shows.
    error = file + "cashKit\".\"cashKey\" must be \"" + keys::Cash.name + "\"";
    return false;
  }
  out = std::move(c);
  return true;
}

int ProductCatalogue::CashBox::cash() const { return Economy::current().purchase(productId).cash; }

std::string ProductCatalogue::CashBox::cashText() const { return Economy::grouped(cash()); }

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

bool ProductCatalogue::grant(const std::string& id) {
  const Product* p = find(id);
  if (!p) return false;
  switch (p->grant) {
    case Grant::Bundle:
      CashBundlesScreen::dispatch(id, CashBundlesScreen::Instance());
      break;
    case Grant::Levels:
      if (auto* screen = CashBundlesScreen::Instance()) screen->UnlockAllLevelSuccess();
      else GameConfiguration::UnlockAllLevelCallBack();
      break;
    case Grant::Cash: {
      const auto& boxes = current->cashBoxes;
      auto box = std::find_if(boxes.begin(), boxes.end(), [&](const CashBox& b) { return b.productId == id; });
      auto* screen = IN_APP_GameCont::Instance();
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
