#pragma once
// Analytics that append one JSON line per event, {"time": seconds since the Unix epoch (UTC, with
// milliseconds), "name": the event}, to a local file. The file is opened for appending at start
// and flushed after every line, so a crash loses at most the line being written.
#include <fstream>
#include <string>

#include "platform/engine/Log.h"
#include "platform/sdk/Analytics.h"

namespace sdk {

class FileAnalytics final : public Analytics {
 public:
  // `path`: the events file, chosen by the owner (the app puts it next to the store file).
  FileAnalytics(engine::Log& log, std::string path);

  bool start(const std::string& key, const Options& options) override;
  bool isStarted() const override { return started_; }
  void logEvent(const std::string& name) override;

  const std::string& path() const { return path_; }
  int droppedEvents() const { return dropped_; }  // logged before start, or lost to a write error

 private:
  engine::Log& log_;
  std::string path_;
  std::ofstream out_;
  std::string key_;  // memory only: the file has no use for it
  Options options_;
  bool started_ = false;
  int dropped_ = 0;
};

}  // namespace sdk
