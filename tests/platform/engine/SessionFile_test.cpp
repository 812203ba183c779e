// The recording format: what is written reads back the same, and a file that is cut, damaged,
// of another version or no recording at all is refused with one line, never read past its end;
// the outside answers and the services' state at the start (what the layers above keep) are
// among what is written, damaged and refused.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <random>

#include "platform/engine/SessionFile.h"

namespace {

using engine::CheckPart;
using engine::InputChange;
using engine::OutsideEvent;
using engine::Session;
using engine::SessionFile;
using engine::SessionFrame;
using engine::SessionHeader;
using engine::SessionWriter;

// The fixture both sides of the tests share: writeSession puts it in the file and the round-trip
// test calls it again for the expected values. The store holds one int32_t, one float and one
// string, so three types of value pass through the writer.
SessionHeader header() {
  SessionHeader h;
  h.buildId = "b1d";
  h.dataFingerprint = "d4t4-12";
  h.job = "window";
  h.seed = 7;
  h.random = {1, 2, 3, 4};
  h.platform = "LinuxPlayer";
  h.screenWidth = 1280;
  h.screenHeight = 720;
  h.systemMemory = 4096;
  h.wallClockBase = 1767225600;
  h.frameStep = 1.0f / 60;
  h.graphics.name = "soft";
  h.graphics.type = engine::GraphicsDeviceType::OpenGLES3;
  h.store = {{"Cash", int32_t(-5)}, {"Music", 0.5f}, {"Name", std::string("Ann")}};
  // The text is a run of fields, each with its length and a colon before it. The digits after
  // "coins_pack" belong to two fields: "11:coins_pack1" takes eleven characters, and the 9 that
  // follows is the length of "purchased".
  h.outside = {{"iap.ledger", "6:memory9:sandbox.a11:coins_pack19:purchased"}};
  return h;
}

// A few frames with every kind of content, and `extra` plain ones after them.
std::vector<SessionFrame> frames(int extra) {
  std::vector<SessionFrame> out(3);
  out[0].dt = 0.016f;
  OutsideEvent load;
  load.kind = OutsideEvent::Kind::Load;
  load.scene = 1;
  OutsideEvent click;
  click.kind = OutsideEvent::Kind::Click;
  click.path = {2, 0, 5};
  out[0].before = {load, click};
  InputChange fire;
  fire.kind = InputChange::Kind::Button;
  // Here name is an index into the list of names that writeSession hands to the writer: 0 is
  // "Fire" and, for the axis below, 1 is "Mouse X". Reordering that list changes what these events
  // mean.
  fire.name = 0;
  fire.state = {true, true, false};
  InputChange look;
  look.kind = InputChange::Kind::Axis;
  look.name = 1;
  look.value = -0.75f;
  out[0].input = {fire, look};
  // Every kind of outside answer: the configuration, the store's callbacks, questions and
  // tokens, the ads network's events and questions.
  out[0].answers = {{"http", "1 200\n0\n{\"a\":1}"},
                    {"iap.token", "sandbox.b"},
                    {"iap", "7:process11:coins_pack19:sandbox.b"},
                    {"iap?product", ""},
                    {"ads?rewarded", "1:1"},
                    {"ads", "16:rewardedRewarded16:MainMenuRewarded5:Coins3:100"}};
  out[1].dt = 0.021f;
  OutsideEvent typed;
  typed.kind = OutsideEvent::Kind::Type;
  typed.path = {0};
  // In UTF-8 these three letters take four bytes, so a length counted in letters instead of bytes
  // would not read back the same.
  typed.text = "Zoë";
  OutsideEvent pause;
  pause.kind = OutsideEvent::Kind::Pause;
  pause.flag = true;
  OutsideEvent screen;
  screen.kind = OutsideEvent::Kind::Screen;
  screen.width = 800;
  screen.height = 600;
  out[1].before = {typed, pause, screen};
  InputChange pointer;
  pointer.kind = InputChange::Kind::Pointer;
  pointer.state = {true, false, false};
  pointer.pos = {10.5f, 20.25f};
  // Copying keeps the kind and the name index, so the same button appears in two frames with a
  // different state.
  InputChange again = fire;
  again.state = {true, false, false};
  InputChange fingers;
  fingers.kind = InputChange::Kind::Touches;
  engine::Touch finger;
  finger.fingerId = 3;
  finger.position = {100, 50};
  finger.deltaPosition = {-2.5f, 1};
  finger.phase = engine::TouchPhase::Moved;
  // The second touch keeps its default values, so a list of more than one finger is covered, along
  // with a finger that has nothing set.
  fingers.touches = {finger, engine::Touch{}};
  out[1].input = {pointer, again, fingers};
  out[1].checkpoint = {{"scene", "MainMenu"}, {"store", "1 changed, 00ff"}};
  out[2].dt = 0.021f;  // the same length: written once
  for (int i = 0; i < extra; ++i) {
    SessionFrame f;
    // The lengths go round 0.016, 0.017, 0.018, so each extra frame differs in length from the one
    // before it, unlike the third fixed frame, which repeats its neighbour's.
    f.dt = 0.016f + 0.001f * float(i % 3);
    InputChange a = look;
    a.value = float(i);
    f.input = {a};
    // Checkpoints are sparse: 20 extra frames carry two of them (i = 0 and 10), 40 carry four.
    if (i % 10 == 0) f.checkpoint = {{"scene", "Chapter_1"}};
    out.push_back(f);
  }
  return out;
}

// The process id keeps test processes that run at the same time from writing to each other's file.
// Within one process the same name gives the same path, so a file must be finished with before the
// next one is written.
std::string temp(const std::string& name) { return ::testing::TempDir() + "/session_" + std::to_string(::getpid()) + name; }

// Reads in binary mode so that no byte is translated. A file that cannot be opened gives an empty
// string.
std::string bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Makes a recording through a real file and returns its bytes, so that the tests can damage them
// in memory. The order is fixed: open, header, frames, the optional end, close. With `end` false
// the end record is left out, as when a run dies.
std::string writeSession(int extra, bool end) {
  const std::string path = temp(".rec");
  SessionWriter w;
  std::string error;
  EXPECT_TRUE(w.open(path, error)) << error;
  EXPECT_TRUE(w.header(header()));
  const std::vector<std::string> names{"Fire", "Mouse X"};
  for (const SessionFrame& f : frames(extra)) EXPECT_TRUE(w.frame(f, names));
  OutsideEvent quit;
  quit.kind = OutsideEvent::Kind::Quit;
  if (end) {
    EXPECT_TRUE(w.end({quit}, {{"scene", "MainMenu"}}));
  }
  // The file is closed before it is read back, so that the bytes returned are the finished file.
  w.close();
  std::string bytes = bytesOf(path);
  std::remove(path.c_str());
  return bytes;
}

// The expected values come from fresh calls of header() and frames(0), not from the objects that
// were written. Frame lengths and input values are compared exactly, so the format may not round a
// float.
TEST(SessionFile, WhatIsWrittenReadsBackTheSame) {
  std::string error;
  auto s = SessionFile::parse(writeSession(0, true), error);
  ASSERT_TRUE(s) << error;
  const SessionHeader h = header();
  EXPECT_EQ(s->header.buildId, h.buildId);
  EXPECT_EQ(s->header.dataFingerprint, h.dataFingerprint);
  EXPECT_EQ(s->header.seed, h.seed);
  EXPECT_EQ(s->header.random, h.random);
  EXPECT_EQ(s->header.wallClockBase, h.wallClockBase);
  EXPECT_EQ(s->header.graphics.type, h.graphics.type);
  ASSERT_EQ(s->header.store.size(), 3u);
  EXPECT_EQ(s->header.store[0].value, engine::PrefValue(int32_t(-5)));
  EXPECT_EQ(s->header.store[2].value, engine::PrefValue(std::string("Ann")));
  EXPECT_EQ(s->header.outside, h.outside);
  EXPECT_EQ(s->names, (std::vector<std::string>{"Fire", "Mouse X"}));
  const auto want = frames(0);
  ASSERT_EQ(s->frames.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    // Frames are counted from one here, as in the parser's own messages.
    SCOPED_TRACE("frame " + std::to_string(i + 1));
    const SessionFrame& f = s->frames[i];
    EXPECT_EQ(f.dt, want[i].dt);
    // The sizes must be asserted, not just expected: the loop below indexes both lists by k, and a
    // shorter expected list would be read past its end.
    ASSERT_EQ(f.before.size(), want[i].before.size());
    for (std::size_t k = 0; k < f.before.size(); ++k) {
      EXPECT_EQ(f.before[k].kind, want[i].before[k].kind);
      EXPECT_EQ(f.before[k].path, want[i].before[k].path);
      EXPECT_EQ(f.before[k].text, want[i].before[k].text);
      EXPECT_EQ(f.before[k].flag, want[i].before[k].flag);
      EXPECT_EQ(f.before[k].width, want[i].before[k].width);
      EXPECT_EQ(f.before[k].scene, want[i].before[k].scene);
    }
    ASSERT_EQ(f.input.size(), want[i].input.size());
    for (std::size_t k = 0; k < f.input.size(); ++k) {
      EXPECT_EQ(f.input[k].kind, want[i].input[k].kind);
      EXPECT_EQ(f.input[k].name, want[i].input[k].name);
      EXPECT_EQ(f.input[k].state.down, want[i].input[k].state.down);
      EXPECT_EQ(f.input[k].value, want[i].input[k].value);
      EXPECT_EQ(f.input[k].pos.y, want[i].input[k].pos.y);
      ASSERT_EQ(f.input[k].touches.size(), want[i].input[k].touches.size());
      for (std::size_t t = 0; t < f.input[k].touches.size(); ++t) {
        EXPECT_EQ(f.input[k].touches[t].fingerId, want[i].input[k].touches[t].fingerId);
        EXPECT_EQ(f.input[k].touches[t].phase, want[i].input[k].touches[t].phase);
        EXPECT_EQ(f.input[k].touches[t].deltaPosition.x, want[i].input[k].touches[t].deltaPosition.x);
      }
    }
    EXPECT_EQ(f.answers, want[i].answers);
    EXPECT_EQ(f.checkpoint, want[i].checkpoint);
  }
  EXPECT_TRUE(s->ended);
  ASSERT_EQ(s->after.size(), 1u);
  EXPECT_EQ(s->after[0].kind, OutsideEvent::Kind::Quit);
  EXPECT_EQ(s->finalCheckpoint, (std::vector<CheckPart>{{"scene", "MainMenu"}}));
}

TEST(SessionFile, ARunThatDiedReadsToItsLastWholeFrameAndACutOneIsRefused) {
  const std::string whole = writeSession(20, false);
  std::string error;
  auto s = SessionFile::parse(whole, error);
  ASSERT_TRUE(s) << error;
  EXPECT_FALSE(s->ended);
  // Three fixed frames and 20 extra ones. A missing end record is no error; it only leaves `ended`
  // false.
  EXPECT_EQ(s->frames.size(), 23u);
  // One byte short: the last frame is cut.
  EXPECT_FALSE(SessionFile::parse(whole.substr(0, whole.size() - 1), error));
  EXPECT_EQ(error, "is cut in the middle of frame 23");
}

TEST(SessionFile, WhatIsNotASoundRecordingIsNamed) {
  std::string bytes = writeSession(0, true);
  struct Case {
    std::string bytes, error;
  } cases[] = {
      {"hello", "is not a recording (no recording mark at its start)"},
      {"", "is not a recording (no recording mark at its start)"},
      {std::string(SessionFile::kMagic) + char(7), "is a recording of version 7; this build reads version 3"},
      {std::string(SessionFile::kMagic) + char(3), "is cut before its header"},
      {bytes + "x", "has bytes after its end mark"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(SessionFile::parse(c.bytes, error));
    EXPECT_EQ(error, c.error);
  }
  std::string error;
  EXPECT_FALSE(SessionFile::read(temp(".missing"), error));
  // rfind with position 0 matches only at the start, so this checks the beginning of the message
  // and leaves the rest of its wording open.
  EXPECT_EQ(error.rfind("cannot be read", 0), 0u) << error;
}

// Random damage and truncation: every damaged file is refused with one line (the checksums see
// every flipped, inserted or removed byte), a truncated one either refused as cut or read as the
// whole frames before the cut; nothing is ever read outside the bytes (the sanitizers watch).
TEST(SessionFile, DamageAndTruncationAreRefusedNeverACrash) {
  const std::string good = writeSession(40, true);
  std::string error;
  const auto whole = SessionFile::parse(good, error);
  ASSERT_TRUE(whole) << error;
  // A fixed seed makes each run of the same build do the same damage, so a round number in a
  // failure message is enough to repeat it.
  std::mt19937 rng(20270103);
  int refused = 0, prefixes = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string bad = good;
    // Each of the four kinds of damage gets 750 of the 3000 rounds.
    const int how = round % 4;
    std::uniform_int_distribution<std::size_t> at(0, good.size() - 1);
    if (how == 0) {
      // The mask runs from 1 to 255 and is never 0, so the byte is sure to change. With a mask of
      // 0 the file would stay good and parse, and the test would fail wrongly.
      bad[at(rng)] ^= char(1 + rng() % 255);
    } else if (how == 1) {
      bad.insert(at(rng), 1 + rng() % 4, char(rng()));
    } else if (how == 2) {
      // erase stops at the end of the string, so near the end fewer bytes may go, but at least one
      // does.
      bad.erase(at(rng), 1 + rng() % 4);
    } else {
      // The new size is at most one byte less than the full one, so the end record can never be
      // whole in a cut file.
      bad.resize(at(rng));
    }
    error.clear();
    auto s = SessionFile::parse(bad, error);
    if (s) {
      // Only a cut exactly between two records reads: the frames before it, no end.
      ASSERT_EQ(how, 3) << "damage not seen at round " << round;
      EXPECT_FALSE(s->ended);
      EXPECT_LE(s->frames.size(), whole->frames.size());
      ++prefixes;
      continue;
    }
    ++refused;
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
  // The 2250 rounds that flip, insert or remove bytes must all be refused, so this also asks that
  // more than 250 of the 750 cuts are.
  EXPECT_GT(refused, 2500);
  // At least one cut must fall exactly between two records, or the branch for readable prefixes
  // would go untested.
  EXPECT_GT(prefixes, 0);
}

}  // namespace
