#pragma once
// The game's product catalogue, from data/products.json: every product id with its price and the
// kind of grant its purchase makes (what it pays is data/economy.json's `purchases`), the cash
// boxes and unlock buttons of the in-game store screen, the products of the three offers, and the
// cash kit's designer values. Validated at load (one error naming the file and the
// field). The loaded catalogue is kept per world; grant(id) is the grant of a purchase that no
// button is waiting for (delivered at start from an earlier run, or paid outside the game).
#include <map>
#include <string>
#include <vector>

#include "platform/engine/WorldStatic.h"

namespace game {

class ProductCatalogue {
 public:
  enum class Grant {
    Bundle,  // the cash-bundles screen's dispatch by product id
    Levels,  // all levels unlocked
    Cash,    // the economy's cash for the id, through the cash kit (a cash box of the in-game store screen)
    Weapon,  // weapon number `weapon`
  };
  struct Product {
    std::string id;
    std::string price;
    Grant grant = Grant::Bundle;
    int weapon = 0;
  };
  struct CashBox {
    std::string productId;
    std::string actualCashText;
    int cash() const;              // what the box pays: the economy's cash for its product
    std::string cashText() const;  // that cash as the box shows it ("20,000")
  };

  std::vector<Product> products;
  std::vector<CashBox> cashBoxes;
  std::vector<std::string> unlockButtons;      // index 0 everything, 1 all levels, 2 all weapons
  std::map<std::string, std::string> offers;   // offer type -> product id
  std::string cashKey;                         // the cash kit's CASH_STR_ASSIGN

  static bool load(const std::string& path, ProductCatalogue& out, std::string& error);
  static std::string defaultPath();  // $FPS_DATA_DIR/products.json, else the build's data folder

  // The world's catalogue; empty until set.
  static engine::WorldStatic<ProductCatalogue> current;
  static const Product* find(const std::string& id);
  std::vector<std::string> productIds() const;
  // Grants a purchase of `id` by the catalogue; false for an id it does not hold.
  static bool grant(const std::string& id);
};

}  // namespace game
