#include "platform/engine/Prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/OtherUser.h"
#include "platform/engine/Log.h"
#include "platform/engine/SqlitePrefsBackend.h"
#include "platform/engine/FaultInjectingVfs.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

int errorLines(const Log& log) {
  return int(std::count_if(log.lines().begin(), log.lines().end(),
                           [](const LogLine& l) { return l.level == LogLevel::Error; }));
}

// Returns the bytes unchanged, thanks to binary mode. A file that cannot be opened reads as an
// empty string, so callers cannot tell it from an empty file.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, closed at the end of the statement, so the bytes are in the file when
// the function returns. Earlier content is replaced.
void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Files next to the store whose name marks them as a moved-aside copy.
std::vector<std::string> asideFiles(const std::string& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    // The -wal and -shm files that moved along are left out, so one moved store counts as one
    // entry.
    if (name.find(".corrupt-") != std::string::npos && name.find("-wal") == std::string::npos &&
        name.find("-shm") == std::string::npos)
      out.push_back(e.path().string());
  }
  // Directory iteration has no defined order.
  std::sort(out.begin(), out.end());
  return out;
}

// Runs SQL on a file through a connection of its own, as another program would.
void rawExec(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
  // The message from sqlite3_exec belongs to the caller and must go back through sqlite3_free,
  // which accepts null.
  sqlite3_free(err);
  sqlite3_close(db);
}

// ---- cache rules, on the memory backend ----

PrefValue store(Prefs& p, const std::string& key, PrefType t) {
  // Writes a fixed value of the given type and returns it for comparison. The values differ from
  // the defaults used in readWithDefault, so a read shows which of the two it got.
  switch (t) {
    case PrefType::Int: p.SetInt(key, 42); return int32_t(42);
    case PrefType::Float: p.SetFloat(key, 1.5f); return 1.5f;
    case PrefType::Text: p.SetString(key, "stored"); return std::string("stored");
  }
  return {};
}

PrefValue readWithDefault(const Prefs& p, const std::string& key, PrefType t) {
  switch (t) {
    case PrefType::Int: return p.GetInt(key, -7);
    case PrefType::Float: return p.GetFloat(key, -2.25f);
    case PrefType::Text: return p.GetString(key, "fallback");
  }
  return {};
}

// Must give the same constants that readWithDefault passes as defaults; change both together.
PrefValue defaultOf(PrefType t) {
  switch (t) {
    case PrefType::Int: return int32_t(-7);
    case PrefType::Float: return -2.25f;
    case PrefType::Text: return std::string("fallback");
  }
  return {};
}

TEST(PrefsTest, EmptyStoreYieldsTheDefaults) {
  Log log;
  auto p = Prefs::inMemory(log);
  EXPECT_EQ(p->GetInt("Cash"), 0);
  EXPECT_EQ(p->GetFloat("Cash"), 0.0f);
  EXPECT_EQ(p->GetString("Cash"), "");
  for (PrefType t : {PrefType::Int, PrefType::Float, PrefType::Text})
    EXPECT_EQ(readWithDefault(*p, "Cash", t), defaultOf(t));
  EXPECT_FALSE(p->HasKey("Cash"));
  // typeOf tells a missing key from one that holds a value equal to the default, which the Get
  // calls cannot.
  EXPECT_EQ(p->typeOf("Cash"), std::nullopt);
  EXPECT_TRUE(p->keys().empty());
  EXPECT_FALSE(p->dirty());
}

TEST(PrefsTest, ReadOfAnotherTypeYieldsTheDefault) {
  const PrefType all[] = {PrefType::Int, PrefType::Float, PrefType::Text};
  for (PrefType stored : all) {
    for (PrefType read : all) {
      SCOPED_TRACE("stored " + std::to_string(int(stored)) + ", read " + std::to_string(int(read)));
      Log log;
      auto p = Prefs::inMemory(log);
      const PrefValue written = store(*p, "k", stored);
      // Nothing is converted between types: an Int of 42 read as a Float gives the default -2.25,
      // not 42.0.
      EXPECT_EQ(readWithDefault(*p, "k", read), stored == read ? written : defaultOf(read));
      // A read with the wrong type leaves the stored type alone.
      EXPECT_EQ(p->typeOf("k"), stored);
    }
  }
}

TEST(PrefsTest, WriteOfAnotherTypeReplacesTheKey) {
  Log log;
  auto p = Prefs::inMemory(log);
  p->SetInt("k", 3);
  p->SetString("k", "three");
  EXPECT_EQ(p->typeOf("k"), PrefType::Text);
  // The old 3 is gone, not hidden behind the text, so an int read falls back to its default.
  EXPECT_EQ(p->GetInt("k", -1), -1);
  EXPECT_EQ(p->GetString("k"), "three");
  EXPECT_EQ(p->keys(), std::vector<std::string>{"k"});
}

