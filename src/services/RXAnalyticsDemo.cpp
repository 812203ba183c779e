/*
 * Connects a list of buttons to the analytics manager: Awake adds a click listener to each and
 * records its id, a press logs the button's object name, and OnDestroy uses the recorded ids to
 * remove the listeners.
 */
#include "services/RXAnalyticsDemo.h"

#include "platform/engine/GameObject.h"
#include "services/RXAnalyticsManager.h"

namespace game {

void RXAnalyticsDemo::OnButtonPressed(const std::string& buttonName) {
  if (auto* analytics = RXAnalyticsManager::Instance()) analytics->LogEvent(buttonName);
}

void RXAnalyticsDemo::Awake() {
  subscriptions_.clear();  // a copy's list names the original's subscriptions, not its own
  engine::Ref<RXAnalyticsDemo> self(this);
  for (auto& button : buttons) {
    // Empty slots in the scene list are skipped and get no subscription entry.
    if (!button) continue;
    engine::Ref<engine::ui::Button> pressed = button;
    const auto id = button->onClick.AddListener([self, pressed] {
      // The name is read at press time, so renaming the object changes the event logged.
      if (self && pressed) self->OnButtonPressed(pressed->gameObject().name);
    });
    subscriptions_.push_back({button, id});
  }
}

void RXAnalyticsDemo::OnDestroy() {
  for (auto& s : subscriptions_)
    if (s.button) s.button->onClick.RemoveListener(s.id);
  subscriptions_.clear();
}

void RXAnalyticsDemo::reflect(engine::FieldVisitor& v) { v.field("buttons", buttons); }

void RXAnalyticsDemo::operations(engine::OperationList& ops) {
  ops.add("OnButtonPressed", [this](const engine::OperationArg& a) {
    if (auto* s = std::get_if<std::string>(&a)) OnButtonPressed(*s);
  });
}

}  // namespace game
