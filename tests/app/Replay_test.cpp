// A recorded session replayed: the bot's whole road through the menus and a mission replays to
// the same end with every checkpoint matching and the same transcript twice; a purchase through
// the in-app store, and one an earlier run left unfinished in the store's ledger, replay to the
// same grant, ledger and store from the recorded answers and ledger; a file that another build or
// other data recorded, one cut in a frame, or one with an answer that cannot be read, is refused
// with one line and exit 2; a recorded run killed by an abort in the middle of its mission
// replays to the frame before.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/GameApp.h"
#include "driver/Autoplay.h"
#include "driver/AutoplayMenus.h"
#include "driver/SessionRecording.h"
#include "platform/engine/SessionFile.h"
#include "platform/engine/World.h"
#include "platform/sdk/RecordingAnalytics.h"

namespace fs = std::filesystem;

namespace {

struct Outcome {
  int code;
  std::string out, err;
};

Outcome fpsgame(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int code = app::GameApp::main(args, out, err);
  return {code, out.str(), err.str()};
}

class Replay : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) / ("replay_" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "home");
    // A script's in-app store keeps its ledger beside the default store: here, not the player's.
    if (const char* was = std::getenv("XDG_DATA_HOME")) xdg_ = was;
    ::setenv("XDG_DATA_HOME", (dir_ / "home").c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("FPS_DATA_DIR");
    if (xdg_) ::setenv("XDG_DATA_HOME", xdg_->c_str(), 1);
    else ::unsetenv("XDG_DATA_HOME");
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string file(const std::string& name) const { return (dir_ / name).string(); }
  fs::path dir_;
  std::optional<std::string> xdg_;
};

std::string lastLine(const std::string& text) {
  std::string t = text;
  while (!t.empty() && t.back() == '\n') t.pop_back();
  return t.substr(t.rfind('\n') + 1);
}

TEST_F(Replay, TheBotsRoadReplaysToTheSameEndTwiceAlike) {
  const std::string rec = file("bot.rec");
  const Outcome played = fpsgame({"--headless", "--autoplay", "--store", "memory", "--seed", "3", "--record", rec});
  ASSERT_EQ(played.code, 0) << played.err;
  EXPECT_NE(played.err.find("recorded "), std::string::npos) << played.err;
  // Recording changes nothing the game does.
  EXPECT_EQ(fpsgame({"--headless", "--autoplay", "--store", "memory", "--seed", "3"}).out, played.out);
  const Outcome first = fpsgame({"--replay", rec});
  ASSERT_EQ(first.code, 0) << first.out << first.err;
  EXPECT_EQ(first.out.rfind("replay: " + rec + ": autoplay session, ", 0), 0u) << first.out;
  // The bot went home after its mission: the replay ends there, with the mission's cash.
  EXPECT_NE(lastLine(first.out).find("ended after frame"), std::string::npos) << first.out;
  EXPECT_NE(lastLine(first.out).find("in scene MainMenu, every checkpoint matched"), std::string::npos) << first.out;
  EXPECT_NE(first.out.find("scene Chapter_1; player at "), std::string::npos) << "a checkpoint in the mission";
  const std::string cashLine = played.out.substr(played.out.find("cash 0 -> ") + 10);
  const std::string cash = cashLine.substr(0, cashLine.find('\n'));
  EXPECT_NE(first.out.find("checkpoint end: scene MainMenu; player none; enemies 0 live, "), std::string::npos);
  EXPECT_NE(first.out.find("; cash " + cash + "; "), std::string::npos) << "cash " << cash << "\n" << first.out;
  const Outcome second = fpsgame({"--replay", rec});
  EXPECT_EQ(second.code, 0);
  EXPECT_EQ(second.out, first.out);
}

// A scenario's commands (pokes no tap sees: a stored key set, an operation called) are kept as
// the commands and replayed by a driver, its set-up before the first frame included.
TEST_F(Replay, AScriptRunReplaysItsCommands) {
  const std::string rec = file("script.rec");
  // Scenarios run from their folder (they name files beside them).
  const fs::path was = fs::current_path();
  fs::current_path(fs::path(FPS_DATA_DIR) / ".." / "tests" / "scenarios");
  const Outcome played = fpsgame({"--headless", "--script", "menu_road.scn", "--record", rec});
  fs::current_path(was);
  ASSERT_EQ(played.code, 0) << played.out;
  const Outcome r = fpsgame({"--replay", rec});
  EXPECT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_NE(r.out.find(": script session, "), std::string::npos) << r.out;
  EXPECT_NE(lastLine(r.out).find("in scene Chapter_1, every checkpoint matched"), std::string::npos) << r.out;
}

