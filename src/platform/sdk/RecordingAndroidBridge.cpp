/*
 * Stores each call's class, method and arguments, then writes the same call as one log line;
 * callers get no result back.
 */
#include "platform/sdk/RecordingAndroidBridge.h"

namespace sdk {

RecordingAndroidBridge::RecordingAndroidBridge(engine::Log& log) : log_(log) {}

void RecordingAndroidBridge::call(const std::string& className, const std::string& method,
                                  const std::vector<std::string>& args) {
  calls_.push_back({className, method, args});
  std::string line = "AndroidBridge: " + className + "." + method + "(";
  for (std::size_t i = 0; i < args.size(); ++i) {
    // No separator before the first argument.
    if (i) line += ", ";
    line += args[i];
  }
  line += ")";
  log_.info(line);
}

}  // namespace sdk
