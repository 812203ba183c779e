#pragma once
// A native alert box with a message; forwards to the Android implementation.
#include <string>

namespace game {

struct RXNativeAlert {
  static void showAlertBox(const std::string& msg);
};

}  // namespace game
