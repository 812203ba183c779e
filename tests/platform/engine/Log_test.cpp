#include "platform/engine/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

std::size_t keptBytes(const Log& log) {
  std::size_t n = 0;
  for (const auto& l : log.lines()) n += l.text.size();
  return n;
}

// The echo shows the lines of its level and above; the ring keeps every line whatever the echo.
TEST(LogTest, EchoesFromItsLevelAndKeepsEveryLine) {
  struct Case {
    LogLevel from;
    const char* echoed;
  } cases[] = {
      {LogLevel::Info, "[info] a\n[warning] b\n[error] c\n"},
      {LogLevel::Warning, "[warning] b\n[error] c\n"},
      {LogLevel::Error, "[error] c\n"},
  };
  for (const auto& c : cases) {
    Log log;
    log.setEcho(true, c.from);
    ::testing::internal::CaptureStderr();
    log.info("a");
    log.warning("b");
    log.error("c");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.echoed);
    EXPECT_EQ(log.lines().size(), 3u);
  }
}

// A long run logs far more than it keeps: the newest lines stay, by count and by bytes.
TEST(LogTest, KeepsABoundedRingOfTheNewestLines) {
  struct Case {
    const char* name;
    std::size_t lineLength;
    std::size_t lines;
  } cases[] = {{"short lines", 40, 300000}, {"long lines", 4000, 2000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Log log;
    for (std::size_t i = 0; i < c.lines; ++i) {
      std::string text = "line " + std::to_string(i) + " ";
      text.resize(c.lineLength, 'x');
      log.info(text);
    }
    EXPECT_LE(log.lines().size(), Log::kDefaultCapacity);
    EXPECT_LE(keptBytes(log), Log::kByteCapacity);
    EXPECT_EQ(log.lines().back().text.rfind("line " + std::to_string(c.lines - 1) + " ", 0), 0u);
    EXPECT_FALSE(log.contains("line 0 "));
    // Nothing between the oldest kept line and the newest was dropped.
    const std::string first = log.lines().front().text;
    const std::size_t firstIndex = std::stoul(first.substr(5));
    EXPECT_EQ(firstIndex + log.lines().size(), c.lines);
  }
}

TEST(LogTest, ANewestLineLargerThanTheRingIsKeptAlone) {
  Log log;
  log.info("small");
  log.error(std::string(Log::kByteCapacity + 10, 'y'));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines().front().level, LogLevel::Error);
  log.info("next");
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines().front().text, "next");
}

}  // namespace
}  // namespace engine
