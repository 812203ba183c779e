/*
 * Keeps analytics events in a list in call order once a non-empty key has started it.
 */
#include "platform/sdk/RecordingAnalytics.h"

#include <algorithm>

namespace sdk {

bool RecordingAnalytics::start(const std::string& key, const Options& options) {
  ++startCalls_;
  // A refused second start leaves the first key and options in place.
  if (started_ || key.empty()) return false;
  key_ = key;
  options_ = options;
  started_ = true;
  return true;
}

void RecordingAnalytics::logEvent(const std::string& name) {
  if (!started_) {
    ++dropped_;
    return;
  }
  events_.push_back(name);
}

bool RecordingAnalytics::hasEvent(const std::string& name) const {
  return std::find(events_.begin(), events_.end(), name) != events_.end();
}

}  // namespace sdk
