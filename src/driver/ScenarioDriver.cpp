/*
 * Plays a script in two phases: each parsed line is matched to a verb and validated into a plan,
 * and only a plan without errors is run, in script order. Handlers get a fresh Context per line
 * and report through it into the driver's counters and output stream; the counters then decide the
 * exit code. The verb table is filled by the constructor and by addCommand, and outlives a run,
 * while the file name and counters are reset by each runText.
 */
#include "driver/ScenarioDriver.h"

#include "platform/engine/SessionRecorder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "driver/Address.h"
#include "driver/ApplicationDriverCommands.h"
#include "driver/DumpDriverCommands.h"
#include "driver/ExpectDriverCommands.h"
#include "driver/InputDriverCommands.h"
#include "driver/SetupDriverCommands.h"
#include "driver/TimeDriverCommands.h"
#include "platform/engine/World.h"

namespace driver {

namespace {

using engine::GameObject;
using engine::World;

// Runs of blanks collapse, so two spellings of a verb that differ only in spacing give equal
// words.
std::vector<std::string> splitWords(std::string_view verb) {
  std::vector<std::string> out;
  std::istringstream in{std::string(verb)};
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Context

World& ScenarioDriver::Context::world() const { return driver_.world_; }

void ScenarioDriver::Context::pass() { ++driver_.passed_; }

// Counts twice on purpose: failures_ answers failed() for this line, failed_ decides the exit code
// of the run. It does not stop the handler, which must return by itself.
void ScenarioDriver::Context::fail(std::string_view found) {
  ++failures_;
  ++driver_.failed_;
  driver_.report(line_, found);
}

void ScenarioDriver::Context::print(std::string_view text) { driver_.out_ << text << '\n'; }

// err comes from whichever step failed, the parse or the lookup. A null result is already counted,
// so a caller that also calls fail() would count it twice.
GameObject* ScenarioDriver::Context::object(const ScriptArg& address) {
  std::string err;
  auto a = Address::parse(address.text, err);
  GameObject* g = a ? a->resolveObject(world(), err) : nullptr;
  if (!g) fail(err);
  return g;
}

engine::Component* ScenarioDriver::Context::instance(std::string_view className) {
  engine::Component* c = Address::findInstance(world(), className);
  if (!c) fail("no live " + std::string(className));
  return c;
}

engine::Component* ScenarioDriver::Context::component(const ScriptArg& address) {
  std::string err;
  auto a = Address::parse(address.text, err);
  engine::Component* c = a ? a->instance(world(), err) : nullptr;
  if (!c) fail(err);
  return c;
}

// The condition is tested before the first Step, so 0 seconds means one check and no frame, and
// again after the last Step, so a change in the final frame still passes.
void ScenarioDriver::Context::waitUntil(double seconds, const std::function<bool()>& holds,
                                        const std::function<std::string()>& found) {
  World& w = world();
  double end = w.time().realtimeSinceStartup + seconds;
  while (true) {
    if (holds()) {
      pass();
      return;
    }
    // The tolerance absorbs rounding in a summed clock: ten steps of 0.1 add up to just under 1,
    // and without it a wait of 1 s would run an eleventh frame.
    if (w.time().realtimeSinceStartup + 1e-9 >= end) break;
    w.Step();
  }
  fail(found() + " after " + formatNumber(seconds) + " s");
}

// ---------------------------------------------------------------------------------------------
// Validation helpers

std::string ScenarioDriver::arity(const ScriptArgs& args, std::size_t min, std::size_t max, std::string_view usage) {
  if (args.size() >= min && args.size() <= max) return {};
  return "wrong number of arguments (usage: " + std::string(usage) + ")";
}

// A quoted number is a text and is refused. With the default range 3000000000 is reported as
// outside it, while a value too big for long long fails in toInt and is called not a whole number.
std::string ScenarioDriver::integer(const ScriptArg& arg, std::string_view what, long long min, long long max) {
  auto v = arg.quoted ? std::nullopt : ScriptParser::toInt(arg.text);
  if (!v) return "bad number for " + std::string(what) + ": " + ScriptParser::quote(arg.text) + " is not a whole number";
  if (*v < min || *v > max)
    return "bad number for " + std::string(what) + ": " + arg.text + " is outside " + std::to_string(min) + ".." + std::to_string(max);
  return {};
}

std::string ScenarioDriver::number(const ScriptArg& arg, std::string_view what, double min) {
  auto v = arg.quoted ? std::nullopt : ScriptParser::toNumber(arg.text);
  if (!v) return "bad number for " + std::string(what) + ": " + ScriptParser::quote(arg.text) + " is not a number";
  if (*v < min) return "bad number for " + std::string(what) + ": " + arg.text + " is below " + formatNumber(min);
  return {};
}

// Quoting a word makes it a text, so it matches none of the choices even when the letters agree.
std::string ScenarioDriver::oneOf(const ScriptArg& arg, std::initializer_list<std::string_view> words) {
  if (!arg.quoted)
    for (auto w : words)
      if (arg.text == w) return {};
  std::string list;
  for (auto w : words) list += (list.empty() ? "" : "|") + std::string(w);
  return "expected " + list + ", got " + ScriptParser::quote(arg.text);
}

// Checks the form only. Whether the address names anything is settled when the line runs, since
// earlier commands may create or remove objects.
std::string ScenarioDriver::address(const ScriptArg& arg) {
  std::string err;
  if (!Address::parse(arg.text, err)) return err;
  return {};
}

// All the checks have been evaluated by the time this is called, so an earlier one cannot guard a
// later one: test the argument count before building a list that indexes args.
std::string ScenarioDriver::firstProblem(std::initializer_list<std::string> problems) {
  for (auto& p : problems)
    if (!p.empty()) return p;
  return {};
}

// %g keeps six significant digits: 1234567 prints as 1.23457e+06.
std::string ScenarioDriver::formatNumber(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// The 1.0 puts a floor under the tolerance: below magnitude 1 it is a flat 1e-5, so 0 equals
// 0.000005, while at 1000 it grows to 0.01.
bool ScenarioDriver::nearlyEqual(double a, double b) {
  return std::fabs(a - b) <= 1e-5 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

// ---------------------------------------------------------------------------------------------
// The driver

ScenarioDriver::ScenarioDriver(World& world) : ScenarioDriver(world, std::cout) {}

// The stream is held by reference and must outlive the driver. Built-in verbs go in first, so a
// later addCommand can replace them.
ScenarioDriver::ScenarioDriver(World& world, std::ostream& out) : world_(world), out_(out) { registerGenericCommands(); }

ScenarioDriver::~ScenarioDriver() = default;

void ScenarioDriver::addCommand(std::string verb, CommandHandler handler) {
  auto words = splitWords(verb);
  // Replacing in place keeps each word sequence unique in verbs_, so match() never has to choose
  // between equal verbs.
  for (auto& v : verbs_)
    if (v.words == words) { v.handler = std::move(handler); return; }
  verbs_.push_back({std::move(words), std::move(handler)});
}

void ScenarioDriver::addCommands(std::span<const VerbEntry> table) {
  for (const VerbEntry& e : table) {
    // The closure takes copies, the usage as an owned string, so it does not depend on the table
    // row after this call.
    std::size_t lo = e.minArgs, hi = e.maxArgs;
    std::string usage(e.usage);
    auto check = e.check;
    addCommand(std::string(e.verb), {[lo, hi, usage, check](const ScriptArgs& a) {
                                       // The count is checked first, so a row's check may index
                                       // the first minArgs arguments without testing for them.
                                       if (auto err = arity(a, lo, hi, usage); !err.empty()) return err;
                                       return check ? check(a) : std::string();
                                     },
                                     e.run});
  }
}

// Needs the whole verb: with only "expect field" registered, "expect" gives false.
bool ScenarioDriver::hasCommand(std::string_view verb) const {
  auto words = splitWords(verb);
  for (auto& v : verbs_)
    if (v.words == words) return true;
  return false;
}

// `used` tells the caller where the arguments start. With "expect" and "expect event" both
// registered, "expect event x" picks the second, sets used to 2 and leaves "x".
const ScenarioDriver::Verb* ScenarioDriver::match(const ScriptArgs& words, std::size_t& used) const {
  const Verb* best = nullptr;
  for (auto& v : verbs_) {
    // Passes over verbs longer than the line and those no longer than the best so far, so
    // registration order does not matter.
    if (v.words.size() > words.size() || (best && v.words.size() <= best->words.size())) continue;
    bool ok = true;
    for (std::size_t i = 0; i < v.words.size() && ok; ++i) ok = !words[i].quoted && words[i].text == v.words[i];
    if (ok) best = &v;
  }
  used = best ? best->words.size() : 0;
  return best;
}

// The first line of `found` stays on the FAIL line; the rest follow indented, a trailing newline
// giving one blank indented line.
void ScenarioDriver::report(const ScriptLine& line, std::string_view found) {
  out_ << file_ << ':' << line.number << ": FAIL: " << line.source;
  std::size_t nl = found.find('\n');
  out_ << ": " << found.substr(0, nl) << '\n';
  while (nl != std::string_view::npos) {
    std::size_t next = found.find('\n', nl + 1);
    out_ << "    " << found.substr(nl + 1, next == std::string_view::npos ? std::string_view::npos : next - nl - 1) << '\n';
    nl = next;
  }
}

int ScenarioDriver::runFile(const std::string& path) {
  // A directory opens as a stream on Linux and reads as nothing: it is no script.
  std::error_code ec;
  // With the error_code form a missing path gives false instead of throwing, and is then reported
  // by the failed open below.
  if (std::filesystem::is_directory(path, ec)) {
    out_ << path << ": cannot read script (a directory)\n";
    return 2;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  // Tests the input stream, not `text`: an empty file sets the fail bit on `text` only, and so
  // runs as an empty script with exit code 0.
  if (!in || in.bad()) {
    out_ << path << ": cannot read script\n";
    return 2;
  }
  return runText(text.str(), path);
}

int ScenarioDriver::runText(std::string_view text, const std::string& fileName) {
  file_ = fileName;
  passed_ = failed_ = 0;
  ParsedScript script = ScriptParser::parse(text);

  // Everything is checked before anything runs.
  struct Planned {
    const ScriptLine* line;
    const Verb* verb;
    ScriptArgs args;
  };
  // Entries point into script.lines and verbs_, so neither may change until the plan has run; a
  // handler must not register verbs.
  std::vector<Planned> plan;
  std::vector<ScriptError> errors = script.errors;
  for (const ScriptLine& l : script.lines) {
    std::size_t used = 0;
    const Verb* v = match(l.words, used);
    if (!v) {
      // The parser drops lines without words, so words[0] exists. The second word is shown only
      // when the first begins a longer verb: "expect colour" is named in full, "jump high" just as
      // "jump".
      std::string shown = l.words[0].text;
      if (l.words.size() > 1 && !l.words[1].quoted) {
        for (auto& cand : verbs_)
          if (cand.words.size() > 1 && cand.words[0] == shown) { shown += " " + l.words[1].text; break; }
      }
      errors.push_back({l.number, "unknown command \"" + shown + "\""});
      continue;
    }
    ScriptArgs args(l.words.begin() + std::ptrdiff_t(used), l.words.end());
    if (v->handler.validate) {
      std::string err = v->handler.validate(args);
      if (!err.empty()) {
        std::string verbText;
        for (auto& w : v->words) verbText += (verbText.empty() ? "" : " ") + w;
        errors.push_back({l.number, verbText + ": " + err});
        continue;
      }
    }
    plan.push_back({&l, v, std::move(args)});
  }
  if (!errors.empty()) {
    // Quoting errors from the parser come first in the list, whatever their line, so sorting
    // restores script order.
    std::stable_sort(errors.begin(), errors.end(), [](const ScriptError& a, const ScriptError& b) { return a.line < b.line; });
    for (auto& e : errors) out_ << file_ << ':' << e.line << ": " << e.message << '\n';
    out_ << file_ << ": malformed script, nothing was run\n";
    return 2;
  }

  // Handlers may rely on the current world being this one; the previous one, if any, is put back
  // after the run.
  World* before = World::currentOrNull();
  world_.makeCurrent();
  for (auto& p : plan) {
    Context ctx(*this, *p.line);
    // A recorded run keeps what the command did to the world between frames as the command.
    auto* recorder = dynamic_cast<engine::SessionRecorder*>(world_.sessionTap());
    const auto mark = recorder ? recorder->commandBegins() : engine::SessionRecorder::CommandMark{};
    p.verb->handler.run(ctx, p.args);
    // Compared again before use: if the command removed or replaced the recorder, the old pointer
    // must not be followed and the mark is dropped.
    if (recorder && world_.sessionTap() == recorder) recorder->commandEnded(mark, p.line->source);
  }
  if (before && before != &world_) before->makeCurrent();
  out_ << passed_ << " passed, " << failed_ << " failed" << std::endl;
  return failed_ > 0 ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------
// The generic verbs, one group per file

void ScenarioDriver::registerGenericCommands() {
  // The order matters only if two groups register the same verb, when the later one wins.
  registerSetupCommands(*this);
  registerTimeCommands(*this);
  registerInputCommands(*this);
  registerExpectCommands(*this);
  registerDumpCommands(*this);
  registerApplicationCommands(*this);
}

}  // namespace driver