// Each case: a first write (committed), then a second one, and whether the second must commit.
TEST(PrefsTest, OnlyWritesThatChangeSomethingAreCommitted) {
  using Write = void (*)(Prefs&);
  // The writes are lambdas without captures, so they convert to plain function pointers. The
  // commits flag serves twice: as the expected dirty() after the second write and as the expected
  // rise of the commit count.
  struct Case {
    const char* name;
    Write first;
    Write second;
    bool commits;
  };
  // Change means a different type or different bits, not an unequal number. Identical NaNs compare
  // unequal yet need no commit, while 0.0 and -0.0 compare equal yet do. Setting and then deleting
  // a new key still commits, although the store ends up as it began.
  const Case cases[] = {
      {"same int", [](Prefs& p) { p.SetInt("k", 5); }, [](Prefs& p) { p.SetInt("k", 5); }, false},
      {"other int", [](Prefs& p) { p.SetInt("k", 5); }, [](Prefs& p) { p.SetInt("k", 6); }, true},
      {"same float", [](Prefs& p) { p.SetFloat("k", 0.1f); }, [](Prefs& p) { p.SetFloat("k", 0.1f); }, false},
      {"same NaN", [](Prefs& p) { p.SetFloat("k", std::bit_cast<float>(0x7fc01234u)); },
       [](Prefs& p) { p.SetFloat("k", std::bit_cast<float>(0x7fc01234u)); }, false},
      {"zero to minus zero", [](Prefs& p) { p.SetFloat("k", 0.0f); }, [](Prefs& p) { p.SetFloat("k", -0.0f); },
       true},
      {"same text", [](Prefs& p) { p.SetString("k", "a"); }, [](Prefs& p) { p.SetString("k", "a"); }, false},
      {"int to equal float", [](Prefs& p) { p.SetInt("k", 5); }, [](Prefs& p) { p.SetFloat("k", 5.0f); }, true},
      {"int 0 to empty text", [](Prefs& p) { p.SetInt("k", 0); }, [](Prefs& p) { p.SetString("k", ""); }, true},
      {"new key with the default", [](Prefs&) {}, [](Prefs& p) { p.SetInt("k", 0); }, true},
      {"delete an absent key", [](Prefs&) {}, [](Prefs& p) { p.DeleteKey("k"); }, false},
      {"delete all on an empty store", [](Prefs&) {}, [](Prefs& p) { p.DeleteAll(); }, false},
      {"delete a key", [](Prefs& p) { p.SetInt("k", 1); }, [](Prefs& p) { p.DeleteKey("k"); }, true},
      {"set then delete a new key", [](Prefs&) {},
       [](Prefs& p) {
         p.SetInt("k", 1);
         p.DeleteKey("k");
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Log log;
    auto p = Prefs::inMemory(log);
    c.first(*p);
    // Gets the first write out of the way, so that the count taken next measures the second write
    // alone.
    p->flush();
    const uint64_t before = p->commitCount();
    c.second(*p);
    EXPECT_EQ(p->dirty(), c.commits);
    p->flush();
    EXPECT_EQ(p->commitCount(), before + (c.commits ? 1 : 0));
    EXPECT_FALSE(p->dirty());
    p->flush();
    EXPECT_EQ(p->commitCount(), before + (c.commits ? 1 : 0)) << "a second flush has nothing to send";
  }
}

TEST(PrefsTest, ManyChangesInAFrameAreOneCommit) {
  Log log;
  auto p = Prefs::inMemory(log);
  p->SetInt("old", 1);
  p->flush();
  ASSERT_EQ(p->commitCount(), 1u);
  // Twenty ints, one float and one deletion: 22 changes that must add just one to the count.
  for (int i = 0; i < 20; ++i) p->SetInt("k" + std::to_string(i), i);
  p->SetFloat("f", 2.5f);
  p->DeleteKey("old");
  p->flush();
  EXPECT_EQ(p->commitCount(), 2u);
  EXPECT_EQ(p->GetInt("k19"), 19);
  EXPECT_FALSE(p->HasKey("old"));
}

// ---- the SQLite file ----

class PrefsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = testing::TempDir() + "prefs_test.XXXXXX";
    // mkdtemp replaces the X's in place, so it needs the writable buffer of tmpl. Each test gets a
    // directory of its own and cannot see another's files.
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    path_ = dir_ + "/prefs.sqlite";
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Every store opened this way writes to the same log_, so error counts add up over reopenings
  // unless a test clears the log.
  std::unique_ptr<Prefs> open() { return Prefs::openFile(path_, log_); }

  Log log_;
  std::string dir_;
  std::string path_;
};

// Writes values that are easy to lose on the way to a file and back: limits, signed zero, NaN
// payloads, embedded zero bytes, the empty key. Texts that look like SQL must come back as plain
// data.
TEST_F(PrefsFileTest, ValuesSurviveReopenBitForBit) {
  struct Case {
    std::string key;
    PrefValue value;
  };
  // Strings with a zero byte inside are built with an explicit length, since the constructor would
  // otherwise stop at that byte: "a\0b" has 3 bytes and the key 8.
  const std::vector<Case> cases = {
      {"Cash", int32_t(1500)},
      {"IntMin", std::numeric_limits<int32_t>::min()},
      {"IntMax", std::numeric_limits<int32_t>::max()},
      {"Tenth", 0.1f},
      {"MinusZero", -0.0f},
      {"Inf", std::numeric_limits<float>::infinity()},
      {"Denormal", std::numeric_limits<float>::denorm_min()},
      {"FloatMax", std::numeric_limits<float>::max()},
      {"QuietNaN", std::bit_cast<float>(0x7fc01234u)},
      {"SignallingNaN", std::bit_cast<float>(0xff800001u)},
      {"Empty", std::string()},
      {"Name", std::string("Grüße \xe2\x9c\x93")},
      {"Nul", std::string("a\0b", 3)},
      {"x'); DROP TABLE prefs; --", std::string("'; DELETE FROM prefs; --")},
      {std::string("key\0tail", 8), int32_t(8)},
      {"", int32_t(-1)},
  };
  {
    auto p = open();
    // Every key first holds another type, committed, so the final write also changes the type.
    for (const auto& c : cases) {
      // Integers start out as text and everything else as the integer 77, so no key keeps its
      // first type.
      if (c.value.index() == 0) p->SetString(c.key, "before"); else p->SetInt(c.key, 77);
    }
    p->flush();
    for (const auto& c : cases) {
      // The index is the position in PrefValue: 0 for int, 1 for float, 2 for text. The reading
      // half casts it to PrefType, so both must keep the same order.
      switch (c.value.index()) {
        case 0: p->SetInt(c.key, std::get<0>(c.value)); break;
        case 1: p->SetFloat(c.key, std::get<1>(c.value)); break;
        default: p->SetString(c.key, std::get<2>(c.value)); break;
      }
    }
    p->flush();
  }
  // The first store went out of scope above, so these values come from the file and not from its
  // cache.
  auto p = open();
  EXPECT_EQ(errorLines(log_), 0);
  EXPECT_EQ(p->keys().size(), cases.size());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    ASSERT_EQ(p->typeOf(c.key), PrefType(c.value.index()));
    switch (c.value.index()) {
      case 0: EXPECT_EQ(p->GetInt(c.key), std::get<0>(c.value)); break;
      case 1:
        // Compares bits, because a NaN is unequal to itself and -0.0 would pass for 0.0.
        EXPECT_EQ(std::bit_cast<uint32_t>(p->GetFloat(c.key)), std::bit_cast<uint32_t>(std::get<1>(c.value)));
        break;
      default: EXPECT_EQ(p->GetString(c.key), std::get<2>(c.value)); break;
    }
  }
}

