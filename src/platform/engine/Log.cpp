/*
 * Appends lines to a bounded deque and can echo them to standard error. Writing and changing the
 * capacity both end in trim(), which drops lines from the front and keeps bytes_ equal to the text
 * still held.
 */
#include "platform/engine/Log.h"

#include <cstdio>

#include "platform/engine/World.h"

namespace engine {

const char* toString(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void Log::write(LogLevel level, std::string_view text) {
  if (echo_ && level >= echoFrom_) std::fprintf(stderr, "[%s] %.*s\n", toString(level), int(text.size()), text.data());
  if (capacity_ == 0) return;
  lines_.push_back({level, std::string(text)});
  bytes_ += text.size();
  trim();
}

void Log::setCapacity(std::size_t n) {
  capacity_ = n;
  // trim() stops at one line, so a capacity of 0 needs this explicit clear.
  if (n == 0) clear();
  trim();
}

void Log::trim() {
  while (lines_.size() > 1 && (lines_.size() > capacity_ || bytes_ > kByteCapacity)) {
    bytes_ -= lines_.front().text.size();
    lines_.pop_front();
  }
}

bool Log::contains(std::string_view fragment) const {
  for (const auto& l : lines_)
    if (l.text.find(fragment) != std::string::npos) return true;
  return false;
}

Log& Log::current() { return World::current().log(); }

}  // namespace engine
