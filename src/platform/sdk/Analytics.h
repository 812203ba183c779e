#pragma once
// The analytics SDK as the game sees it: started once with a key, then events logged by name, without
// parameters. Main thread only.
#include <string>

namespace sdk {

class Analytics {
 public:
  enum class LogLevel { Error = 0, Info = 1, Verbose = 2 };  // how much the SDK itself writes

  struct Options {
    bool crashReporting = false;  // report crashes of the app to the analytics service
    bool logging = false;         // the SDK writes its own lines to the engine log
    LogLevel logLevel = LogLevel::Error;
  };

  virtual ~Analytics() = default;

  // Starts the SDK with the account key (configuration, never a literal; kept in memory only, never
  // written or logged). Returns false and stays stopped for an empty key or when the SDK cannot
  // start; a second start is ignored and returns false.
  virtual bool start(const std::string& key, const Options& options) = 0;
  virtual bool isStarted() const = 0;
  // Events before start are dropped, as the service has nowhere to send them.
  virtual void logEvent(const std::string& name) = 0;
};

}  // namespace sdk
