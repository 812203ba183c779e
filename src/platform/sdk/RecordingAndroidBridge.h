#pragma once
// The bridge that runs off Android: it records each call and logs
// "AndroidBridge: Class.method(arg1, arg2)". No plug-in answers.
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/sdk/AndroidBridge.h"

namespace sdk {

class RecordingAndroidBridge final : public AndroidBridge {
 public:
  struct Call {
    std::string className;
    std::string method;
    std::vector<std::string> args;
  };

  explicit RecordingAndroidBridge(engine::Log& log);

  void call(const std::string& className, const std::string& method,
            const std::vector<std::string>& args) override;

  const std::vector<Call>& calls() const { return calls_; }

 private:
  engine::Log& log_;
  std::vector<Call> calls_;
};

}  // namespace sdk
