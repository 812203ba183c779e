/*
 * Appends analytics events to a local file as JSON lines. A successful start opens the stream that
 * logEvent then writes to; events that come earlier or fail to be written only raise the dropped
 * count.
 */
#include "platform/sdk/FileAnalytics.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <utility>

namespace sdk {

FileAnalytics::FileAnalytics(engine::Log& log, std::string path) : log_(log), path_(std::move(path)) {}

bool FileAnalytics::start(const std::string& key, const Options& options) {
  if (started_) {
    log_.warning("FileAnalytics: start ignored, already started");
    return false;
  }
  if (key.empty()) {
    log_.error("FileAnalytics: start refused, the key is empty");
    return false;
  }
  // Append mode keeps the events of earlier runs. A failed open leaves started_ false, so start
  // may be called again.
  out_.open(path_, std::ios::out | std::ios::app | std::ios::binary);
  if (!out_) {
    log_.error("FileAnalytics: cannot open the events file " + path_);
    return false;
  }
  key_ = key;
  options_ = options;
  started_ = true;
  if (options_.logging) log_.info("FileAnalytics: started, events go to " + path_);
  return true;
}

void FileAnalytics::logEvent(const std::string& name) {
  if (!started_) {
    ++dropped_;
    return;
  }
  using namespace std::chrono;
  const auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  // Dividing by 1000.0 keeps the fraction: 1500 ms becomes 1.5.
  nlohmann::json line = {{"time", double(ms) / 1000.0}, {"name", name}};
  // Names come from game code and remote text: the serializer escapes quotes and newlines so each
  // event stays one line, and replaces invalid UTF-8 instead of throwing.
  out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  out_.flush();
  // Checked after the flush, because a buffered write may only fail there. Without clear the
  // stream would stay failed and refuse every later event.
  if (!out_) {
    ++dropped_;
    out_.clear();
    log_.error("FileAnalytics: cannot write the events file " + path_);
    return;
  }
  if (options_.logging && options_.logLevel == LogLevel::Verbose) log_.info("FileAnalytics: event " + name);
}

}  // namespace sdk
