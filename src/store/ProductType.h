#pragma once
// What a purchase button says its product is. Informational only: every product is registered with
// the store as a consumable, and ownership of unlocks lives in the progress store.
namespace game {

enum class ProductType { CONSUMEABLE = 0, NONCONSUMABLE = 1, SUBSCRIPTION = 2 };

}  // namespace game
