/*
 * Maps four script verbs onto the world's stepping calls and the crawler's settle through one
 * table. A check tests the typed number first, then the run function converts it and steps the
 * world.
 */
#include "driver/TimeDriverCommands.h"

#include "driver/Crawler.h"
#include "driver/ScenarioDriver.h"
#include "platform/engine/World.h"

namespace driver {
namespace {

using Args = const ScriptArgs&;
using D = ScenarioDriver;

std::string checkFrames(Args a) { return D::integer(a[0], "frames", 0); }
// toInt's result is dereferenced untested, so the check must have accepted the text.
void runFrames(CommandContext& c, Args a) { c.world().StepFrames(int(*ScriptParser::toInt(a[0].text))); }

std::string checkSeconds(Args a) { return D::number(a[0], "seconds", 0); }
void runSeconds(CommandContext& c, Args a) { c.world().StepSeconds(*ScriptParser::toNumber(a[0].text)); }
void runRealtime(CommandContext& c, Args a) { c.world().StepRealtime(*ScriptParser::toNumber(a[0].text)); }
// As the crawler does after each tap: until the screen state held a second with a button to press.
void runSettle(CommandContext& c, Args) { Crawler::settle(c.world()); }

// The two numbers bound the argument count; the checks read a[0] and rely on them. settle takes no
// words, hence no check.
constexpr ScenarioDriver::VerbEntry kVerbs[] = {
    {"frames", 1, 1, "frames N", checkFrames, runFrames},
    {"seconds", 1, 1, "seconds S", checkSeconds, runSeconds},
    {"realtime", 1, 1, "realtime S", checkSeconds, runRealtime},
    {"settle", 0, 0, "settle", nullptr, runSettle},
};

}  // namespace

void registerTimeCommands(ScenarioDriver& driver) { driver.addCommands(kVerbs); }

}  // namespace driver