TEST_F(PrefsFileTest, DestroyingTheStoreCommitsPendingWrites) {
  // The store is a temporary destroyed at the end of this statement, with no flush; its destructor
  // has to commit the value.
  open()->SetInt("Cash", 250);
  EXPECT_EQ(open()->GetInt("Cash"), 250);
}

TEST_F(PrefsFileTest, DeletionsSurviveReopen) {
  {
    auto p = open();
    p->SetInt("a", 1);
    p->SetInt("b", 2);
    p->SetString("c", "x");
    p->flush();
    p->DeleteKey("a");
    p->flush();
  }
  {
    auto p = open();
    EXPECT_EQ(p->keys(), (std::vector<std::string>{"b", "c"}));
    // The wipe and the writes after it in one frame: one transaction, wipe first.
    const uint64_t before = p->commitCount();
    p->DeleteAll();
    p->SetInt("b", 3);
    p->SetFloat("d", 4.5f);
    p->flush();
    EXPECT_EQ(p->commitCount(), before + 1);
  }
  auto p = open();
  // Key c fell to the wipe, while b and d were written after it. Had the wipe been applied last,
  // nothing would be left.
  EXPECT_EQ(p->keys(), (std::vector<std::string>{"b", "d"}));
  EXPECT_EQ(p->GetInt("b"), 3);
  EXPECT_EQ(p->GetFloat("d"), 4.5f);
}

// Another connection holding the write lock makes our commits fail: the error is logged once,
// the changes stay pending and all of them land with the first commit that works.
TEST_F(PrefsFileTest, FailedCommitStaysPendingAndIsRetried) {
  auto p = open();
  p->SetInt("a", 1);
  p->flush();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write, and holds it
  // until the COMMIT below.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  p->SetInt("a", 2);
  p->flush();
  p->SetString("b", "late");
  p->flush();
  // Still 1, from the commit made before the lock was taken; failed attempts are not counted.
  EXPECT_EQ(p->commitCount(), 1u);
  EXPECT_TRUE(p->dirty());
  EXPECT_EQ(errorLines(log_), 1) << "one line per run of failures, not one per frame";
  EXPECT_TRUE(log_.contains(path_));
  EXPECT_EQ(p->GetInt("a"), 2) << "reads see the pending value";

  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  p->flush();
  // Both waiting changes, a and b, go out together, so the count rises by one only.
  EXPECT_EQ(p->commitCount(), 2u);
  EXPECT_FALSE(p->dirty());
  EXPECT_TRUE(log_.contains("works again"));
  p.reset();

  auto q = open();
  EXPECT_EQ(q->GetInt("a"), 2);
  EXPECT_EQ(q->GetString("b"), "late");
}

