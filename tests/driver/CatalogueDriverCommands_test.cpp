// `expect call`: the key catalogue's readers called as the game calls them, their result checked
// like a field; unknown readers and bad operators refused before anything runs.
#include "driver/CatalogueDriverCommands.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "driver/ScenarioDriver.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"

namespace {

// Each case builds its own rig, so preferences set by one script cannot answer the reads of the
// next. The world and the stream are declared before the driver because members are built in that
// order and the driver is constructed from both. The constructor registers the catalogue commands,
// so they are known before the first script is run.
struct CatalogueRig {
  engine::World w;
  std::ostringstream out;
  driver::ScenarioDriver driver{w, out};
  CatalogueRig() { driver::registerCatalogueCommands(driver); }
  // Clears the output first, so a search of it sees the text of this script alone. The cases
  // expect 0 when every line holds, 1 when an expectation fails and 2 when the script is
  // malformed. The name given here is the prefix of malformed-line messages, as in "cat.scn:2: ".
  int run(const std::string& script) {
    out.str("");
    return driver.runText(script, "cat.scn");
  }
};

TEST(CatalogueDriverCommands, ReadersAnswerFromTheStoreWithTheirDefaults) {
  struct Case {
    const char* script;
    const char* found;  // "" when every line holds
  } cases[] = {
      {"expect call GameConfiguration.GetPlayerName == \"User123\"", ""},
      {"expect call GameConfiguration.GetPlayerName != \"Ann\"", ""},
      {"pref set text PlayerName Ann\nexpect call GameConfiguration.GetPlayerName == \"Ann\"", ""},
      {"pref set text PlayerName Ann\nexpect call GameConfiguration.GetPlayerName == \"User123\"", "found \"Ann\""},
      // an empty stored name reads as the default and is written back, as in play
      {"pref set text PlayerName \"\"\nexpect call GameConfiguration.GetPlayerName == \"User123\"\n"
       "expect pref text PlayerName == \"User123\"",
       ""},
      {"expect call GameConfiguration.getTotalCash == 0", ""},
      {"pref set int Cash 250\nexpect call GameConfiguration.getTotalCash > 100", ""},
      {"pref set int Cash 250\nexpect call GameConfiguration.getTotalCash < 100", "found 250"},
      {"expect call GameConfiguration.GetAutoFirePref == 1", ""},
      {"pref set int AutoFire 0\nexpect call GameConfiguration.GetAutoFirePref == 1", "found 0"},
      {"pref set int Headshots 3\npref set int Kills 9\nexpect call GameConfiguration.GetHeadshots == 3\n"
       "expect call GameConfiguration.GetKills == 9",
       ""},
      {"expect call GameConfiguration.GetKills == lots", "GameConfiguration.GetKills is a number (0); \"lots\" is not"},
      {"expect call GameConfiguration.GetPlayerName < \"Z\"", "is a text; compare it with == or !="},
  };
  for (auto& c : cases) {
    CatalogueRig r;
    // An empty text means exit code 0; otherwise the code must be 1 and the output must contain
    // the text. With Cash at 250, "< 100" gives 1 and "found 250". Comparing a number with "lots",
    // or a text with "<", also gives 1, not the 2 of a malformed line.
    bool holds = std::string(c.found).empty();
    EXPECT_EQ(r.run(c.script), holds ? 0 : 1) << c.script << "\n" << r.out.str();
    if (!holds) {
      EXPECT_NE(r.out.str().find(c.found), std::string::npos) << c.script << "\n" << r.out.str();
    }
  }
}

TEST(CatalogueDriverCommands, UnknownReadersAndBadOperatorsAreMalformed) {
  struct Case {
    const char* line;
    // Matched as a part of the output, so the first case can stop after one known reader without
    // fixing the rest of the list.
    const char* message;
  } cases[] = {
      {"expect call GameConfiguration.GetNothing == 1",
       "expect call: no reader \"GameConfiguration.GetNothing\" (known: GameConfiguration.GetPlayerName, "},
      {"expect call \"GameConfiguration.GetKills\" == 1", "expect call: no reader"},
      {"expect call GameConfiguration.GetKills = 1", "expect call: expected ==|!=|<|<=|>|>=, got \"=\""},
      {"expect call GameConfiguration.GetKills", "expect call: wrong number of arguments (usage: expect call Class.Reader OP VALUE)"},
  };
  for (auto& c : cases) {
    CatalogueRig r;
    // The valid write comes first, which puts the bad line at 2 in the message.
    EXPECT_EQ(r.run(std::string("pref set int Ran 1\n") + c.line + "\n"), 2) << c.line;
    EXPECT_NE(r.out.str().find(std::string("cat.scn:2: ") + c.message), std::string::npos) << c.line << "\n" << r.out.str();
    // Had the lines been run as they were read, Ran would be stored by now; its absence shows the
    // whole script is checked first.
    EXPECT_FALSE(r.w.prefs().HasKey("Ran")) << c.line;
  }
}

}  // namespace
