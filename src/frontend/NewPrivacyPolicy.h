#pragma once
// The privacy notice: shown on the first run only (stored "OnlyOnce"), with a button that opens
// the menu's privacy policy address.
#include "platform/engine/Component.h"

namespace game {

class NewPrivacyPolicy : public engine::Component {
 public:
  void OpenPrivacyLink();

  void Start() override;
  void operations(engine::OperationList& ops) override;
};

}  // namespace game