// Kills a writer that flushes every frame, at an arbitrary moment, five times over. Each time the
// file must open cleanly holding the last frame the writer reported as flushed, or the one it was
// committing when killed, and both keys of that frame.
TEST_F(PrefsFileTest, KilledWriterLeavesAReadableFileHoldingAFlushedValue) {
  int32_t previous = 0;
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // The child sends each number through this pipe after its flush has returned, so the parent
    // knows how far it got.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t pid = ::fork();
    ASSERT_NE(pid, -1);
    if (pid == 0) {
      ::close(fds[0]);
      try {
        Log log;
        auto p = Prefs::openFile(path_, log);
        // Goes on from the number the last round left in the file, so the numbers keep rising over
        // all five rounds.
        for (int32_t i = p->GetInt("n") + 1;; ++i) {
          p->SetInt("n", i);
          p->SetString("frame", std::to_string(i));  // same frame: never seen apart from n
          p->flush();
          // Four bytes are written to a pipe in one piece, so a kill cannot leave half a number
          // behind. The child leaves through _exit, which keeps it from running the test
          // framework's exit code.
          if (::write(fds[1], &i, sizeof i) != sizeof i) ::_exit(3);
        }
      } catch (...) {
      }
      ::_exit(2);
    }
    ::close(fds[1]);
    struct Reaper {  // the writer never outlives the round, whatever fails below
      pid_t pid;
      ~Reaper() {
        if (pid > 0) {
          ::kill(pid, SIGKILL);
          ::waitpid(pid, nullptr, 0);
        }
      }
    } reaper{pid};

    int32_t reported = 0;
    // Blocks until the first number arrives, so at least one flush lies behind the writer before
    // it is killed.
    ASSERT_EQ(::read(fds[0], &reported, sizeof reported), ssize_t(sizeof reported)) << "writer never flushed";
    ::usleep(useconds_t(1000 + 3700 * round));  // lands at a different point of the loop each round
    ASSERT_EQ(::kill(pid, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // Already waited for, so the system may give the number to another process; the Reaper must
    // not signal it now.
    reaper.pid = 0;
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer stopped by itself";
    // Drains the numbers still in the pipe and keeps the last one. The loop ends because the
    // writer is dead and the parent has closed its own write end; with that end open the read
    // would wait forever.
    for (int32_t v; ::read(fds[0], &v, sizeof v) == ssize_t(sizeof v);) reported = v;
    ::close(fds[0]);

    Log log;
    auto p = Prefs::openFile(path_, log);
    EXPECT_EQ(errorLines(log), 0);
    EXPECT_TRUE(asideFiles(dir_).empty());
    const int32_t n = p->GetInt("n", -1);
    // The kill can land after a commit but before its report: if 41 was the last number reported,
    // the file may hold 41 or 42.
    EXPECT_TRUE(n == reported || n == reported + 1) << "n " << n << ", last reported " << reported;
    EXPECT_EQ(p->GetString("frame"), std::to_string(n)) << "a frame was committed in part";
    // Holds because the writer began one above the old value and reported at least one flush.
    EXPECT_GT(n, previous);
    previous = n;
  }
}

// Each case builds a file at the store path that is not a usable store.
TEST_F(PrefsFileTest, UnreadableFileIsMovedAsideAndAFreshStoreWorks) {
  struct Case {
    const char* name;
    void (*make)(const std::string& path);
  };
  const Case cases[] = {
      {"garbage bytes", [](const std::string& path) { writeFile(path, std::string(3000, '\x5a') + "not a db"); }},
      {"header only",
       [](const std::string& path) { writeFile(path, std::string("SQLite format 3\0", 16) + std::string(84, '\xff')); }},
      {"foreign table of the same name", [](const std::string& path) {
         rawExec(path, "CREATE TABLE prefs (a TEXT, b INTEGER); INSERT INTO prefs VALUES ('n', 9)");
       }},
      {"other tables only", [](const std::string& path) { rawExec(path, "CREATE TABLE scores (who TEXT, pts INTEGER)"); }},
      {"damaged pages", [](const std::string& path) {
         {
           // The inner block closes the store before the file is damaged. Its destructor commits
           // the 400 entries of 200 bytes each, about 80,000 bytes, enough to fill many pages.
           Log log;
           auto p = Prefs::openFile(path, log);
           for (int i = 0; i < 400; ++i) p->SetString("k" + std::to_string(i), std::string(200, 'v'));
         }
         std::string bytes = readFile(path);
         // Starts at offset 4096 and overwrites 16 bytes there, at 8192 and so on. The first 4096
         // bytes stay whole, so the file still begins like a proper database and the damage shows
         // only further in.
         for (std::size_t i = 4096; i + 16 < bytes.size(); i += 4096) bytes.replace(i, 16, 16, '\xee');
         writeFile(path, bytes);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    // A fresh directory for each case, otherwise copies moved aside by earlier cases would be
    // counted too.
    fs::create_directories(dir_);
    log_.clear();
    c.make(path_);
    const std::string original = readFile(path_);
    {
      auto p = open();
      ASSERT_EQ(errorLines(log_), 1);
      const auto aside = asideFiles(dir_);
      ASSERT_EQ(aside.size(), 1u);
      EXPECT_EQ(aside[0].rfind(path_ + ".corrupt-", 0), 0u);
      EXPECT_EQ(readFile(aside[0]), original) << "the copy is kept as it was";
      // The trailing space matters: the name of the copy starts with the store's path, so the path
      // alone would match even if only the copy were named.
      EXPECT_TRUE(log_.contains(path_ + " "));
      EXPECT_TRUE(log_.contains(aside[0]));
      EXPECT_TRUE(p->keys().empty());
      EXPECT_EQ(p->GetInt("n", 5), 5);
      p->SetInt("n", 1);
      p->flush();
      EXPECT_EQ(p->commitCount(), 1u);
    }
    auto p = open();
    EXPECT_EQ(p->GetInt("n"), 1);
    // The log was not cleared between the two openings, so a second error would make this 2.
    EXPECT_EQ(errorLines(log_), 1) << "the fresh file opens cleanly";
    EXPECT_EQ(asideFiles(dir_).size(), 1u);
  }
}

TEST_F(PrefsFileTest, MovingAsideNeverReplacesAnEarlierCopy) {
  const long long now = static_cast<long long>(std::time(nullptr));
  std::vector<std::string> earlier;
  // Takes the names for the seconds around now, so a copy named after the current second meets an
  // existing file even if the clock ticks during the test.
  for (long long t = now - 1; t <= now + 3; ++t) {
    earlier.push_back(path_ + ".corrupt-" + std::to_string(t));
    writeFile(earlier.back(), "earlier copy");
  }
  writeFile(path_, "garbage");
  auto p = open();
  for (const auto& e : earlier) EXPECT_EQ(readFile(e), "earlier copy") << e;
  const auto aside = asideFiles(dir_);
  ASSERT_EQ(aside.size(), earlier.size() + 1);
  int moved = 0;
  // Each comparison adds 0 or 1; exactly one file must hold the content of the damaged store.
  for (const auto& a : aside) moved += readFile(a) == "garbage";
  EXPECT_EQ(moved, 1);
}

// A write-ahead log left next to a damaged file belongs to it: it goes along, and is never
// replayed into the fresh store.
TEST_F(PrefsFileTest, SideFilesMoveAsideWithTheStore) {
  writeFile(path_, "garbage");
  writeFile(path_ + "-wal", "stale log");
  auto p = open();
  const auto aside = asideFiles(dir_);
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(readFile(aside[0] + "-wal"), "stale log");
  // Also holds when there is no such file, since that reads as empty.
  EXPECT_NE(readFile(path_ + "-wal"), "stale log");
  p->SetInt("n", 1);
  p->flush();
  p.reset();
  EXPECT_EQ(open()->GetInt("n"), 1);
  EXPECT_EQ(errorLines(log_), 1);
}

TEST_F(PrefsFileTest, PathThatCannotHoldAFileRunsFromMemory) {
  fs::create_directories(path_);  // a directory where the file should be
  auto p = open();
  EXPECT_EQ(errorLines(log_), 1);
  EXPECT_TRUE(log_.contains(path_));
  EXPECT_TRUE(fs::is_directory(path_)) << "not moved away";
  // describe() tells the backends apart: "memory" for this fallback, the path for a store on its
  // file. The fault tests below rely on the same difference.
  EXPECT_EQ(p->backend().describe(), "memory");
  p->SetInt("n", 1);
  p->flush();
  EXPECT_EQ(p->GetInt("n"), 1);
}

// ---- faults of the disk under a sound store ----

// What a file holds, read through the real VFS (never the fault-injecting one) by a connection of
// its own; nullopt when the file has no readable store.
std::optional<std::unordered_map<std::string, PrefValue>> committedValues(const std::string& path) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, "unix") != SQLITE_OK) {
    // SQLite usually hands out a connection even when opening fails, and it must be closed as
    // well; closing null does nothing.
    sqlite3_close(db);
    return std::nullopt;
  }
  std::optional<std::unordered_map<std::string, PrefValue>> out;
  sqlite3_stmt* st = nullptr;
  // If the table is missing, prepare fails and out stays without a value. An empty table gives an
  // empty map instead, so the two can be told apart.
  if (sqlite3_prepare_v2(db, "SELECT key, type, ivalue, tvalue FROM prefs", -1, &st, nullptr) == SQLITE_OK) {
    out.emplace();
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      // Keeps types 0 and 2, Int and Text, and skips other rows just as valuesOf does, so the two
      // maps can be compared. A Float added to a session would go unchecked.
      if (sqlite3_column_int(st, 1) == 0) {
        out->emplace(key, PrefValue(std::in_place_index<0>, int32_t(sqlite3_column_int64(st, 2))));
      } else if (sqlite3_column_int(st, 1) == 2) {
        out->emplace(key, PrefValue(std::in_place_index<2>, reinterpret_cast<const char*>(sqlite3_column_text(st, 3))));
      }
    }
    // A loop that ended on an error has only some of the rows, and a partial map must not pass for
    // the file's content.
    if (rc != SQLITE_DONE) out.reset();
  }
  // The statement has to go first: sqlite3_close refuses a connection that still has one.
  sqlite3_finalize(st);
  sqlite3_close(db);
  return out;
}

