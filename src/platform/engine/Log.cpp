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
  if (echo_) std::fprintf(stderr, "[%s] %.*s\n", toString(level), int(text.size()), text.data());
  if (capacity_ == 0) return;
  if (lines_.size() >= capacity_) lines_.pop_front();
  lines_.push_back({level, std::string(text)});
}

bool Log::contains(std::string_view fragment) const {
  for (const auto& l : lines_)
    if (l.text.find(fragment) != std::string::npos) return true;
  return false;
}

Log& Log::current() { return World::current().log(); }

}  // namespace engine