// The checkpoint line "checkpoint end: ..." of a replay's transcript.
std::string endCheckpoint(const std::string& out) {
  const auto at = out.find("checkpoint end: ");
  return at == std::string::npos ? std::string() : out.substr(at, out.find('\n', at) - at);
}

// Each purchase's token is the store's own (random) answer: the replay hands the recorded ones
// to the game and to its sandbox, so the grant, the granted token in the store and the ledger's
// rows come out the same.
TEST_F(Replay, APurchaseThroughTheStoreReplaysToTheSameGrantLedgerAndStore) {
  const std::string rec = file("store.rec");
  const std::string scn = std::string(FPS_DATA_DIR) + "/../tests/scenarios/store_coins_pack.scn";
  const Outcome played = fpsgame({"--headless", "--script", scn, "--record", rec});
  ASSERT_EQ(played.code, 0) << played.out;
  std::string error;
  const auto session = engine::SessionFile::read(rec, error);
  ASSERT_TRUE(session) << error;
  bool tokens = false, purchase = false, price = false;
  for (const auto& f : session->frames)
    for (const auto& [channel, text] : f.answers) {
      tokens |= channel == "iap.token";
      purchase |= channel == "iap" && text.find("process") != std::string::npos;
      price |= channel == "iap?product" && text.find("$19.99") != std::string::npos;
    }
  EXPECT_TRUE(tokens && purchase && price) << "the store's answers are in the file";
  const Outcome r = fpsgame({"--replay", rec});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_NE(lastLine(r.out).find("in scene StoreTest, every checkpoint matched"), std::string::npos) << r.out;
  // Granted once (500 + 260000); the purchase consumed, the cancelled one never a row.
  const std::string end = endCheckpoint(r.out);
  EXPECT_NE(end.find("; cash 260500; ledger 1 rows, 0 unfinished, "), std::string::npos) << end;
  std::string recorded = "checkpoint end:";
  for (std::size_t i = 0; i < session->finalCheckpoint.size(); ++i)
    recorded += (i ? "; " : " ") + session->finalCheckpoint[i].name + " " + session->finalCheckpoint[i].text;
  EXPECT_EQ(end, recorded);
}

// A purchase paid in an earlier run and never consumed sits in the ledger beside the store file;
// the recording keeps the ledger as its first frame found it, and the replay (in memory, leaving
// the player's files alone) delivers it again at the same frame, granted once.
TEST_F(Replay, AnUnfinishedPurchaseOfAnEarlierRunReplaysToTheSameDelivery) {
  const std::string store = file("prefs.sqlite"), ledger = file("prefs.iap.sqlite"), rec = file("menu.rec");
  std::ofstream(file("deliver.scn")) << "iap deliver coins_pack3\niap expect unfinished 1\n";
  ASSERT_EQ(fpsgame({"--headless", "--store", store, "--script", file("deliver.scn")}).code, 0);
  const Outcome played = fpsgame({"--headless", "--store", store, "--frames", "600", "--record", rec});
  ASSERT_EQ(played.code, 0) << played.err;
  std::string error;
  const auto session = engine::SessionFile::read(rec, error);
  ASSERT_TRUE(session) << error;
  ASSERT_EQ(session->header.outside.size(), 1u);
  EXPECT_EQ(session->header.outside[0].first, "iap.ledger");
  EXPECT_NE(session->header.outside[0].second.find("11:coins_pack39:purchased"), std::string::npos)
      << session->header.outside[0].second;
  const auto bytesOf = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string storeBytes = bytesOf(store), ledgerBytes = bytesOf(ledger);
  const Outcome r = fpsgame({"--replay", rec});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_NE(lastLine(r.out).find("in scene MainMenu, every checkpoint matched"), std::string::npos) << r.out;
  EXPECT_NE(endCheckpoint(r.out).find("; cash 30000; ledger 1 rows, 0 unfinished, "), std::string::npos) << r.out;
  EXPECT_EQ(bytesOf(store), storeBytes);
  EXPECT_EQ(bytesOf(ledger), ledgerBytes);
}

TEST_F(Replay, AnAnswerThatCannotBeReadIsRefused) {
  const std::string rec = file("bad.rec");
  engine::SessionWriter w;
  std::string error;
  ASSERT_TRUE(w.open(rec, error)) << error;
  engine::SessionHeader h;
  h.random = {1, 2, 3, 4};
  w.header(h);
  engine::SessionFrame f;
  f.answers = {{"ads", "16:rewardedRewarded2:xy"}};
  w.frame(f, {});
  w.close();
  const Outcome r = fpsgame({"--replay", rec});
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.err, "fpsgame: --replay: " + rec +
                       " is damaged at frame 1 (its ads answer cannot be read: the rewardedRewarded event's fields)\n");
  EXPECT_EQ(r.out, "");
}

