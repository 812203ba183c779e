#pragma once
// The catalogue of stored keys: every key of the progress store, once, with its type and the
// default its readers assume. Game and scene code reads and writes the store only through these
// constants (composed keys through the functions below); no key text appears anywhere else.
//
//   keys::Cash.get()            // the balance, 0 when absent
//   keys::Cash.set(v)
//   keys::LevelNum(e).get()     // e + "Level_Num"
//   if (keys::QualityLevel.exists()) ...   // keys whose table default is "absent"
//
// A key's default is the one every reader uses; where a Part reads a key with another default,
// the reader passes it explicitly with get(def) and says why next to the call.
#include <cstdint>
#include <string>

namespace game::keys {

struct IntKey {
  std::string name;
  int32_t defaultValue = 0;
  int32_t get() const;
  int32_t get(int32_t otherDefault) const;
  void set(int32_t v) const;
  bool exists() const;
  void remove() const;
};

struct FloatKey {
  std::string name;
  float defaultValue = 0.0f;
  float get() const;
  void set(float v) const;
  bool exists() const;
  void remove() const;
};

struct TextKey {
  std::string name;
  std::string defaultValue;
  std::string get() const;
  std::string get(const std::string& otherDefault) const;
  void set(const std::string& v) const;
  bool exists() const;
  void remove() const;
};

// --- economy and possessions ---
inline const IntKey Cash{"Cash", 0};
inline const IntKey TotalGernades{"TotalGernades", 0};
inline const IntKey TotalMedicKits{"TotalMedicKits", 0};
inline const IntKey FirstTime{"FirstTime", 0};
inline const IntKey Selected_Gun{"Selected_Gun", 0};
inline const IntKey TryWeapon{"TryWeapon", 0};
inline const IntKey SelectedItem{"SelectedItem", 0};
inline const IntKey TeamMember{"TeamMember", 0};
inline const IntKey CombatValue{"CombatValue", 0};
inline const IntKey PriceIndex{"PriceIndex", 0};

// --- progress ---
inline const IntKey SelectedEnvironment{"SelectedEnvironment", 0};
inline const IntKey Complete_Level{"Complete_Level", 0};  // written by the all-levels bundle; no reader
inline const IntKey SelectedLevel{"SelectedLevel", 0};
inline const IntKey CompletedLevels{"CompletedLevels", 0};
inline const IntKey isPlayedFirstTimeKey{"isPlayedFirstTimeKey", 0};
inline const TextKey InfiniteMode{"InfiniteMode", ""};  // "Yes" endless, "No" campaign
inline const IntKey Headshots{"Headshots", 0};
inline const IntKey Kills{"Kills", 0};
inline const IntKey Once{"Once", 0};
inline const IntKey PreviousEnemyKills{"PreviousEnemyKills", 0};
inline const IntKey PreviousFlagCaptured{"PreviousFlagCaptured", 0};

// --- purchases and offers ---
inline const IntKey UNLOCK_ALL{"UNLOCK_ALL", 0};
inline const IntKey UNLOCK_WEAPONS{"UNLOCK_WEAPONS", 0};
inline const IntKey UNLOCK_LEVELS{"UNLOCK_LEVELS", 0};
inline const IntKey RXNoAds_inapp{"RXNoAds_inapp", 0};  // non-zero = ads removed (1, or 10 from the bundles)
inline const IntKey STARTER_PACK{"STARTER_PACK", 0};
inline const IntKey FREE_CLAIM_1000{"FREE_CLAIM_1000", 0};
inline const IntKey first_time_198452{"first_time_198452", 0};  // table default: absent
inline const IntKey claimer1{"claimer1", 0};                    // table default: absent
inline const IntKey rated{"rated", 0};

// --- settings and screens ---
inline const IntKey isSoundON{"isSoundON", 1};
inline const IntKey isMusicON{"isMusicON", 1};
inline const IntKey SoundKey{"SoundKey", 0};
inline const IntKey MusicKey{"MusicKey", 0};
inline const IntKey AutoFire{"AutoFire", 1};
inline const FloatKey touchsmooths{"touchsmooths", 0.4f};
inline const IntKey QualityLevel{"QualityLevel", 0};  // table default: absent; 1 low, 2 medium, 3 high
inline const TextKey PlayerName{"PlayerName", "User123"};
inline const IntKey IsMainMenu{"IsMainMenu", 0};
inline const IntKey IsItemSelection{"IsItemSelection", 0};
inline const IntKey IsGamePlay{"IsGamePlay", 0};
inline const IntKey OnlyOnce{"OnlyOnce", 0};
inline const IntKey MY_REWARD_KEY{"MY_REWARD_KEY", 0};
inline const IntKey LastReward{"LastReward", 0};        // table default: absent
inline const TextKey LastRewardTime{"LastRewardTime", ""};  // table default: absent

// --- composed keys (a literal joined with a decimal number, no padding) ---
inline const std::string kItemUnlockedPrefix = "ItemUnlocked_";     // + talent index
inline const std::string kItemLevelNumberSuffix = "_LvlNumber_";    // after kItemUnlockedPrefix + index
inline const std::string kNonConsButtonPrefix = "NON_CONS_BUTTON";  // + bundle number
inline constexpr int kWeaponCount = 17;                             // weapon numbers 1..17
IntKey LevelNum(int environment);             // e + "Level_Num"
IntKey CompleteLevel(int environment);        // e + "Complete_Level"
IntKey UnlockedEnvironment(int environment);  // "UnlockedEnvironment" + e
IntKey OnceEnvironment(int environment);      // "OnceEnvironment" + e
IntKey ItemUnlocked(int talent);              // "ItemUnlocked_" + i
IntKey ItemLevelNumber(int talent);           // "ItemUnlocked_" + i + "_LvlNumber_"
IntKey NonConsButton(int bundle);             // "NON_CONS_BUTTON" + n
IntKey VideoCounter(const std::string& prefix, int slot);  // scene-set prefix + n
// 1 once the grant of the store purchase with this token is stored ("IAP_GRANTED_" + token): a
// purchase delivered again (the game died before consuming it) is consumed without a second grant.
IntKey IapGranted(const std::string& purchaseToken);
// Ownership of weapon number 1..17 ("SMG3" .. "BAZOOKA"); name empty outside that range
// (a read then yields the default and a write does nothing).
IntKey WeaponOwned(int number);
// Ownership of a team member, keyed by the member's name (for example "Phoniex").
IntKey TeamMemberOwned(const std::string& memberName);
// A key whose text comes from designer data (the cash kit's cash key); validated where it is read.
IntKey Named(const std::string& name, int32_t defaultValue = 0);

}  // namespace game::keys
