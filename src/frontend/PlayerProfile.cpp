/*
 * Moves the player's name between the store and the input field, and fills the kill and headshot
 * texts once at Start. Awake connects the field's edit event to PlayerNameTextChange, which stores
 * each non-empty edit at once, so there is no separate save step. Both directions update the
 * length display through showLength.
 */
#include "frontend/PlayerProfile.h"

#include "progress/GameConfiguration.h"

namespace game {

int PlayerProfile::CharacterCount(const std::string& s) {
  int n = 0;
  // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted. "é" is C3 A9: C3
  // counts, A9 masks to 80 and does not, so the result is 1.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

void PlayerProfile::Awake() {
  // The listener holds a Ref, so an edit event that arrives after this component is gone does
  // nothing.
  engine::Ref<PlayerProfile> self(this);
  if (playerNameInput)
    playerNameInput->onValueChanged.AddListener([self](const std::string&) {
      if (auto* p = self.get()) p->PlayerNameTextChange();
    });
}

void PlayerProfile::Start() {
  SetPlayerNameDetails();
  const std::string headshots = std::to_string(GameConfiguration::GetHeadshots());
  const std::string kills = std::to_string(GameConfiguration::GetKills());
  // Each value has two optional texts, and either may be unset.
  for (auto* t : {&headShotsText, &headShotsRankingText})
    if (*t) (*t)->text = headshots;
  for (auto* t : {&killsText, &killsRankingText})
    if (*t) (*t)->text = kills;
}

void PlayerProfile::showLength(const std::string& name) {
  nameCharacterCounter = CharacterCount(name);
  int limit = playerNameInput ? playerNameInput->characterLimit : 0;
  if (characterLimitText) characterLimitText->text = std::to_string(nameCharacterCounter) + "/" + std::to_string(limit);
}

void PlayerProfile::SetPlayerNameDetails() {
  std::string name = GameConfiguration::GetPlayerName();
  // Set without notification, since a normal change would run the listener and write the name just
  // loaded back to the store.
  if (playerNameInput) playerNameInput->SetTextWithoutNotify(name);
  if (playerNameText) playerNameText->text = name;
  showLength(name);
}

void PlayerProfile::PlayerNameTextChange() {
  if (!playerNameInput) return;
  const std::string name = playerNameInput->text();
  if (name.empty()) return;  // the stored name stays
  if (playerNameText) playerNameText->text = name;
  showLength(name);
  GameConfiguration::SetPlayerName(name);
}

void PlayerProfile::reflect(engine::FieldVisitor& v) {
  v.required("playerNameInput", playerNameInput);
  v.required("playerNameText", playerNameText);
  v.required("characterLimitText", characterLimitText);
  v.field("headShotsText", headShotsText);
  v.field("headShotsRankingText", headShotsRankingText);
  v.field("killsText", killsText);
  v.field("killsRankingText", killsRankingText);
  v.field("nameCharacterCounter", nameCharacterCounter);
}

void PlayerProfile::operations(engine::OperationList& ops) {
  ops.add("SetPlayerNameDetails", [this](const engine::OperationArg&) { SetPlayerNameDetails(); });
  ops.add("PlayerNameTextChange", [this](const engine::OperationArg&) { PlayerNameTextChange(); });
}

}  // namespace game
