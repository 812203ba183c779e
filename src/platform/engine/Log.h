#pragma once
// The engine log. Every line has a level; lines go to an inspectable list (tests and the driver
// assert on it) and, when echo is on (the app), to standard error as "[level] text".
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  void info(std::string_view text) { write(LogLevel::Info, text); }
  void warning(std::string_view text) { write(LogLevel::Warning, text); }
  void error(std::string_view text) { write(LogLevel::Error, text); }
  void write(LogLevel level, std::string_view text);

  const std::deque<LogLine>& lines() const { return lines_; }
  bool contains(std::string_view fragment) const;  // any kept line holds the fragment
  void clear() { lines_.clear(); }
  void setEcho(bool on) { echo_ = on; }
  // Oldest lines are dropped beyond this many, so a long headless run stays small.
  void setCapacity(std::size_t n) { capacity_ = n; }

  // The log of the current world (see World::current()).
  static Log& current();

 private:
  std::deque<LogLine> lines_;
  std::size_t capacity_ = 200000;
  bool echo_ = false;
};

const char* toString(LogLevel level);

}  // namespace engine
