/*
 * Reads the stored flag before setting it, so the notice stays up on the first start and hides
 * itself on later ones, whether or not the button was pressed. The button closes the notice even
 * when no menu exists to supply the link.
 */
#include "frontend/NewPrivacyPolicy.h"

#include "frontend/MainMenuController.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "progress/StoredKeys.h"

namespace game {

void NewPrivacyPolicy::Start() {
  if (keys::OnlyOnce.get() == 1) gameObject().SetActive(false);
  keys::OnlyOnce.set(1);
}

void NewPrivacyPolicy::OpenPrivacyLink() {
  if (auto& menu = MainMenuController::instance.get()) engine::Application::OpenURL(menu->privacyLink);
  gameObject().SetActive(false);
}

void NewPrivacyPolicy::operations(engine::OperationList& ops) {
  ops.add("OpenPrivacyLink", [this](const engine::OperationArg&) { OpenPrivacyLink(); });
}

}  // namespace game
