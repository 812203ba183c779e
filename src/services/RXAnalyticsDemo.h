#pragma once
// Demonstration component: every button in `buttons` logs its object's name as a free-text
// analytics event when pressed (skipped when no analytics manager exists).
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Button.h"

namespace game {

class RXAnalyticsDemo : public engine::Component {
 public:
  std::vector<engine::Ref<engine::ui::Button>> buttons;  // scene data

  // The event of one press: the pressed button's name.
  void OnButtonPressed(const std::string& buttonName);

  void Awake() override;
  void OnDestroy() override;
  void reflect(engine::FieldVisitor& v) override;
  void operations(engine::OperationList& ops) override;

 private:
  struct Subscription {
    engine::Ref<engine::ui::Button> button;
    engine::Event<>::Id id;
  };
  std::vector<Subscription> subscriptions_;  // removed again when this component goes
};

}  // namespace game
