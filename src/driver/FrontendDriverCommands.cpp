/*
 * Gives the scenario driver verbs that set the wall clock, the reported memory and the back key,
 * and that check the clock and the quality level. Each verb is a pair: a check that returns a
 * problem text, empty when the arguments are fine, and an action that runs against the world.
 * Actions with arguments parse the same words again through the same helpers and dereference the
 * result untested, so they must run only after their check has accepted the words. The state they
 * change lives in the world and its app, not here.
 */
#include "driver/FrontendDriverCommands.h"

#include <optional>
#include <string>

#include "driver/ScenarioDriver.h"
#include "platform/engine/Application.h"
#include "platform/engine/WallClock.h"
#include "platform/engine/World.h"

namespace driver {
namespace {

using Args = const ScriptArgs&;

// "90", "90s", "15m", "23h", "2d" -> seconds; nothing for anything else.
std::optional<long long> duration(const std::string& word) {
  if (word.empty()) return std::nullopt;
  long long unit = 1;
  std::string digits = word;
  // The last character picks the unit and is dropped from the digits: "15m" leaves "15" with unit
  // 60 and gives 900. Without a known suffix the word stays whole and counts as seconds, so "90"
  // and "90s" are equal.
  switch (word.back()) {
    case 's': unit = 1; digits.pop_back(); break;
    case 'm': unit = 60; digits.pop_back(); break;
    case 'h': unit = 3600; digits.pop_back(); break;
    case 'd': unit = 86400; digits.pop_back(); break;
    default: break;
  }
  // The bound is tested before the multiplication so that the product cannot overflow: 10^12 times
  // 86400 is 8.64 * 10^16, well inside a long long.
  auto n = ScriptParser::toInt(digits);
  if (!n || *n > 1'000'000'000'000LL || *n < -1'000'000'000'000LL) return std::nullopt;
  return *n * unit;
}

// Tries the ISO 8601 form first and falls back to a plain integer of seconds; nothing comes back
// when neither fits. Check and action both use it, so they accept the same words.
std::optional<long long> instant(const std::string& word) {
  if (auto v = engine::WallClock::ParseIso8601(word)) return *v;
  return ScriptParser::toInt(word);
}

}  // namespace

void registerFrontendCommands(ScenarioDriver& d) {
  d.addCommand("clock set", {[](Args a) -> std::string {
                               if (auto e = ScenarioDriver::arity(a, 1, 1, "clock set ISO8601|SECONDS"); !e.empty()) return e;
                               if (!instant(a[0].text)) return "expected a UTC time (2026-12-24T10:00:00Z) or seconds, got " + ScriptParser::quote(a[0].text);
                               return {};
                             },
                             [](CommandContext& c, Args a) { engine::WallClock::Set(c.world(), *instant(a[0].text)); }});
  d.addCommand("clock advance", {[](Args a) -> std::string {
                                   if (auto e = ScenarioDriver::arity(a, 1, 1, "clock advance N[s|m|h|d]"); !e.empty()) return e;
                                   if (!duration(a[0].text)) return "expected a duration (90, 90s, 15m, 23h, 2d), got " + ScriptParser::quote(a[0].text);
                                   return {};
                                 },
                                 [](CommandContext& c, Args a) { engine::WallClock::Advance(c.world(), *duration(a[0].text)); }});
  d.addCommand("expect clock", {[](Args a) -> std::string {
                                  if (auto e = ScenarioDriver::arity(a, 2, 2, "expect clock == ISO8601"); !e.empty()) return e;
                                  if (auto e = ScenarioDriver::oneOf(a[0], {"=="}); !e.empty()) return e;
                                  if (!instant(a[1].text)) return "expected a UTC time, got " + ScriptParser::quote(a[1].text);
                                  return {};
                                },
                                [](CommandContext& c, Args a) {
                                  // Read once, so the value compared and the value named in the
                                  // failure are the same. The comparison is exact, in whole
                                  // seconds.
                                  long long now = engine::WallClock::nowUtc(c.world());
                                  if (now == *instant(a[1].text)) c.pass();
                                  else c.fail("the clock reads " + engine::WallClock::ToIso8601(now));
                                }});
  d.addCommand("device memory", {[](Args a) -> std::string {
                                   if (auto e = ScenarioDriver::arity(a, 1, 1, "device memory MB"); !e.empty()) return e;
                                   return ScenarioDriver::integer(a[0], "megabytes", 0);
                                 },
                                 [](CommandContext& c, Args a) {
                                   // Stays in force until something writes the override again; no
                                   // frame is stepped here.
                                   c.world().app().systemMemoryOverride = int(*ScriptParser::toInt(a[0].text));
                                 }});
  d.addCommand("expect quality", {[](Args a) -> std::string {
                                    if (auto e = ScenarioDriver::arity(a, 2, 2, "expect quality == LEVEL"); !e.empty()) return e;
                                    if (a[0].text != "==") return "expect quality: the operator must be ==";
                                    return ScenarioDriver::integer(a[1], "level", 0);
                                  },
                                  [](CommandContext& c, Args a) {
                                    const int level = engine::QualitySettings::GetQualityLevel();
                                    if (level == int(*ScriptParser::toInt(a[1].text))) c.pass();
                                    else c.fail("the quality level is " + std::to_string(level));
                                  }});
  // The press and the release are each followed by their own Step, so the input is sampled once
  // with the key down and once with it up. Queuing both before a single Step would lose that
  // separation.
  d.addCommand("back", {[](Args a) { return ScenarioDriver::arity(a, 0, 0, "back"); },
                        [](CommandContext& c, Args) {
                          engine::World& w = c.world();
                          w.input().queueKey("Escape", true);
                          w.Step();
                          w.input().queueKey("Escape", false);
                          w.Step();
                        }});
}

}  // namespace driver
