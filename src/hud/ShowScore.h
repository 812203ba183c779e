#pragma once
// Holds the three score texts of a results layout; nothing in the game reads or writes them.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Text.h"

namespace game {

class ShowScore : public engine::Component {
 public:
  // --- editor ---
  engine::Ref<engine::ui::Text> MenuScore;
  engine::Ref<engine::ui::Text> LevelScore;
  engine::Ref<engine::ui::Text> GunScore;

  void reflect(engine::FieldVisitor& v) override;
};

}  // namespace game