std::unordered_map<std::string, PrefValue> valuesOf(const Prefs& p) {
  std::unordered_map<std::string, PrefValue> out;
  for (const auto& k : p.keys()) {
    if (p.typeOf(k) == PrefType::Int) out.emplace(k, p.GetInt(k));
    if (p.typeOf(k) == PrefType::Text) out.emplace(k, p.GetString(k));
  }
  return out;
}

// A short session: open, read, five frames of changes each flushed, a deletion, close. Returns
// what went wrong as text ("" when every rule held): a commit reported on the file that the file
// does not hold, or values the game read that differ from the stored ones.
struct SessionResult {
  std::string fault;
  bool fileBacked = false;
  std::unordered_map<std::string, PrefValue> finalValues;  // what the game saw last
};

// The first fault found ends the frame loop and is the one returned. A failed flush is no fault in
// itself, since its changes may wait for a later one.
SessionResult playSession(const std::string& path, Log& log, const std::unordered_map<std::string, PrefValue>& stored) {
  SessionResult r;
  auto p = Prefs::openFile(path, log);
  r.fileBacked = p->backend().describe() == path;
  if (r.fileBacked && valuesOf(*p) != stored) r.fault = "the game did not read the stored values";
  if (!r.fileBacked && !p->keys().empty()) r.fault = "a memory fallback started from something";
  // Gives 100 from the seeded file, so a full session ends at 105. A memory fallback starts from 0
  // and ends at 5.
  int32_t n = p->GetInt("n");
  for (int frame = 0; frame < 5 && r.fault.empty(); ++frame) {
    p->SetInt("n", ++n);
    p->SetString("frame" + std::to_string(frame), std::string(300, char('a' + frame)));
    if (frame == 3) p->DeleteKey("old");
    const uint64_t before = p->commitCount();
    p->flush();
    // Only a risen count claims that something was committed, so the file is read back just then.
    if (r.fileBacked && p->commitCount() > before) {
      auto onDisk = committedValues(path);
      if (!onDisk || *onDisk != valuesOf(*p)) r.fault = "frame " + std::to_string(frame) + " reported committed, not in the file";
    }
  }
  // Taken before the store is destroyed on the next line, which is the last chance for pending
  // changes to reach the file.
  r.finalValues = valuesOf(*p);
  p.reset();
  return r;
}

