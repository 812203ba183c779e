/*
 * Reads the weapon screen and the weapon table into one list, then makes its choices from that
 * list alone. The strongest owned weapon sets a bar, the cheapest unowned weapon above the bar is
 * the next to buy, and its price is the reserve. Results are positions in the list, with -1 for
 * none.
 */
#include "driver/SpendingPlan.h"

#include "frontend/ItemSelectionManager.h"
#include "kit/fpskit/WeaponTable.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace driver {

std::vector<SpendingPlan::Weapon> SpendingPlan::weapons(engine::World& w) {
  std::vector<Weapon> out;
  engine::GameObject* panel = w.FindIncludingInactive("Canvas/ItemSelectionPanel");
  auto* screen = panel ? panel->GetComponent<game::ItemSelectionManager>() : nullptr;
  if (!screen) return out;
  const fpskit::WeaponTable& table = fpskit::WeaponTable::of(w);
  for (int i = 0; i < int(screen->itemsList.size()); ++i) {
    const auto& item = screen->itemsList[std::size_t(i)];
    Weapon x;
    x.index = i;
    x.name = item.itemName;
    x.price = item.itemPrice;
    x.owned = screen->isOwned(i);
    // Weapon numbers start at 1. A name without a match keeps number 0 and damage 0, so nextWeapon
    // passes it over.
    for (int n = 1; n <= table.count(); ++n)
      if (table.weapon(n).name == item.itemName) {
        x.number = n;
        x.sustainedDamage = table.weapon(n).sustainedDamage();
      }
    out.push_back(x);
  }
  return out;
}

int SpendingPlan::strongestOwned(const std::vector<Weapon>& list) {
  int best = -1;
  for (int i = 0; i < int(list.size()); ++i)
    if (list[std::size_t(i)].owned && (best < 0 || list[std::size_t(i)].sustainedDamage > list[std::size_t(best)].sustainedDamage))
      best = i;
  return best;
}

int SpendingPlan::nextWeapon(const std::vector<Weapon>& list) {
  const int strongest = strongestOwned(list);
  const float bar = strongest >= 0 ? list[std::size_t(strongest)].sustainedDamage : 0;
  int next = -1;
  for (int i = 0; i < int(list.size()); ++i) {
    const Weapon& x = list[std::size_t(i)];
    // Owned damage 40, unowned 35 at 100, 60 at 900 and 80 at 700: the first is too weak, and the
    // 80 wins at 700.
    if (x.owned || x.sustainedDamage <= bar) continue;
    if (next < 0 || x.price < list[std::size_t(next)].price) next = i;
  }
  return next;
}

int SpendingPlan::reserve(const std::vector<Weapon>& list) {
  const int next = nextWeapon(list);
  return next >= 0 ? list[std::size_t(next)].price : 0;
}

}  // namespace driver
