// The process's cache of parsed data files: only the same name with the same text is answered
// from it, errors come back as parsing gave them, and the oldest entry goes when it is full.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/engine/ParsedFileCache.h"

namespace {

struct Parsed {
  std::string value;
};
using Cache = engine::ParsedFileCache<Parsed>;

// A parser that counts its calls: "bad..." texts fail with a message naming the file.
struct CountingParser {
  int calls = 0;
  std::optional<Parsed> operator()(const std::string& name, const std::string& text, std::string& error) {
    return Cache::get(name, text, error, [&](std::string& e) -> std::optional<Parsed> {
      ++calls;
      if (text.rfind("bad", 0) == 0) {
        e = name + ": " + text;
        return std::nullopt;
      }
      return Parsed{name + "=" + text};
    });
  }
};

TEST(ParsedFileCache, ParsesEachNameAndTextOnce) {
  Cache::clear();
  CountingParser p;
  struct Case {
    const char* name;
    const char* text;
    int callsAfter;  // the parser runs only for a pair it has not seen
    const char* value;
  };
  const Case cases[] = {
      {"a.json", "1", 1, "a.json=1"},
      {"a.json", "1", 1, "a.json=1"},   // same pair: from the cache
      {"a.json", "2", 2, "a.json=2"},   // the file changed: parsed again
      {"b.json", "1", 3, "b.json=1"},   // same text under another name: its own entry
      {"a.json", "1", 3, "a.json=1"},   // the first pair is still kept
  };
  for (const Case& c : cases) {
    std::string error;
    std::optional<Parsed> r = p(c.name, c.text, error);
    ASSERT_TRUE(r) << c.name << " " << c.text;
    EXPECT_EQ(r->value, c.value);
    EXPECT_EQ(p.calls, c.callsAfter) << c.name << " " << c.text;
    EXPECT_TRUE(error.empty());
  }
  EXPECT_EQ(Cache::parses(), 3);
  EXPECT_EQ(Cache::hits(), 2);
}

TEST(ParsedFileCache, GivesTheSameErrorEachTime) {
  Cache::clear();
  CountingParser p;
  for (int i = 0; i < 2; ++i) {
    std::string error = "left from before";
    EXPECT_FALSE(p("c.json", "bad value", error));
    EXPECT_EQ(error, "c.json: bad value");
  }
  EXPECT_EQ(p.calls, 1);
  // A good result leaves the caller's error text alone, from the cache too.
  for (int i = 0; i < 2; ++i) {
    std::string error = "untouched";
    EXPECT_TRUE(p("c.json", "good", error));
    EXPECT_EQ(error, "untouched");
  }
}

TEST(ParsedFileCache, DropsTheOldestWhenFull) {
  Cache::clear();
  CountingParser p;
  std::string error;
  for (std::size_t i = 0; i <= Cache::kEntries; ++i) p("f" + std::to_string(i), "x", error);
  const int filled = p.calls;
  p("f" + std::to_string(Cache::kEntries), "x", error);  // the newest is kept
  EXPECT_EQ(p.calls, filled);
  p("f0", "x", error);  // the oldest went
  EXPECT_EQ(p.calls, filled + 1);
}

}  // namespace