// For every read, write and sync of a short session, and each of the errors a disk gives, that one
// operation fails. Whatever fails, the file is never moved aside, a commit reported is in the
// file, nothing committed before is lost, and the session's changes reach the file once the
// fault has passed (or, when the session could read nothing, the file is left as it was).
TEST_F(PrefsFileTest, EveryFailedDiskOperationOfASessionKeepsTheStoredProgress) {
  {
    auto p = open();
    p->SetInt("n", 100);
    p->SetInt("old", 7);
    p->SetString("name", "player");
  }
  const std::string seed = dir_ + "/seed.sqlite";
  // The block above has closed the store first, so copying the main file alone is enough.
  fs::copy_file(path_, seed);
  const auto stored = *committedValues(seed);

  // Installed after the seed was made. From here on each store opened in this test goes through
  // it, while committedValues asks for "unix" and sees the real file.
  enginetest::FaultInjectingVfs vfs;
  using Op = enginetest::FaultInjectingVfs::Op;
  int sessions = 0, onFile = 0, inMemory = 0, retried = 0;
  for (Op op : {Op::Read, Op::Write, Op::Sync}) {
    // How many operations of this kind a clean session makes.
    fs::copy_file(seed, path_, fs::copy_options::overwrite_existing);
    // Resets the counters and fails nothing: counting starts at 1, so an nth of 0 is never met.
    vfs.failNth(op, 0, SQLITE_OK);
    {
      Log log;
      ASSERT_EQ(playSession(path_, log, stored).fault, "");
    }
    // Sets the range of the inner loop: with a total of 12, the session is played 12 times for
    // each error code, failing operation 1, then 2, up to 12.
    const int total = vfs.count(op);
    ASSERT_GT(total, 0);
    for (int code : {SQLITE_IOERR_WRITE, SQLITE_FULL, SQLITE_READONLY, SQLITE_IOERR_READ, SQLITE_IOERR_FSYNC}) {
      for (int nth = 1; nth <= total; ++nth) {
        SCOPED_TRACE("op " + std::to_string(int(op)) + " code " + std::to_string(code) + " nth " + std::to_string(nth));
        // Side files of the previous session do not belong to the new copy, and SQLite could
        // replay them into it. The main file has to go too, because copy_file without options
        // refuses to overwrite.
        for (const char* side : {"", "-wal", "-shm"}) fs::remove(path_ + side);
        fs::copy_file(seed, path_);
        Log log;
        vfs.failNth(op, nth, code);
        const SessionResult r = playSession(path_, log, stored);
        // The reopening below still runs through this VFS, so a fault left armed could hit it.
        vfs.disarm();
        ++sessions;
        EXPECT_EQ(r.fault, "") << (log.lines().empty() ? std::string() : log.lines().front().text);
        EXPECT_TRUE(asideFiles(dir_).empty()) << "a sound file was moved aside";
        EXPECT_LE(errorLines(log), 1) << "one error line per run of failures";
        const auto after = committedValues(path_);
        ASSERT_TRUE(after.has_value()) << "the file no longer reads";
        if (r.fileBacked) {
          ++onFile;
          // Adds 0 or 1, as a session logs at most one error line; 1 means a failure that a later
          // commit made good.
          retried += errorLines(log);
          EXPECT_EQ(*after, r.finalValues) << "the session's changes did not reach the file";
        } else {
          ++inMemory;
          // A session running from memory must leave the seeded values alone, although it played
          // and changed its own.
          EXPECT_EQ(*after, stored) << "the file changed under a session that could not read it";
        }
        Log reopen;
        EXPECT_EQ(Prefs::openFile(path_, reopen)->backend().describe(), path_);
        EXPECT_EQ(errorLines(reopen), 0);
      }
    }
  }
  std::printf("[ store faults ] %d sessions with one failed operation: %d on the file (%d of them after a "
              "failure and a retry), %d from memory, 0 moved aside\n",
              sessions, onFile, retried, inMemory);
}

