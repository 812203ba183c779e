/*
 * Reads and writes the player's stored settings and progress, and carries out the grants that
 * follow purchases and rewards. A grant stores its result first, then shows a success message;
 * purchases also log an analytics event. The popup, analytics, menu, ads and top bar are looked up
 * at each use and skipped when absent, so a grant is stored without them. operations() offers the
 * same grants by name, with a loosely typed argument.
 */
#include "progress/GameConfiguration.h"

#include <limits>

#include "platform/engine/GameObject.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"
#include "roles/AdsRole.h"
#include "roles/AnalyticsRole.h"
#include "roles/MainMenuOffersRole.h"
#include "roles/MessagePopupRole.h"
#include "roles/Partner.h"
#include "progress/Economy.h"
#include "progress/StoredIndex.h"
#include "progress/StoredKeys.h"
#include "roles/TopBarRole.h"
#include "progress/Money.h"

namespace game {

// These constants copy their names from keys, so code using the strings and code using the typed
// keys reach the same stored value.
const std::string GameConfiguration::CashKey = keys::Cash.name;
const std::string GameConfiguration::SelectedItemKey = keys::SelectedItem.name;
const std::string GameConfiguration::SelectedLevelKey = keys::SelectedLevel.name;
const std::string GameConfiguration::CompletedLevelsKey = keys::CompletedLevels.name;
const std::string GameConfiguration::SelectedEnvironmentKey = keys::SelectedEnvironment.name;
const std::string GameConfiguration::SoundKey = keys::SoundKey.name;
const std::string GameConfiguration::MusicKey = keys::MusicKey.name;
const std::string GameConfiguration::isPlayedFirstTimeKey = keys::isPlayedFirstTimeKey.name;
const std::string GameConfiguration::IsMainMenu = keys::IsMainMenu.name;
const std::string GameConfiguration::IsItemSelection = keys::IsItemSelection.name;
const std::string GameConfiguration::IsGamePlay = keys::IsGamePlay.name;
const std::string GameConfiguration::KEY_UNLOCK_ALL = keys::UNLOCK_ALL.name;
const std::string GameConfiguration::KEY_FREE_CLAIM_1000 = keys::FREE_CLAIM_1000.name;
const std::string GameConfiguration::KEY_REMOVEADS = keys::RXNoAds_inapp.name;
const std::string GameConfiguration::KEY_STARTER_PACK = keys::STARTER_PACK.name;
const std::string GameConfiguration::KEY_UNLOCK_WEAPONS = keys::UNLOCK_WEAPONS.name;
const std::string GameConfiguration::KEY_UNLOCK_LEVELS = keys::UNLOCK_LEVELS.name;
const std::string GameConfiguration::KEY_GRENADE = keys::TotalGernades.name;
const std::string GameConfiguration::KEY_MEDIKIT = keys::TotalMedicKits.name;
// This and the next are only pieces of a key, a prefix and a suffix; ItemUnlockedKey and
// ItemLevelNumberKey give the complete names for an item.
const std::string GameConfiguration::KEY_ITEM_UNLOCKED = keys::kItemUnlockedPrefix;
const std::string GameConfiguration::KEY_ITEM_LVL_NUMBER = keys::kItemLevelNumberSuffix;
const std::string GameConfiguration::KEY_TEAM_MEMBER = keys::TeamMember.name;
const std::string GameConfiguration::autoFirePref = keys::AutoFire.name;
const std::string GameConfiguration::playerNamePref = keys::PlayerName.name;
const std::string GameConfiguration::playerHeadshots = keys::Headshots.name;
const std::string GameConfiguration::playerKills = keys::Kills.name;

// These two mirror the stored totals and are refreshed by setGrenade and setMediKit. The starting
// 0 says nothing about what the player owns; the stored key does.
engine::WorldStatic<int> GameConfiguration::totalGernade{0};
engine::WorldStatic<int> GameConfiguration::totalMedic{0};
engine::WorldStatic<bool> GameConfiguration::unlockAllWeapons{false};
engine::WorldStatic<bool> GameConfiguration::isGrenadeMediBuy{false};
// Raised after each grenade or medical kit grant, once the new total is stored.
engine::WorldStatic<GrantSignal> GameConfiguration::grantSignal;

namespace {
// Looked up on each call rather than kept, because the current world, and its prefs with it, can
// change.
engine::Prefs& prefs() { return engine::World::current().prefs(); }


void showSuccess(const std::string& msg) {
  if (auto* popup = Partner<MessagePopup>::get()) popup->SetMessageText("Success", msg);
}

void logEvent(const std::string& name) {
  if (auto* analytics = Partner<Analytics>::get()) analytics->LogEvent(name);
}

// Stored totals are 32-bit: a grant or count that would pass the limit stops at it instead of
// wrapping a large balance negative.
int addClamped(int total, int count) { return saturatingAdd(total, count); }

// The coin packs and what their message calls them; what they pay is the economy's.
struct CashPack {
  const char* id;
  const char* name;
};
// The ids must match entries under "purchases" in the economy file: an id missing there pays 0.
// The spaces around the names are part of the message, which puts the amount directly behind them.
const CashPack kCashPacks[] = {{"coins_pack1", " Bags of Coins "}, {"coins_pack2", " Pile of Coins "}, {"coins_pack3", " HandFul of Coins "}};

}  // namespace

// Keeps the object alive when another scene loads.
void GameConfiguration::Awake() { world().DontDestroyOnLoad(gameObject()); }

// The fields are the per-world statics, so what is read or written through any instance is shared
// by all of them in that world.
void GameConfiguration::reflect(engine::FieldVisitor& v) {
  v.field("totalGernade", totalGernade.get());
  v.field("totalMedic", totalMedic.get());
  v.field("unlockAllWeapons", unlockAllWeapons.get());
  v.field("isGrenadeMediBuy", isGrenadeMediBuy.get());
}

// --- pass-through accessors ---

void GameConfiguration::SetIntegerKeyValue(const std::string& key, int value) { prefs().SetInt(key, value); }
int GameConfiguration::GetIntegerKeyValue(const std::string& key, int defaultValue) {
  return prefs().GetInt(key, defaultValue);
}
void GameConfiguration::SetStringKeyValue(const std::string& key, const std::string& value) {
  prefs().SetString(key, value);
}
// An absent key reads as a single space, so a caller testing for an empty string will not notice
// that nothing was stored.
std::string GameConfiguration::GetStringKeyValue(const std::string& key) { return prefs().GetString(key, " "); }
void GameConfiguration::SetFloatKeyValue(const std::string& key, float value) { prefs().SetFloat(key, value); }
float GameConfiguration::GetFloatKeyValue(const std::string& key) { return prefs().GetFloat(key, 0.0f); }
void GameConfiguration::setTotalCash(int value) { keys::Cash.set(value); }
int GameConfiguration::getTotalCash() { return keys::Cash.get(); }
void GameConfiguration::SetAutoFire(int value) { keys::AutoFire.set(value); }
int GameConfiguration::GetAutoFirePref() { return keys::AutoFire.get(); }
void GameConfiguration::SetPlayerName(const std::string& name) { keys::PlayerName.set(name); }

std::string GameConfiguration::GetPlayerName() {
  // Only an empty stored name is replaced; an absent one reads as the default without being stored.
  if (keys::PlayerName.get().empty()) keys::PlayerName.set(keys::PlayerName.defaultValue);
  return keys::PlayerName.get();
}

int GameConfiguration::GetHeadshots() { return keys::Headshots.get(); }
// Adds to the stored count instead of replacing it: with 10 stored, passing 3 leaves 13. Pass only
// the new head shots, not a total.
void GameConfiguration::SetHeadshots(int count) { keys::Headshots.set(addClamped(GetHeadshots(), count)); }
int GameConfiguration::GetKills() { return keys::Kills.get(); }
// Adds as SetHeadshots does, so the argument is the number of new kills.
void GameConfiguration::SetKills(int count) { keys::Kills.set(addClamped(GetKills(), count)); }

// --- composed keys ---

std::string GameConfiguration::LevelNumKey(int e) { return keys::LevelNum(e).name; }
std::string GameConfiguration::CompleteLevelKey(int e) { return keys::CompleteLevel(e).name; }
std::string GameConfiguration::UnlockedEnvironmentKey(int e) { return keys::UnlockedEnvironment(e).name; }
std::string GameConfiguration::OnceEnvironmentKey(int e) { return keys::OnceEnvironment(e).name; }
std::string GameConfiguration::ItemUnlockedKey(int i) { return keys::ItemUnlocked(i).name; }
std::string GameConfiguration::ItemLevelNumberKey(int i) { return keys::ItemLevelNumber(i).name; }
std::string GameConfiguration::NonConsButtonKey(int n) { return keys::NonConsButton(n).name; }
// Weapon numbers start at 1, whereas the environment numbers above start at 0.
std::string GameConfiguration::WeaponKey(int number) { return keys::WeaponOwned(number).name; }

// --- screen flags ---

void GameConfiguration::SetScreenFlags(int isMainMenu, int isItemSelection, int isGamePlay) {
  // All three are written each time, which clears the flag of the screen being left. The four
  // callers below pass at most a single 1, so two screens are not marked at once.
  keys::IsMainMenu.set(isMainMenu);
  keys::IsItemSelection.set(isItemSelection);
  keys::IsGamePlay.set(isGamePlay);
}
void GameConfiguration::SetMainMenuScreenFlags() { SetScreenFlags(1, 0, 0); }
void GameConfiguration::SetNoScreenFlags() { SetScreenFlags(0, 0, 0); }
void GameConfiguration::SetItemSelectionScreenFlags() { SetScreenFlags(0, 1, 0); }
void GameConfiguration::SetGamePlayScreenFlags() { SetScreenFlags(0, 0, 1); }

// --- grants of consumables ---

void GameConfiguration::setGrenade(int count) {
  // Starts from the stored total, not the mirror, which may still be 0 in this world. With 5
  // stored and a count of 3, both end at 8.
  totalGernade = addClamped(keys::TotalGernades.get(), count);
  keys::TotalGernades.set(totalGernade.get());
  showSuccess(" Grenade X" + std::to_string(count));
  // Comes last so that a listener reading the total already finds the new one.
  grantSignal->raise();
}

void GameConfiguration::setMediKit(int count) {
  // Same order as setGrenade: stored total, mirror, message, signal.
  totalMedic = addClamped(keys::TotalMedicKits.get(), count);
  keys::TotalMedicKits.set(totalMedic.get());
  showSuccess("Medikit X" + std::to_string(count));
  grantSignal->raise();
}

// --- purchase grants ---

void GameConfiguration::setRemoveAds() {
  keys::RXNoAds_inapp.set(1);
  showSuccess(" Remove ads");
  logEvent("Remove Ads Purchased");
}

void GameConfiguration::UnlockAllLevelCallBack() {
  for (int e = 0; e < kEnvironmentCount; ++e) {
    // The value is a number of levels, not a yes or no: kLevelCount marks the whole environment as
    // completed.
    keys::CompleteLevel(e).set(kLevelCount);
    keys::UnlockedEnvironment(e).set(1);
    keys::OnceEnvironment(e).set(1);
  }
  keys::UNLOCK_LEVELS.set(1);
  showSuccess(" unlcoked All Levels");
  // The unlocks are stored by now, so a missing menu costs only the immediate hiding of the offer.
  if (auto* menu = Partner<MainMenuOffers>::get()) menu->HideUnlockAllLevelsOffer();
  logEvent("Unlock All Levels Purchased");
}

void GameConfiguration::UnlockAllGunsCallBack() {
  // Runs from 1 up to and including kWeaponCount, since weapons have no number 0.
  for (int n = 1; n <= keys::kWeaponCount; ++n) keys::WeaponOwned(n).set(1);
  keys::UNLOCK_WEAPONS.set(1);
  showSuccess(" Unlock All Weapons");
  if (auto* menu = Partner<MainMenuOffers>::get()) menu->HideUnlockAllWeaponsOffer();
  logEvent("Unlock All Weapons Purchased");
  // Marks the unlock for this world in memory; UNLOCK_WEAPONS above is the stored record.
  unlockAllWeapons = true;
}

void GameConfiguration::SetUnlockALLinPlayerPref() {
  keys::UNLOCK_ALL.set(1);
  // Set directly instead of through setRemoveAds, so the full unlock produces no separate "Remove
  // ads" message or event.
  keys::RXNoAds_inapp.set(1);
  // The stored flag alone does not touch a banner already on screen, so it is taken down here.
  if (auto* ads = Partner<Ads>::get()) ads->destroyBanner();
  UnlockAllLevelCallBack();
  UnlockAllGunsCallBack();
  // Both callbacks have already shown their own messages and logged their own events, so the
  // message for the whole purchase goes last. One full unlock logs three events.
  showSuccess(" Unlock All Game");
  logEvent("Unlock All Game Purchased");
}

void GameConfiguration::StarterPackCallBack() {
  const Economy::Purchase& pack = Economy::current().purchase("starter_pack");
  // A weapon of 0 means the pack has none; without the test an owned flag would be written for a
  // weapon number that does not exist.
  if (pack.weapon) keys::WeaponOwned(pack.weapon).set(1);
  // This and the next call store the totals, show their own messages and raise the signal, all
  // before the pack's message.
  setGrenade(pack.grenades);
  setMediKit(pack.medicKits);
  showSuccess(" Starter Pack");
  logEvent("Starter Pack Purchased");
}

void GameConfiguration::InAppCashPurchases(std::string_view id) {
  // An id that matches no pack falls out of the loop with nothing paid, shown or logged.
  for (const CashPack& pack : kCashPacks) {
    if (id != pack.id) continue;
    const int cash = Economy::current().purchase(pack.id).cash;
    addCash(cash);
    // Must follow addCash, because the bar shows the stored total.
    if (auto* bar = Partner<TopBar>::get()) bar->RefreshCashText();
    // If coins_pack2 pays 20000, the message reads " Pile of Coins 20,000", while the event below
    // carries the plain 20000.
    showSuccess(pack.name + Economy::grouped(cash));
    logEvent("Coins of " + std::to_string(cash) + " Pack Purchased");
    return;
  }
}

void GameConfiguration::WeaponInappPurchaseCallBack(int index) {
  // This also stops the 0 that operations() passes when its argument is not an int.
  if (index < 2 || index > keys::kWeaponCount) return;  // weapon 1 is free
  const keys::IntKey owned = keys::WeaponOwned(index);
  owned.set(1);
  // Refers into the local owned, which therefore has to stay alive to the end of the method.
  const std::string& key = owned.name;
  showSuccess(" " + key);
  // Weapons 2 to 4 log the key with " Weapon Purchased", higher numbers with " Purchased" alone.
  logEvent(key + (index <= 4 ? " Weapon Purchased" : " Purchased"));
}

// The strings are what callers look operations up by, so renaming a method must leave its string
// unchanged. The grants are static, so the lambdas need no instance and do not hold this object.
void GameConfiguration::operations(engine::OperationList& ops) {
  // An argument of another type becomes 0, for which the grenade and kit grants leave the total as
  // it was and the weapon grant returns at once.
  auto intArg = [](const engine::OperationArg& a) { return std::holds_alternative<int>(a) ? std::get<int>(a) : 0; };
  ops.add("setGrenade", [intArg](const engine::OperationArg& a) { setGrenade(intArg(a)); });
  ops.add("setMediKit", [intArg](const engine::OperationArg& a) { setMediKit(intArg(a)); });
  ops.add("setRemoveAds", [](const engine::OperationArg&) { setRemoveAds(); });
  ops.add("SetUnlockALLinPlayerPref", [](const engine::OperationArg&) { SetUnlockALLinPlayerPref(); });
  ops.add("UnlockAllLevelCallBack", [](const engine::OperationArg&) { UnlockAllLevelCallBack(); });
  ops.add("UnlockAllGunsCallBack", [](const engine::OperationArg&) { UnlockAllGunsCallBack(); });
  ops.add("StarterPackCallBack", [](const engine::OperationArg&) { StarterPackCallBack(); });
  ops.add("InAppCashPurchases", [](const engine::OperationArg& a) {
    // A pack needs its id as text; with any other argument type the operation does nothing.
    if (auto* id = std::get_if<std::string>(&a)) InAppCashPurchases(*id);
  });
  ops.add("WeaponInappPurchaseCallBack", [intArg](const engine::OperationArg& a) { WeaponInappPurchaseCallBack(intArg(a)); });
}

}  // namespace game
