#pragma once
// The text of an outside answer as a recorded session keeps it (engine/SessionTap.h): a row of
// fields, each "<decimal length>:<bytes>", so any byte may stand in a field. A reader refuses
// what it did not write (a bad length, a number out of its range, a field too many or too few).
#include <cstdint>
#include <string>
#include <string_view>

namespace sdk {

class AnswerText {
 public:
  AnswerText& add(std::string_view field);
  AnswerText& add(const char* field) { return add(std::string_view(field)); }  // not the bool below
  AnswerText& add(long long number);
  AnswerText& add(bool flag) { return add(flag ? 1LL : 0LL); }
  const std::string& text() const { return text_; }

  class Reader {
   public:
    explicit Reader(std::string_view text) : rest_(text) {}
    bool field(std::string& out);
    // A decimal number within [min, max].
    bool number(long long& out, long long min, long long max);
    bool flag(bool& out);
    bool atEnd() const { return rest_.empty(); }

   private:
    std::string_view rest_;
  };

 private:
  std::string text_;
};

}  // namespace sdk
