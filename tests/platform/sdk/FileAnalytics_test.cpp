/*
 * Runs FileAnalytics against a real file in a fresh temporary directory and reads the file back to
 * see what was stored. Events count only after a successful start; earlier ones are dropped. The
 * file is read while the writer is still alive, so an event must have reached it by the time
 * logEvent returns. The log object is shared by the writers in a test, which lets the tests look
 * for the key and for error messages there too.
 */
#include "platform/sdk/FileAnalytics.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace sdk {
namespace {

namespace fs = std::filesystem;

class FileAnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X characters in place, so it needs a writable string, and dir is
    // taken from that string afterwards.
    std::string tmpl = (fs::temp_directory_path() / "sdk_analytics_XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    path = dir + "/events.jsonl";
  }
  void TearDown() override { fs::remove_all(dir); }

  std::vector<std::string> fileLines() const {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }
  static double nowSeconds() {
    using namespace std::chrono;
    return double(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count()) / 1000.0;
  }

  std::string dir, path;
  engine::Log log;
};

TEST_F(FileAnalyticsTest, WritesOneJsonLinePerEventAndNeverTheKey) {
  const std::string key = "ANALYTICS-KEY-91b2";
  // The quote and the newline must be escaped, or one event would break its JSON or spread over
  // two lines; the last name is UTF-8 beyond ASCII.
  const std::vector<std::string> names = {"GameLaunch_com.studio.fps", "level_3_play", "say \"hi\"\nsecond line",
                                          "caf\xc3\xa9"};
  FileAnalytics a(log, path);
  a.logEvent("before start");
  EXPECT_TRUE(a.start(key, {true, true, Analytics::LogLevel::Verbose}));
  // nowSeconds cuts off to whole milliseconds, so the window is widened by 2 ms on both sides to
  // keep rounding from failing the time check.
  const double before = nowSeconds() - 0.002;
  for (const auto& n : names) a.logEvent(n);
  const double after = nowSeconds() + 0.002;

  const auto lines = fileLines();
  ASSERT_EQ(lines.size(), names.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    // With exceptions turned off, a broken line gives a discarded value, which fails the is_object
    // check instead of throwing.
    const auto j = nlohmann::json::parse(lines[i], nullptr, false);
    ASSERT_TRUE(j.is_object());
    EXPECT_EQ(j.size(), 2u);
    EXPECT_EQ(j.value("name", ""), names[i]);
    ASSERT_TRUE(j["time"].is_number());
    EXPECT_GE(j["time"].get<double>(), before);
    EXPECT_LE(j["time"].get<double>(), after);
  }
  // The one dropped event is "before start", logged before start was called.
  EXPECT_EQ(a.droppedEvents(), 1);

  std::ifstream in(path, std::ios::binary);
  const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(whole.find(key), std::string::npos);
  for (const auto& l : log.lines()) EXPECT_EQ(l.text.find(key), std::string::npos) << l.text;
  EXPECT_TRUE(log.contains("FileAnalytics: event level_3_play")) << "verbose logging names events";
}

TEST_F(FileAnalyticsTest, AppendsAcrossRunsAndRefusesBadStarts) {
  {
    FileAnalytics first(log, path);
    ASSERT_TRUE(first.start("k", {}));
    first.logEvent("one");
    EXPECT_FALSE(first.start("k", {})) << "started once";
  }
  FileAnalytics second(log, path);
  // An empty key is refused, but the object is not spoiled by it: the start with a key below
  // succeeds.
  EXPECT_FALSE(second.start("", {}));
  EXPECT_FALSE(second.isStarted());
  second.logEvent("dropped");
  ASSERT_TRUE(second.start("k", {}));
  second.logEvent("two");
  ASSERT_EQ(fileLines().size(), 2u);
  EXPECT_EQ(nlohmann::json::parse(fileLines()[1])["name"], "two");

  // The parent directory does not exist and is not created, so opening the file fails and start
  // returns false.
  FileAnalytics nowhere(log, dir + "/missing-dir/events.jsonl");
  EXPECT_FALSE(nowhere.start("k", {}));
  EXPECT_TRUE(log.contains("cannot open the events file"));
}

}  // namespace
}  // namespace sdk