TEST_F(Replay, OtherDataFilesOrACutFileAreRefused) {
  // A copy of the shipped data, so one byte of it can change between record and replay.
  const fs::path data = dir_ / "data";
  fs::copy(FPS_DATA_DIR, data, fs::copy_options::recursive);
  ::setenv("FPS_DATA_DIR", data.c_str(), 1);
  const std::string rec = file("smoke.rec");
  ASSERT_EQ(fpsgame({"--headless", "--store", "memory", "--frames", "120", "--record", rec}).code, 0);
  ASSERT_EQ(fpsgame({"--replay", rec}).code, 0);

  std::string bytes;
  {
    std::ifstream in(rec, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  std::ofstream(file("cut.rec"), std::ios::binary) << bytes.substr(0, bytes.size() - 5);
  Outcome cut = fpsgame({"--replay", file("cut.rec")});
  EXPECT_EQ(cut.code, 2);
  EXPECT_EQ(cut.err, "fpsgame: --replay: " + file("cut.rec") + " is cut in the middle of its end\n");
  // Cut in the middle: a cut between two frames replays the frames before; one inside a frame
  // names it.
  int insideFrame = 0;
  for (std::size_t at = bytes.size() / 2; at < bytes.size() / 2 + 8; ++at) {
    std::ofstream(file("cut2.rec"), std::ios::binary | std::ios::trunc) << bytes.substr(0, at);
    cut = fpsgame({"--replay", file("cut2.rec")});
    if (cut.code == 0) continue;
    ++insideFrame;
    EXPECT_EQ(cut.code, 2);
    EXPECT_NE(cut.err.find(" is cut in the middle of frame "), std::string::npos) << cut.err;
    EXPECT_EQ(cut.err.find('\n'), cut.err.size() - 1) << "one line";
  }
  EXPECT_GT(insideFrame, 0);

  // One byte of a data file changed (a space for a tab: the data stays sound).
  const fs::path app = data / "app.json";
  std::string json;
  {
    std::ifstream in(app, std::ios::binary);
    json.assign(std::istreambuf_iterator<char>(in), {});
  }
  ASSERT_NE(json.find(' '), std::string::npos);
  json[json.find(' ')] = '\t';
  std::ofstream(app, std::ios::binary | std::ios::trunc) << json;
  const Outcome refused = fpsgame({"--replay", rec});
  EXPECT_EQ(refused.code, 2);
  EXPECT_EQ(refused.err.rfind("fpsgame: --replay: " + rec + " was recorded with other data files (", 0), 0u) << refused.err;
  EXPECT_EQ(refused.err.find('\n'), refused.err.size() - 1) << "one line";
  EXPECT_EQ(refused.out, "");
}

// Aborts the process in the frame after `frame`, once the mission is on.
class AbortInMission final : public engine::WorldSystem {
 public:
  AbortInMission(engine::World& w, std::string note) : w_(w), note_(std::move(note)) {}
  void lateFrame() override {
    if (w_.activeSceneName() != "Chapter_1") return;
    if (++missionFrames_ == 200) {
      std::ofstream(note_) << w_.time().frameCount - 1;  // the last whole frame written
      std::abort();
    }
  }

 private:
  engine::World& w_;
  std::string note_;
  int missionFrames_ = 0;
};

TEST_F(Replay, ARunKilledByAnAbortInItsMissionReplaysToTheFrameBefore) {
  const std::string rec = file("crash.rec"), note = file("crash.frame");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The bot's road as `--autoplay --record` plays it, with the abort added.
    driver::CommandLineOptions o;
    o.store = "memory";
    o.seed = 5;
    o.record = rec;
    engine::World w;
    driver::Autoplay::prepareWorld(w, o);
    w.log().setEcho(false);
    std::ostringstream err;
    bool failed = false;
    auto recorder = driver::SessionRecording::start(w, o, "autoplay", err, failed);
    if (failed) ::_exit(3);
    w.addSystem<AbortInMission>(w, note);
    driver::AutoplayMenus::playThroughMenus(w, false);
    ::_exit(4);  // the abort never came
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status);
  EXPECT_EQ(WTERMSIG(status), SIGABRT);
  std::string lastWhole;
  std::ifstream(note) >> lastWhole;
  ASSERT_FALSE(lastWhole.empty());
  const Outcome r = fpsgame({"--replay", rec});
  EXPECT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("autoplay session, " + lastWhole + " frames, seed 5"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("replay: ended after frame " + lastWhole + " in scene Chapter_1, every checkpoint matched"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(lastLine(r.out), "replay: the recording has no end mark: the recorded run stopped after frame " + lastWhole +
                                 " (it died there)");
}

}  // namespace
