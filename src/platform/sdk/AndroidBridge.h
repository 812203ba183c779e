#pragma once
// Calls into Android plug-in classes reached by their Java class name (the billing bridge, the native
// alert). Fire and forget: answers, when a plug-in has any, come back through the game's own
// listener objects.
#include <string>
#include <vector>

namespace sdk {

class AndroidBridge {
 public:
  virtual ~AndroidBridge() = default;
  // `className`: the fully qualified Java class; `args`: the arguments in their text form.
  virtual void call(const std::string& className, const std::string& method,
                    const std::vector<std::string>& args) = 0;
};

}  // namespace sdk
