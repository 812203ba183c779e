// The remembered data check: the same files and build skip the check, anything else checks
// again; a failed check is never remembered, so a bad value is always reported.
#include "scenes/DataCheckCache.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <fstream>
#include <sstream>
#include <string>

#include "scenes/DataFiles.h"

namespace {

namespace fs = std::filesystem;
using scenes::DataCheckCache;

// Exercises the cache by itself on small folders in the temporary directory, then through
// DataFiles::check on a copy of the shipped data. The key is a fingerprint of the data files and
// the build id: a passed check stores it in one entry file, and only an equal fingerprint counts
// as passed before. Each test works in a folder emptied first, whose name carries the process id
// so that test programs running side by side do not share it.
fs::path freshDir(const std::string& name) {
  fs::path d = fs::path(::testing::TempDir()) / (name + "_" + std::to_string(::getpid()));
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

// The temporary stream closes at the end of the statement, so the file is complete when this
// returns. Binary mode keeps the bytes exactly as given.
void write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::trunc | std::ios::binary) << text;
}

TEST(DataCheckCache, TheFingerprintFollowsEveryByteNameAndFileAndTheBuild) {
  const fs::path dir = freshDir("fingerprint");
  write(dir / "a.json", "{\"a\": 1}");
  write(dir / "menu/b.json", "{\"b\": 2}");
  const auto base = DataCheckCache::fingerprint(dir, "build-1");
  // A result is required first, since two empty results would compare equal below.
  ASSERT_TRUE(base);
  EXPECT_EQ(DataCheckCache::fingerprint(dir, "build-1"), base) << "the same files, the same fingerprint";
  EXPECT_NE(DataCheckCache::fingerprint(dir, "build-2"), base) << "another build";

  // Each undo must restore the exact names and bytes, because the next change is compared with the
  // same base.
  struct Change {
    const char* what;
    void (*apply)(const fs::path&);
    void (*undo)(const fs::path&);
  };
  // The last change moves one brace from the start of menu/b.json to the end of a.json. Joined in
  // name order, the contents are the same before and after, so only a fingerprint that tells where
  // one file ends can differ.
  const Change changes[] = {
      {"one byte", [](const fs::path& d) { write(d / "menu/b.json", "{\"b\": 3}"); },
       [](const fs::path& d) { write(d / "menu/b.json", "{\"b\": 2}"); }},
      {"a new file", [](const fs::path& d) { write(d / "menu/c.json", "{}"); },
       [](const fs::path& d) { fs::remove(d / "menu/c.json"); }},
      {"a renamed file", [](const fs::path& d) { fs::rename(d / "a.json", d / "z.json"); },
       [](const fs::path& d) { fs::rename(d / "z.json", d / "a.json"); }},
      {"bytes moved between files", [](const fs::path& d) { write(d / "a.json", "{\"a\": 1}{"), write(d / "menu/b.json", "\"b\": 2}"); },
       [](const fs::path& d) { write(d / "a.json", "{\"a\": 1}"), write(d / "menu/b.json", "{\"b\": 2}"); }},
  };
  for (const Change& c : changes) {
    c.apply(dir);
    EXPECT_NE(DataCheckCache::fingerprint(dir, "build-1"), base) << c.what;
    c.undo(dir);
    // Files that were rewritten have their old bytes but a new write time, so equality here means
    // write times play no part.
    EXPECT_EQ(DataCheckCache::fingerprint(dir, "build-1"), base) << c.what << " undone";
  }
  EXPECT_FALSE(DataCheckCache::fingerprint(dir, "")) << "without a build id nothing is remembered";
  EXPECT_FALSE(DataCheckCache::fingerprint(dir / "missing", "build-1"));
  EXPECT_FALSE(DataCheckCache::buildId().empty()) << "the linker writes a build id into this program";
}

TEST(DataCheckCache, OnlyTheRememberedFingerprintPassesAndAnUnwritableEntryOnlyMeansChecking) {
  const fs::path dir = freshDir("entry");
  // The datacheck folder does not exist yet, so remembering a pass has to create it.
  const DataCheckCache cache((dir / "datacheck/passed").string());
  EXPECT_FALSE(cache.passedBefore("abc-1"));
  cache.rememberPassed("abc-1");
  EXPECT_TRUE(cache.passedBefore("abc-1"));
  EXPECT_FALSE(cache.passedBefore("abc-2"));
  cache.rememberPassed("abc-2");
  EXPECT_FALSE(cache.passedBefore("abc-1")) << "one entry, the last data that passed";
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "datacheck"), fs::directory_iterator()), 1) << "no temporary left";

  // A regular file stands where a folder is needed, so the entry cannot be created; rememberPassed
  // must give up quietly and leave a miss.
  write(dir / "blocker", "a file where the cache folder would be");
  const DataCheckCache blocked((dir / "blocker/datacheck/passed").string());
  blocked.rememberPassed("abc-1");
  EXPECT_FALSE(blocked.passedBefore("abc-1"));
  EXPECT_FALSE(DataCheckCache("").passedBefore(""));
}

