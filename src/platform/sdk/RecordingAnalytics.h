#pragma once
// Analytics that keep every event in memory, for tests and the scenario driver ("expect event").
// Same start rules as the file implementation: events before start are dropped and counted.
#include <string>
#include <vector>

#include "platform/sdk/Analytics.h"

namespace sdk {

class RecordingAnalytics final : public Analytics {
 public:
  bool start(const std::string& key, const Options& options) override;
  bool isStarted() const override { return started_; }
  void logEvent(const std::string& name) override;

  const std::vector<std::string>& events() const { return events_; }
  bool hasEvent(const std::string& name) const;
  int droppedEvents() const { return dropped_; }
  int startCalls() const { return startCalls_; }  // every call, refused ones included
  const Options& options() const { return options_; }
  // Compares instead of handing the key out, so tests can check it without copying it around.
  bool startedWithKey(const std::string& key) const { return started_ && key == key_; }

 private:
  std::vector<std::string> events_;
  std::string key_;
  Options options_;
  bool started_ = false;
  int dropped_ = 0;
  int startCalls_ = 0;
};

}  // namespace sdk
