#include "driver/ScriptParser.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace driver {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

bool isDigitAt(std::string_view line, std::size_t i) {
  return i < line.size() && std::isdigit(static_cast<unsigned char>(line[i]));
}

// Splits one line into words; returns an error text, empty when the line is sound.
std::string lexLine(std::string_view line, ScriptArgs& out, std::string& source) {
  std::size_t i = 0;
  std::size_t end = 0;  // end of the last token, for `source`
  std::size_t begin = std::string_view::npos;
  while (i < line.size()) {
    char c = line[i];
    if (isBlank(c)) { ++i; continue; }
    // "#" opens a comment, except "#DIGITS" at the start of a word: a build index ("load #1").
    bool index = c == '#' && isDigitAt(line, i + 1);
    if (c == '#' && !index) break;
    if (begin == std::string_view::npos) begin = i;
    ScriptArg arg;
    if (c == '"') {
      arg.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char q = line[i++];
        if (q == '"') { closed = true; break; }
        if (q != '\\') { arg.text += q; continue; }
        if (i >= line.size()) break;
        char e = line[i++];
        if (e == '"') arg.text += '"';
        else if (e == '\\') arg.text += '\\';
        else if (e == 'n') arg.text += '\n';
        else return std::string("unknown escape \\") + e + " in quoted text";
      }
      if (!closed) return "unterminated quote";
      if (i < line.size() && line[i] == ',') {
        // A list of quoted texts: the comma is a word of its own.
        out.push_back(std::move(arg));
        arg = ScriptArg{",", false};
        ++i;
      } else if (i < line.size() && !isBlank(line[i]) && line[i] != '#') {
        return "quoted text must be followed by a blank";
      }
    } else {
      if (index) arg.text += line[i++];
      // Inside a word "#DIGITS" is an instance number ("@Npc#2"); any other "#" opens a comment.
      while (i < line.size() && !isBlank(line[i]) && (line[i] != '#' || isDigitAt(line, i + 1))) {
        if (line[i] == '"') return "quote inside a word";
        arg.text += line[i++];
      }
    }
    end = i;
    out.push_back(std::move(arg));
  }
  if (begin != std::string_view::npos) source = std::string(line.substr(begin, end - begin));
  return {};
}

}  // namespace

ParsedScript ScriptParser::parse(std::string_view text) {
  ParsedScript result;
  int number = 0;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t nl = text.find('\n', pos);
    std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    ++number;
    ScriptLine sl;
    sl.number = number;
    std::string err = lexLine(line, sl.words, sl.source);
    if (!err.empty()) result.errors.push_back({number, err});
    else if (!sl.words.empty()) result.lines.push_back(std::move(sl));
    if (nl == std::string_view::npos) break;
    pos = nl + 1;
  }
  return result;
}

std::optional<long long> ScriptParser::toInt(std::string_view word) {
  if (word.empty() || word.size() > 20) return std::nullopt;
  std::string s(word);
  char* endp = nullptr;
  errno = 0;
  long long v = std::strtoll(s.c_str(), &endp, 10);
  if (errno != 0 || endp != s.c_str() + s.size() || !(std::isdigit(static_cast<unsigned char>(s.back()))))
    return std::nullopt;
  if (s[0] != '-' && s[0] != '+' && !std::isdigit(static_cast<unsigned char>(s[0]))) return std::nullopt;
  return v;
}

std::optional<double> ScriptParser::toNumber(std::string_view word) {
  if (word.empty() || word.size() > 64) return std::nullopt;
  // Plain decimals only: no hex, no "inf"/"nan", no leading blanks (strtod would take those).
  for (char c : word)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'))
      return std::nullopt;
  std::string s(word);
  char* endp = nullptr;
  errno = 0;
  double v = std::strtod(s.c_str(), &endp);
  if (errno != 0 || endp != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::string ScriptParser::quote(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += "\\\"";
    else if (c == '\\') out += "\\\\";
    else if (c == '\n') out += "\\n";
    else out += c;
  }
  return out + "\"";
}

}  // namespace driver
