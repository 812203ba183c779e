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

namespace game {

class GameConfiguration : public engine::Component {
 public:
  // --- key names, in catalogue order ---
  static const std::string CashKey;                // "Cash"
  static const std::string SelectedItemKey;        // "SelectedItem"
  static const std::string SelectedLevelKey;       // "SelectedLevel"
  static const std::string CompletedLevelsKey;     // "CompletedLevels"
  static const std::string SelectedEnvironmentKey; // "SelectedEnvironment"
  static const std::string SoundKey;               // "SoundKey"
  static const std::string MusicKey;               // "MusicKey"
  static const std::string isPlayedFirstTimeKey;   // "isPlayedFirstTimeKey"
  static const std::string IsMainMenu;             // "IsMainMenu"
  static const std::string IsItemSelection;        // "IsItemSelection"
  static const std::string IsGamePlay;             // "IsGamePlay"
  static const std::string KEY_UNLOCK_ALL;         // "UNLOCK_ALL"
  static const std::string KEY_FREE_CLAIM_1000;    // "FREE_CLAIM_1000"
  static const std::string KEY_REMOVEADS;          // "RXNoAds_inapp"
  static const std::string KEY_STARTER_PACK;       // "STARTER_PACK"
  static const std::string KEY_UNLOCK_WEAPONS;     // "UNLOCK_WEAPONS"
  static const std::string KEY_UNLOCK_LEVELS;      // "UNLOCK_LEVELS"
  static const std::string KEY_GRENADE;            // "TotalGernades"
  static const std::string KEY_MEDIKIT;            // "TotalMedicKits"
  static const std::string KEY_ITEM_UNLOCKED;      // "ItemUnlocked_" (prefix)
  static const std::string KEY_ITEM_LVL_NUMBER;    // "_LvlNumber_" (suffix)
  static const std::string KEY_TEAM_MEMBER;        // "TeamMember"
  static const std::string autoFirePref;           // "AutoFire"
  static const std::string playerNamePref;         // "PlayerName"
  static const std::string playerHeadshots;        // "Headshots"
  static const std::string playerKills;            // "Kills"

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

  // --- composed keys (decimal numbers, no padding) ---
  static std::string LevelNumKey(int environment);              // e + "Level_Num"
  static std::string CompleteLevelKey(int environment);         // e + "Complete_Level"
  static std::string UnlockedEnvironmentKey(int environment);   // "UnlockedEnvironment" + e
  static std::string OnceEnvironmentKey(int environment);       // "OnceEnvironment" + e
  static std::string ItemUnlockedKey(int item);                 // "ItemUnlocked_" + i
  static std::string ItemLevelNumberKey(int item);              // "ItemUnlocked_" + i + "_LvlNumber_"
  static std::string NonConsButtonKey(int bundle);              // "NON_CONS_BUTTON" + n
  // Ownership key of weapon number 1..17 ("SMG3" .. "BAZOOKA"); empty outside that range.
  static std::string WeaponKey(int number);

  // --- screen flags: "IsMainMenu", "IsItemSelection", "IsGamePlay" written together, in that order ---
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
