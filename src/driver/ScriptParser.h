#pragma once
// Lexing of driver scripts (.scn): one command a line, words split by blanks, `#` starts a comment
// (outside quotes; "#DIGITS" is part of a word: a build index at its start, as in "load #1", an
// instance number inside it, as in "@Npc#2"), quoted texts take \" \\ and \n and may be followed
// by a comma, which is then a word of its own (lists: "a", "b"). The whole text is read before anything runs, so
// a malformed script is reported with every bad line and never half-played.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace driver {

// One word of a command, or one quoted text (quotes removed, escapes applied).
struct ScriptArg {
  std::string text;
  bool quoted = false;
};
using ScriptArgs = std::vector<ScriptArg>;

struct ScriptLine {
  int number = 0;             // 1-based line in the file
  std::string source;         // the command as written, comment and outer blanks removed
  ScriptArgs words;           // never empty
};

struct ScriptError {
  int line = 0;
  std::string message;
};

struct ParsedScript {
  std::vector<ScriptLine> lines;    // blank and comment-only lines are skipped
  std::vector<ScriptError> errors;  // in line order; lines with errors are not in `lines`
};

class ScriptParser {
 public:
  static ParsedScript parse(std::string_view text);

  // Strict conversions for arguments: the whole word must be the number (no blanks, no suffix).
  static std::optional<long long> toInt(std::string_view word);
  static std::optional<double> toNumber(std::string_view word);  // finite decimal, e.g. -1.5, 2, 1e-3
  // The text with quotes and escapes added back, for messages ("a \"b\"").
  static std::string quote(std::string_view text);
};

}  // namespace driver
