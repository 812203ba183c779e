#pragma once
// The outside answers a recorded session may hold, by channel, and whether one can be played:
// the configuration fetch ("http"), the in-app store ("iap", "iap?...", its tokens "iap.token"
// and its ledger at the start "iap.ledger"), the ads network ("ads", "ads?..."). A replay reads
// its file with this check, so a bad answer is refused before anything plays.
#include <string>
#include <string_view>

namespace sdk {

class SessionAnswers {
 public:
  // engine::SessionFile::AnswerCheck
  static bool check(std::string_view channel, std::string_view payload, std::string& why);
};

}  // namespace sdk