// A FIFO or a folder at the entry's name is a miss at once (a FIFO would hold a plain read until
// someone wrote to it), and a pass puts a real entry in its place.
TEST(DataCheckCache, AFifoOrFolderAtTheEntryIsAMissWithoutWaiting) {
  for (const char* kind : {"fifo", "folder"}) {
    SCOPED_TRACE(kind);
    const fs::path dir = freshDir(std::string("odd_entry_") + kind);
    const fs::path entry = dir / "passed";
    if (std::string(kind) == "fifo") {
      ASSERT_EQ(::mkfifo(entry.c_str(), 0600), 0);
    } else {
      fs::create_directory(entry);
    }
    const DataCheckCache cache(entry.string());
    // The question is asked on another thread so that a read that blocks can be noticed here after
    // 20 seconds.
    auto answer = std::async(std::launch::async, [&] { return cache.passedBefore("abc-1"); });
    if (answer.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
      // Opening the write end lets a blocked reader go on, and closing it gives the reader end of
      // file; otherwise get() below would wait forever. With O_NONBLOCK the open fails at once if
      // nobody is reading.
      const int fd = ::open(entry.c_str(), O_WRONLY | O_NONBLOCK);  // lets the stuck read end
      if (fd >= 0) ::close(fd);
      ADD_FAILURE() << "the check waited on the " << kind;
    }
    EXPECT_FALSE(answer.get());
    if (std::string(kind) == "fifo") {
      cache.rememberPassed("abc-1");
      EXPECT_TRUE(fs::is_regular_file(entry));
      EXPECT_TRUE(cache.passedBefore("abc-1"));
    }
  }
}

// Through the program's check: a run with sound data remembers it; a bad value written later is
// still found (its file changed), and a failed check leaves the remembered entry as it was.
TEST(DataCheckCache, TheProgramsCheckSkipsOnlyDataItFoundSound) {
  const fs::path dir = freshDir("program_data");
  fs::remove_all(dir);
  // The bare FPS_DATA_DIR is a compile-time macro naming the source folder; the quoted name below
  // is the environment variable that the check follows.
  fs::copy(FPS_DATA_DIR, dir, fs::copy_options::recursive);
  ::setenv("FPS_DATA_DIR", dir.c_str(), 1);
  // The entry lives outside the data folder, because a new file in there would change the
  // fingerprint it records.
  const fs::path entry = freshDir("program_cache") / "passed";
  scenes::DataFiles::setCheckCache(entry.string());

  EXPECT_EQ(scenes::DataFiles::check(), "");
  ASSERT_TRUE(fs::exists(entry));
  std::string remembered;
  std::getline(std::ifstream(entry), remembered);
  EXPECT_EQ(DataCheckCache::fingerprint(dir, DataCheckCache::buildId()), remembered);
  EXPECT_EQ(scenes::DataFiles::check(), "");

  std::string weapons;
  {
    std::ifstream in(dir / "weapons.json");
    std::stringstream ss;
    ss << in.rdbuf();
    weapons = ss.str();
  }
  const auto at = weapons.find("\"damage\"");
  ASSERT_NE(at, std::string::npos);
  const auto colon = weapons.find(':', at);
  // The new value goes in right after the colon and the old one moves to a spare key, so the JSON
  // stays valid: "damage": 12 would become "damage": -4, "unused": 12.
  write(dir / "weapons.json", weapons.substr(0, colon + 1) + " -4, \"unused\":" + weapons.substr(colon + 1));
  // The second run shows that the first failure was not stored as a pass.
  for (int run = 0; run < 2; ++run) {
    const std::string error = scenes::DataFiles::check();
    EXPECT_NE(error.find("weapons.json"), std::string::npos) << "run " << run << ": " << error;
    EXPECT_NE(error.find("damage"), std::string::npos) << error;
  }
  std::string still;
  std::getline(std::ifstream(entry), still);
  EXPECT_EQ(still, remembered) << "a failed check is not remembered";

  // The cache path and the environment variable outlast this test, so both are reset for the tests
  // that follow.
  scenes::DataFiles::setCheckCache("");
  ::unsetenv("FPS_DATA_DIR");
  fs::remove_all(dir);
}

}  // namespace
