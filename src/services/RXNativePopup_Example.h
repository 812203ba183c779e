#pragma once
// Demonstration button action: a native alert with a fixed test message.
#include "platform/engine/Component.h"

namespace game {

class RXNativePopup_Example : public engine::Component {
 public:
  static inline const char* const kTestMessage = "This is a test native alert";
  void showPopup();
  void operations(engine::OperationList& ops) override;
};

}  // namespace game
