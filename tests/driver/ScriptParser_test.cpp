// Lexing of driver scripts: words, quotes, comments, and the errors that make a script malformed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/ScriptParser.h"

using driver::ScriptParser;

namespace {

// Words of the single command in `text`, quoted ones marked with a leading '"' for comparison.
std::vector<std::string> words(const std::string& text) {
  auto p = ScriptParser::parse(text);
  // A failed EXPECT lets the function carry on, which it needs because it returns a value; an
  // ASSERT works only in functions returning void.
  EXPECT_TRUE(p.errors.empty()) << text << ": " << (p.errors.empty() ? "" : p.errors[0].message);
  std::vector<std::string> out;
  // Anything but exactly one lexed line comes back as a marker such as "<2 lines>", so the
  // caller's comparison fails with a readable value and lines[0] is not read from an empty list.
  if (p.lines.size() != 1) return {"<" + std::to_string(p.lines.size()) + " lines>"};
  // Only the opening quote is marked: the script text "a b" in quotes is compared as "a b with no
  // closing quote. This keeps a quoted word distinct from the same letters unquoted.
  for (auto& w : p.lines[0].words) out.push_back((w.quoted ? "\"" : "") + w.text);
  return out;
}

// A # starts a comment unless a digit follows it. In A@Npc#12# a comment the first # precedes 1
// and stays in the word, while the second precedes a blank and cuts the rest off. A comma right
// after quoted text becomes a word of its own, but next to unquoted letters it stays attached, as
// in "a," and ",c".
TEST(ScriptParser, SplitsWordsQuotesAndComments) {
  struct Case {
    const char* text;
    std::vector<std::string> want;
  } cases[] = {
      {"frames 10", {"frames", "10"}},
      {"  \tframes   10  \r", {"frames", "10"}},
      {"click Canvas/Play # press it", {"click", "Canvas/Play"}},
      {"click Canvas/Play#no blank needed", {"click", "Canvas/Play"}},
      {"type Field \"a b\"", {"type", "Field", "\"a b"}},
      {R"(type F "say \"hi\"")", {"type", "F", "\"say \"hi\""}},
      {R"(type F "one\ntwo")", {"type", "F", "\"one\ntwo"}},
      {R"(type F "back\\slash")", {"type", "F", "\"back\\slash"}},
      {"type F \"# not a comment\"", {"type", "F", "\"# not a comment"}},
      {"type F \"\"", {"type", "F", "\""}},
      {"load #3", {"load", "#3"}},
      {"load #3 # index three", {"load", "#3"}},
      {"expect field @Npc#2.hp == 1", {"expect", "field", "@Npc#2.hp", "==", "1"}},
      {"click A@Npc#12# a comment", {"click", "A@Npc#12"}},
      {"expect events \"a b\", \"c\",\"d\"", {"expect", "events", "\"a b", ",", "\"c", ",", "\"d"}},
      {"expect events a, b ,c", {"expect", "events", "a,", "b", ",c"}},
  };
  for (auto& c : cases) EXPECT_EQ(words(c.text), c.want) << c.text;
}

TEST(ScriptParser, KeepsLineNumbersAndSourceAndSkipsBlankLines) {
  auto p = ScriptParser::parse("# heading\n\nseed 1\n   \nexpect scene Menu   # where we are\n");
  ASSERT_TRUE(p.errors.empty());
  ASSERT_EQ(p.lines.size(), 2u);
  EXPECT_EQ(p.lines[0].number, 3);
  EXPECT_EQ(p.lines[1].number, 5);
  // The stored source has lost both the comment and the blanks before it.
  EXPECT_EQ(p.lines[1].source, "expect scene Menu");
}

// A backslash as the very last character counts as an unterminated quote, not as an unknown
// escape.
TEST(ScriptParser, ReportsEveryBadLineWithItsNumber) {
  struct Case {
    const char* text;
    int line;
    const char* message;
  } cases[] = {
      {"type F \"open", 1, "unterminated quote"},
      {"frames 1\ntype F \"ends in escape\\", 2, "unterminated quote"},
      {"\n\ntype F \"bad \\t escape\"", 3, "unknown escape \\t in quoted text"},
      {"type F \"a\"b", 1, "quoted text must be followed by a blank"},
      {"type F ab\"c\"", 1, "quote inside a word"},
  };
  for (auto& c : cases) {
    auto p = ScriptParser::parse(c.text);
    // Fatal because errors[0] is read next; one wrong count therefore also ends the remaining
    // rows.
    ASSERT_EQ(p.errors.size(), 1u) << c.text;
    EXPECT_EQ(p.errors[0].line, c.line) << c.text;
    EXPECT_EQ(p.errors[0].message, c.message) << c.text;
  }
  auto two = ScriptParser::parse("type A \"x\nframes 1\ntype B \"y");
  ASSERT_EQ(two.errors.size(), 2u);
  EXPECT_EQ(two.errors[1].line, 3);
  EXPECT_EQ(two.lines.size(), 1u);  // the sound line is still lexed
}

// The whole word must convert, so "12x", " 1" and "1e" are refused. The twenty-digit value is too
// large for an int yet still a number, and "0x10", "inf" and "nan" are refused although the C
// library's strtod would read them.
TEST(ScriptParser, NumbersAreWholeWordsOnly) {
  struct Case {
    const char* word;
    bool isInt;
    bool isNumber;
  } cases[] = {
      {"12", true, true},   {"-3", true, true},    {"0", true, true},    {"1.5", false, true},
      {"-0.25", false, true}, {"1e-3", false, true}, {"12x", false, false}, {"x", false, false},
      {"", false, false},   {"1.", false, true},   {"0x10", false, false}, {"inf", false, false},
      {"nan", false, false}, {" 1", false, false},  {"1e", false, false},  {"99999999999999999999", false, true},
  };
  for (auto& c : cases) {
    EXPECT_EQ(ScriptParser::toInt(c.word).has_value(), c.isInt) << '"' << c.word << '"';
    EXPECT_EQ(ScriptParser::toNumber(c.word).has_value(), c.isNumber) << '"' << c.word << '"';
  }
  // The table checks only whether a value comes back; these two lines check the value itself.
  EXPECT_EQ(*ScriptParser::toInt("-42"), -42);
  EXPECT_DOUBLE_EQ(*ScriptParser::toNumber("2.5"), 2.5);
}

}  // namespace