// A file that cannot be written (read-only, or a disk that stays full): the stored values are read
// and played on, the changes wait in memory with one error line, and land once writing works.
TEST_F(PrefsFileTest, UnwritableFileIsReadThenCommittedWhenWritable) {
  {
    auto p = open();
    p->SetInt("Cash", 5000);
  }
  for (int code : {SQLITE_READONLY, SQLITE_FULL, SQLITE_IOERR_WRITE}) {
    SCOPED_TRACE(code);
    log_.clear();
    // Declared before the store, so the store is destroyed first and its last file operations
    // still find this VFS installed.
    enginetest::FaultInjectingVfs vfs;
    // Armed before opening, so the store cannot write anything while it opens either.
    vfs.failAll(enginetest::FaultInjectingVfs::Op::Write, code);
    auto p = open();
    EXPECT_TRUE(asideFiles(dir_).empty());
    EXPECT_EQ(p->backend().describe(), path_);
    EXPECT_EQ(p->GetInt("Cash"), 5000) << "plays on from the stored value";
    p->SetInt("Cash", p->GetInt("Cash") + 200);
    // Three failing attempts in a row must still leave a single error line.
    for (int frame = 0; frame < 3; ++frame) p->flush();
    EXPECT_TRUE(p->dirty());
    EXPECT_EQ(p->commitCount(), 0u) << "no commit reported while nothing was written";
    EXPECT_EQ(errorLines(log_), 1);
    EXPECT_EQ(std::get<0>(committedValues(path_)->at("Cash")), 5000);
    vfs.disarm();
    p->flush();
    EXPECT_FALSE(p->dirty());
    EXPECT_EQ(std::get<0>(committedValues(path_)->at("Cash")), 5200);
    EXPECT_TRUE(log_.contains("works again"));
    // Puts the starting amount back for the next code. The store commits it when it goes out of
    // scope at the end of the round.
    p->SetInt("Cash", 5000);
  }
}

// A store another user owns, read-only, in a folder the player cannot write: read without the
// write-ahead log's side files (which could not be made there), played on from its values in
// memory, said in one line; the file is kept as it is and the run is no stand-in.
TEST_F(PrefsFileTest, AReadOnlyStoreInAnUnwritableFolderIsReadWithoutSideFiles) {
  {
    auto p = open();
    p->SetInt("Cash", 7000);
    p->SetString("Name", "Ada");
  }
  ASSERT_FALSE(fs::exists(path_ + "-wal"));
  const auto bytes = fs::file_size(path_);
  const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  fs::permissions(path_, readOnly);
  fs::permissions(dir_, readOnly | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec);
  const std::string seen = test_support::asOtherUser([&] {
    Log log;
    auto p = Prefs::openFile(path_, log);
    p->SetInt("Cash", p->GetInt("Cash") + 1);
    p->flush();
    std::string report = "cash " + std::to_string(p->GetInt("Cash")) + ", name " + p->GetString("Name");
    report += ", " + std::to_string(errorLines(log)) + " line" + (log.contains("cannot write to " + path_) ? " saying so" : "");
    report += p->standIn() ? ", a stand-in" : ", on the file";
    return report;
  });
  fs::permissions(dir_, fs::perms::owner_all);
  fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(seen, "cash 7001, name Ada, 1 line saying so, on the file");
  EXPECT_FALSE(fs::exists(path_ + "-wal"));
  EXPECT_FALSE(fs::exists(path_ + "-shm"));
  EXPECT_TRUE(asideFiles(dir_).empty());
  EXPECT_EQ(fs::file_size(path_), bytes);
  EXPECT_EQ(std::get<0>(committedValues(path_)->at("Cash")), 7000);
}

