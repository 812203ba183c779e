#pragma once
// The names of the game's stored keys (from the catalogue, progress/StoredKeys.h) and the typed
// helpers over the store, plus the grants that purchases and unlocks write. The grants reach the
// message popup, the top bar, the main menu's offers, analytics and ads through their roles
// (progress/*Role.h), each skipped when its partner is absent. A component placed in the first scene; it marks its object to
// survive scene loads. Every member is static: an instance carries no state. The store is the
// current world's (engine::World::current().prefs()); the static state lives per world.
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/WorldStatic.h"
#include "progress/GrantSignal.h"
#include "progress/StoredKeys.h"

namespace game {

class GameConfiguration : public engine::Component {
 public:
  // --- key names, in catalogue order ---
  static const std::string CashKey;                // keys::Cash
  static const std::string SelectedItemKey;        // keys::SelectedItem
  static const std::string SelectedLevelKey;       // keys::SelectedLevel
  static const std::string CompletedLevelsKey;     // keys::CompletedLevels
  static const std::string SelectedEnvironmentKey; // keys::SelectedEnvironment
  static const std::string SoundKey;               // keys::SoundKey
  static const std::string MusicKey;               // keys::MusicKey
  static const std::string isPlayedFirstTimeKey;   // keys::isPlayedFirstTimeKey
  static const std::string IsMainMenu;             // keys::IsMainMenu
  static const std::string IsItemSelection;        // keys::IsItemSelection
  static const std::string IsGamePlay;             // keys::IsGamePlay
  static const std::string KEY_UNLOCK_ALL;         // keys::UNLOCK_ALL
  static const std::string KEY_FREE_CLAIM_1000;    // keys::FREE_CLAIM_1000
  static const std::string KEY_REMOVEADS;          // keys::RXNoAds_inapp
  static const std::string KEY_STARTER_PACK;       // keys::STARTER_PACK
  static const std::string KEY_UNLOCK_WEAPONS;     // keys::UNLOCK_WEAPONS
  static const std::string KEY_UNLOCK_LEVELS;      // keys::UNLOCK_LEVELS
  static const std::string KEY_GRENADE;            // keys::TotalGernades
  static const std::string KEY_MEDIKIT;            // keys::TotalMedicKits
  static const std::string KEY_ITEM_UNLOCKED;      // keys::kItemUnlockedPrefix
  static const std::string KEY_ITEM_LVL_NUMBER;    // keys::kItemLevelNumberSuffix
  static const std::string KEY_TEAM_MEMBER;        // keys::TeamMember
  static const std::string autoFirePref;           // keys::AutoFire
  static const std::string playerNamePref;         // keys::PlayerName
  static const std::string playerHeadshots;        // keys::Headshots
  static const std::string playerKills;            // keys::Kills

  // --- state for the life of the world (not stored) ---
  static engine::WorldStatic<int> totalGernade;   // grenade total last computed by setGrenade
  static engine::WorldStatic<int> totalMedic;     // medical-kit total last computed by setMediKit
  static engine::WorldStatic<bool> unlockAllWeapons;  // set by UnlockAllGunsCallBack; read by weapon selection
  // Grant signal: set by setGrenade/setMediKit; cleared by grantSignal when every live consumer
  // has reloaded its stock.
  static engine::WorldStatic<bool> isGrenadeMediBuy;
  static engine::WorldStatic<GrantSignal> grantSignal;

  void Awake() override;
  // The run's state above, for the driver's field addresses (@GameConfiguration.isGrenadeMediBuy).
  void reflect(engine::FieldVisitor& v) override;

  // --- pass-through accessors ---
  static void SetIntegerKeyValue(const std::string& key, int value);
  static int GetIntegerKeyValue(const std::string& key, int defaultValue);
  static void SetStringKeyValue(const std::string& key, const std::string& value);
  static std::string GetStringKeyValue(const std::string& key);  // default " "
  static void SetFloatKeyValue(const std::string& key, float value);
  static float GetFloatKeyValue(const std::string& key);         // default 0.0
  static void setTotalCash(int value);
  static int getTotalCash();
  static void SetAutoFire(int value);
  static int GetAutoFirePref();                                  // default 1
  static void SetPlayerName(const std::string& name);
  static std::string GetPlayerName();                            // "User123" for a fresh or empty name
  static int GetHeadshots();
  static void SetHeadshots(int count);                           // adds to the total
  static int GetKills();
  static void SetKills(int count);                               // adds to the total

  // --- composed key names (the catalogue's functions' names; decimal numbers, no padding) ---
  static std::string LevelNumKey(int environment);              // keys::LevelNum(e)
  static std::string CompleteLevelKey(int environment);         // keys::CompleteLevel(e)
  static std::string UnlockedEnvironmentKey(int environment);   // keys::UnlockedEnvironment(e)
  static std::string OnceEnvironmentKey(int environment);       // keys::OnceEnvironment(e)
  static std::string ItemUnlockedKey(int item);                 // keys::ItemUnlocked(i)
  static std::string ItemLevelNumberKey(int item);              // keys::ItemLevelNumber(i)
  static std::string NonConsButtonKey(int bundle);              // keys::NonConsButton(n)
  // keys::WeaponOwned(number): weapon number 1..17; empty outside that range.
  static std::string WeaponKey(int number);

  // --- screen flags: keys::IsMainMenu, keys::IsItemSelection, keys::IsGamePlay written together, in that order ---
  static void SetScreenFlags(int isMainMenu, int isItemSelection, int isGamePlay);
  static void SetMainMenuScreenFlags();       // 1 0 0: the main-menu panel is shown
  static void SetNoScreenFlags();             // 0 0 0: the menu hands over, level selection opens, weapon screen left
  static void SetItemSelectionScreenFlags();  // 0 1 0: the weapon-selection screen opens
  static void SetGamePlayScreenFlags();       // 0 0 1: the mission's outcome component is created

  // --- grants of consumables ---
  static void setGrenade(int count);
  static void setMediKit(int count);

  // --- purchase grants: keys, a "Success" message, an analytics event when the manager exists ---
  static void setRemoveAds();
  static void SetUnlockALLinPlayerPref();
  static void UnlockAllLevelCallBack();
  static void UnlockAllGunsCallBack();
  static void StarterPackCallBack();
  static void InAppCashPurchases(std::string_view id);   // unknown ids do nothing
  static void WeaponInappPurchaseCallBack(int index);    // weapon numbers 2..17; others do nothing

  void operations(engine::OperationList& ops) override;
};

}  // namespace game
