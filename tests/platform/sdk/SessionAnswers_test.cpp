// The outside answers a recording keeps are read before a replay plays them: every kind the
// store and the ads network give reads back, a bad one (sound framing and checksum, wrong
// content) is refused with one line naming its frame and channel, and random damage to the
// answers' texts is refused or read, never a crash.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <random>

#include "platform/engine/SessionFile.h"
#include "platform/sdk/SessionAnswers.h"

namespace {

using engine::SessionFile;

engine::SessionHeader header(std::string ledger) {
  engine::SessionHeader h;
  h.buildId = "b";
  h.dataFingerprint = "d";
  h.job = "window";
  h.random = {1, 2, 3, 4};
  h.outside = {{"iap.ledger", std::move(ledger)}};
  return h;
}

const std::string kLedger = "6:memory9:sandbox.a11:coins_pack19:purchased9:sandbox.b13:grenade_pack28:consumed";

// A file of one frame holding `answers`, framed and summed as the recorder writes it.
std::string file(const std::vector<std::pair<std::string, std::string>>& answers, const std::string& ledger = kLedger) {
  const std::string path = ::testing::TempDir() + "/answers_" + std::to_string(::getpid()) + ".rec";
  engine::SessionWriter w;
  std::string error;
  EXPECT_TRUE(w.open(path, error)) << error;
  w.header(header(ledger));
  engine::SessionFrame f;
  f.dt = 0.016f;
  f.answers = answers;
  w.frame(f, {});
  w.close();
  std::ifstream in(path, std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(in), {}};
  std::remove(path.c_str());
  return bytes;
}

const std::vector<std::pair<std::string, std::string>> kEveryKind = {
    {"http", "1 200\n0\n{}"},
    {"iap", "11:initialized"},
    {"iap", "10:initfailed1:2"},
    {"iap", "7:process11:coins_pack19:sandbox.c"},
    {"iap", "7:pending11:coins_pack29:sandbox.d"},
    {"iap", "6:failed11:coins_pack211:coins_pack21:01:15:$4.991:7"},
    {"iap", "8:restored1:0"},
    {"iap?product", ""},
    {"iap?product", "11:coins_pack111:coins_pack11:01:16:$19.99"},
    {"iap?initialized", "1:1"},
    {"iap.token", "sandbox.c"},
    {"ads", "17:interstitialReady"},
    {"ads", "22:interstitialLoadFailed1:27:no fill"},
    {"ads", "27:rewardedAvailabilityChanged1:1"},
    {"ads", "16:rewardedRewarded16:MainMenuRewarded5:Coins3:100"},
    {"ads", "30:interstitialInstanceShowFailed2:id1:48:too late"},
    {"ads", "19:impressionSucceeded4:text2:{}"},
    {"ads?init", "1:0"},
    {"ads?rewarded", "1:1"},
};

TEST(SessionAnswers, EveryKindOfAnswerReadsBack) {
  std::string error;
  auto s = SessionFile::parse(file(kEveryKind), error, &sdk::SessionAnswers::check);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->frames.at(0).answers, kEveryKind);
  EXPECT_EQ(s->header.outside.at(0).second, kLedger);
}

TEST(SessionAnswers, ABadAnswerIsRefusedWithOneLine) {
  struct Case {
    std::string channel, payload, error;
  } cases[] = {
      {"ads", "5:bogus", "no event \"bogus\""},
      {"ads", "16:rewardedRewarded4:Main", "the rewardedRewarded event's fields"},
      {"ads", "14:rewardedClosed1:1", "the rewardedClosed event's fields"},  // a field too many
      {"ads", "22:interstitialLoadFailed11:99999999999", "the interstitialLoadFailed event's fields"},
      {"ads?rewarded", "1:7", "not a yes or no"},
      {"ads?volume", "1:1", "no such answer"},
      {"iap", "7:process3:abc", "the process callback's fields"},
      {"iap", "10:initfailed1:9", "the initfailed callback's fields"},
      {"iap", "99:initialized", "no callback name"},
      {"iap?product", "2:id", "its fields"},
      {"iap.token", "", "an empty token"},
      {"http", "x", "not an answer of ours"},
      {"radio", "1:1", "no such channel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.channel + " " + c.payload);
    std::string error;
    EXPECT_FALSE(SessionFile::parse(file({{"http", "1 200\n0\n"}, {c.channel, c.payload}}), error, &sdk::SessionAnswers::check));
    EXPECT_EQ(error, "is damaged at frame 1 (its " + c.channel + " answer cannot be read: " + c.error + ")");
  }
  std::string error;
  EXPECT_FALSE(SessionFile::parse(file({}, "4:bulk"), error, &sdk::SessionAnswers::check));
  EXPECT_EQ(error, "is damaged at its header (its iap.ledger state cannot be read: no ledger kind)");
  EXPECT_FALSE(SessionFile::parse(file({}, "6:memory9:sandbox.a1:x4:sold"), error, &sdk::SessionAnswers::check));
  EXPECT_EQ(error, "is damaged at its header (its iap.ledger state cannot be read: a row)");
}

// The answers' texts damaged in every way, each file then framed and summed soundly: refused in
// one line or read, never read outside its bytes (the sanitizers watch).
TEST(SessionAnswers, DamagedAnswerTextsAreRefusedNeverACrash) {
  std::mt19937 rng(24);
  int refused = 0;
  for (int round = 0; round < 1500; ++round) {
    auto answers = kEveryKind;
    auto& [channel, text] = answers[rng() % answers.size()];
    const std::size_t at = text.empty() ? 0 : rng() % text.size();
    switch (round % 4) {
      case 0:
        if (!text.empty()) text[at] = char(rng());
        break;
      case 1: text.insert(at, 1 + rng() % 3, "0123456789:x"[rng() % 12]); break;
      case 2: text.erase(at, 1 + rng() % 3); break;
      default: text.resize(at); break;
    }
    std::string error;
    if (SessionFile::parse(file(answers), error, &sdk::SessionAnswers::check)) continue;
    ++refused;
    EXPECT_EQ(error.rfind("is damaged at frame 1 (its " + channel + " answer cannot be read: ", 0), 0u) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
  EXPECT_GT(refused, 1000);
}

}  // namespace