// Past the file-size limit the kernel sends SIGXFSZ, which by default ends the process: the store
// must see a failed write instead, keep the change pending and play on.
TEST_F(PrefsFileTest, FileSizeLimitIsAFailedWriteNotAKill) {
  {
    auto p = open();
    p->SetInt("n", 1);
  }
  const pid_t pid = ::fork();
  ASSERT_NE(pid, -1);
  // The child does the work, because the lowered limit applies to the whole process and a signal
  // would end it. It sets SIGXFSZ back to its default before opening the store, so only what the
  // store does itself can keep it alive.
  if (pid == 0) {
    ::signal(SIGXFSZ, SIG_DFL);
    Log log;
    auto p = Prefs::openFile(path_, log);
    rlimit limit{};
    // Leaves 64 KiB of room above the present file size, while the texts below need 100 times 4000
    // bytes, so the commit cannot fit.
    limit.rlim_cur = limit.rlim_max = rlim_t(fs::file_size(path_) + 64 * 1024);
    ::setrlimit(RLIMIT_FSIZE, &limit);
    for (int i = 0; i < 100; ++i) p->SetString("big" + std::to_string(i), std::string(4000, 'x'));
    p->flush();
    ::_exit(p->dirty() && p->GetInt("n") == 1 && errorLines(log) == 1 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  // Tells an end by signal from a normal exit. Exit status 0 then means three things held in the
  // child: the change was pending, n still read 1, and there was one error line.
  ASSERT_FALSE(WIFSIGNALED(status)) << "killed by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  Log log;
  auto p = Prefs::openFile(path_, log);
  EXPECT_EQ(errorLines(log), 0);
  EXPECT_EQ(p->GetInt("n"), 1);
}

// Sets the variables for one test and puts the previous ones back.
class EnvGuard {
 public:
  explicit EnvGuard(const char* name) : name_(name) {
    // Copies the text, because the pointer from getenv may become invalid once the variable is set
    // again.
    if (const char* v = std::getenv(name)) old_ = v;
  }
  ~EnvGuard() {
    // A variable that did not exist before is removed again, not left behind empty.
    if (old_) ::setenv(name_, old_->c_str(), 1); else ::unsetenv(name_);
  }
  // nullopt removes the variable, while an empty string sets it to empty; the cases below need
  // both.
  void set(const std::optional<std::string>& v) {
    if (v) ::setenv(name_, v->c_str(), 1); else ::unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the guard; the string literals used here
  // do.
  const char* name_;
  std::optional<std::string> old_;
};

// No home folder gives no default path: the store is kept in memory, saying so, and nothing is
// written into the working folder.
TEST_F(PrefsFileTest, AnEmptyPathKeepsTheStoreInMemory) {
  Log log;
  auto prefs = Prefs::openFile("", log);
  ASSERT_TRUE(prefs);
  EXPECT_EQ(prefs->backend().describe(), "memory");
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
  EXPECT_NE(log.lines()[0].text.find("no home folder"), std::string::npos);
}

TEST_F(PrefsFileTest, DefaultPathPrefersXdgDataHomeThenHome) {
  struct Case {
    const char* name;
    std::optional<std::string> xdg;
    std::string expected;  // under dir_
  };
  // An unset, empty or relative XDG_DATA_HOME must all lead to the path under HOME; only an
  // absolute one is used.
  const Case cases[] = {
      {"xdg set", dir_ + "/xdg", dir_ + "/xdg/fpsgame/prefs.sqlite"},
      {"xdg unset", std::nullopt, dir_ + "/home/.local/share/fpsgame/prefs.sqlite"},
      {"xdg empty", std::string(), dir_ + "/home/.local/share/fpsgame/prefs.sqlite"},
      {"xdg relative", std::string("relative/data"), dir_ + "/home/.local/share/fpsgame/prefs.sqlite"},
  };
  // The guards stand outside the loop, so the previous values come back once, after the last case
  // or an early return.
  EnvGuard xdg("XDG_DATA_HOME");
  EnvGuard home("HOME");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    xdg.set(c.xdg);
    home.set(dir_ + "/home");
    EXPECT_EQ(Prefs::defaultPath(), c.expected);
    // Nothing in the test creates this directory, so defaultPath() itself has to make it.
    EXPECT_TRUE(fs::is_directory(fs::path(c.expected).parent_path()));
  }
}

}  // namespace
}  // namespace engine
