#pragma once
// The player profile on the menu's profile panel: the editable name with its length against the
// field's limit, and the lifetime kills and headshots. An empty name is never stored.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Text.h"

namespace game {

class PlayerProfile : public engine::Component {
 public:
  engine::Ref<engine::ui::InputField> playerNameInput;
  engine::Ref<engine::ui::Text> playerNameText;
  engine::Ref<engine::ui::Text> characterLimitText;  // "7/12": the name's length and the field's limit
  engine::Ref<engine::ui::Text> headShotsText, headShotsRankingText;
  engine::Ref<engine::ui::Text> killsText, killsRankingText;
  int nameCharacterCounter = 0;  // the name's length in characters

  void SetPlayerNameDetails();
  void PlayerNameTextChange();  // the name field's edit event

  // Characters (UTF-8 code points) of a text.
  static int CharacterCount(const std::string& s);

  void Awake() override;
  void Start() override;
  void reflect(engine::FieldVisitor& v) override;
  void operations(engine::OperationList& ops) override;

 private:
  void showLength(const std::string& name);
};

}  // namespace game
