/*
 * Turns typed key objects into reads and writes on the current world's store. A key holds just a
 * name and a default, so the composed-key functions can build one per call and two keys with the
 * same name reach the same value. Names are the saved-data format: changing a spelling here cuts
 * existing saves off from their values.
 */
#include "progress/StoredKeys.h"

#include <array>

#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"

namespace game::keys {

namespace {
// Looked up on every call and not cached, so the global key constants follow whichever world is
// current.
engine::Prefs& prefs() { return engine::World::current().prefs(); }

// Weapon numbers 1..17, in numbering order.
const std::array<const char*, kWeaponCount> kWeaponKeys{
    "SMG3", "PLUSER", "BLASTER", "SNIPER", "SCRIFLE", "CARBINE", "CQ16", "M64C", "PDR",
    "AMRIFLE", "HMG", "MINIGUN", "SLUGGER", "SHOTGUN", "QK", "THUMPER", "BAZOOKA"};
}  // namespace

int32_t IntKey::get() const { return get(defaultValue); }
// The empty name is the mark WeaponOwned returns for a bad number; the integer operations all test
// for it, so such a key never reaches the store.
int32_t IntKey::get(int32_t otherDefault) const {
  return name.empty() ? otherDefault : prefs().GetInt(name, otherDefault);
}
void IntKey::set(int32_t v) const {
  if (!name.empty()) prefs().SetInt(name, v);
}
bool IntKey::exists() const { return !name.empty() && prefs().HasKey(name); }
void IntKey::remove() const {
  if (!name.empty()) prefs().DeleteKey(name);
}

// Float and text keys have no empty-name test, so their names must be non-empty.
float FloatKey::get() const { return prefs().GetFloat(name, defaultValue); }
void FloatKey::set(float v) const { prefs().SetFloat(name, v); }
bool FloatKey::exists() const { return prefs().HasKey(name); }
void FloatKey::remove() const { prefs().DeleteKey(name); }

std::string TextKey::get() const { return get(defaultValue); }
std::string TextKey::get(const std::string& otherDefault) const { return prefs().GetString(name, otherDefault); }
void TextKey::set(const std::string& v) const { prefs().SetString(name, v); }
bool TextKey::exists() const { return prefs().HasKey(name); }
void TextKey::remove() const { prefs().DeleteKey(name); }

// The number leads in this name and the next, so environment 2 gives "2Level_Num"; the other
// composed names start with their text.
IntKey LevelNum(int e) { return {std::to_string(e) + "Level_Num", 0}; }
IntKey CompleteLevel(int e) { return {std::to_string(e) + "Complete_Level", 0}; }
IntKey UnlockedEnvironment(int e) { return {"UnlockedEnvironment" + std::to_string(e), 0}; }
IntKey OnceEnvironment(int e) { return {"OnceEnvironment" + std::to_string(e), 0}; }
IntKey ItemUnlocked(int i) { return {kItemUnlockedPrefix + std::to_string(i), 0}; }
// Talent 3 gives "ItemUnlocked_3_LvlNumber_", which extends that talent's ownership key
// "ItemUnlocked_3" but is stored separately.
IntKey ItemLevelNumber(int i) { return {kItemUnlockedPrefix + std::to_string(i) + kItemLevelNumberSuffix, 0}; }
IntKey NonConsButton(int n) { return {kNonConsButtonPrefix + std::to_string(n), 0}; }
IntKey VideoCounter(const std::string& prefix, int slot) { return {prefix + std::to_string(slot), 0}; }
IntKey IapGranted(const std::string& purchaseToken) { return {"IAP_GRANTED_" + purchaseToken, 0}; }
// Numbers are 1-based and the table 0-based: 17 reads slot 16, "BAZOOKA", while 0 and 18 give the
// empty name. The table's order therefore decides which weapon a number owns.
IntKey WeaponOwned(int number) {
  if (number < 1 || number > int(kWeaponKeys.size())) return {"", 0};
  return {kWeaponKeys[std::size_t(number - 1)], 0};
}
// The member's name is the whole key, without a prefix, so it must not match another key's name.
IntKey TeamMemberOwned(const std::string& memberName) { return {memberName, 0}; }
IntKey Named(const std::string& name, int32_t defaultValue) { return {name, defaultValue}; }

}  // namespace game::keys
