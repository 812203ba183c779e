/*
 * Writes values one after another as length-prefixed fields and reads them back from the front in
 * the same order, with numbers and flags passing through the same field path as decimal text.
 */
#include "platform/sdk/AnswerText.h"

#include <charconv>

namespace sdk {

AnswerText& AnswerText::add(std::string_view field) {
  text_ += std::to_string(field.size());
  text_ += ':';
  text_.append(field);
  return *this;
}

AnswerText& AnswerText::add(long long number) { return add(std::string_view(std::to_string(number))); }

bool AnswerText::Reader::field(std::string& out) {
  const std::size_t colon = rest_.find(':');
  if (colon == 0 || colon == std::string_view::npos || colon > 9) return false;
  std::size_t length = 0;
  const auto [end, ec] = std::from_chars(rest_.data(), rest_.data() + colon, length);
  // The colon is taken off too: "3:ab" leaves 4 - 1 - 1 = 2 bytes, so a length of 3 is refused and
  // nothing is consumed.
  if (ec != std::errc() || end != rest_.data() + colon || length > rest_.size() - colon - 1) return false;
  out.assign(rest_.substr(colon + 1, length));
  rest_.remove_prefix(colon + 1 + length);
  return true;
}

bool AnswerText::Reader::number(long long& out, long long min, long long max) {
  std::string digits;
  // The field is consumed before its digits are judged, so a refused number cannot be read again
  // as text.
  if (!field(digits) || digits.empty()) return false;
  long long v = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
  if (ec != std::errc() || end != digits.data() + digits.size() || v < min || v > max) return false;
  out = v;
  return true;
}

bool AnswerText::Reader::flag(bool& out) {
  long long v = 0;
  if (!number(v, 0, 1)) return false;
  out = v == 1;
  return true;
}

}  // namespace sdk
