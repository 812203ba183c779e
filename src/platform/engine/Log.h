#pragma once
// The engine log. Every line has a level; lines go to an inspectable list (tests and the driver
// assert on it, a ring that keeps every level) and, when echo is on (the app), those of the echo's
// level and above to standard error as "[level] text".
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
  void clear() {
    lines_.clear();
    bytes_ = 0;
  }
  // Echo to standard error the lines of level `from` and above (the app: warnings and errors, or
  // every line with --verbose); the kept lines are not affected.
  void setEcho(bool on, LogLevel from = LogLevel::Info) {
    echo_ = on;
    echoFrom_ = from;
  }
  // A ring of the newest lines: the oldest are dropped beyond this many lines, or beyond
  // kByteCapacity bytes of text, so a long headless run keeps its memory small (the newest line
  // is always kept). 0 keeps nothing.
  void setCapacity(std::size_t n);
  static constexpr std::size_t kDefaultCapacity = 8192;       // lines
  static constexpr std::size_t kByteCapacity = 1024 * 1024;   // bytes of kept text

  // The log of the current world (see World::current()).
  static Log& current();

 private:
  std::deque<LogLine> lines_;
  void trim();
  std::size_t capacity_ = kDefaultCapacity;
  std::size_t bytes_ = 0;  // text bytes of the kept lines
  bool echo_ = false;
  LogLevel echoFrom_ = LogLevel::Info;
};

const char* toString(LogLevel level);

}  // namespace engine
