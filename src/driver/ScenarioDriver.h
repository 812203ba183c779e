#pragma once
// The scenario driver: plays a .scn script against a world, headless, and checks it.
//
//   exit code 0  every expectation held
//             1  at least one failed (each failure prints "FILE:LINE: FAIL: <command>: <found>",
//                and the run goes on)
//             2  malformed script (unknown command, bad arity, bad number, unterminated quote);
//                every bad line is printed as "FILE:LINE: <problem>" and nothing runs
//
// A run ends with the line "N passed, N failed". Counted are the expectations: every `expect ...`
// and `wait ...`, plus any action whose implicit check failed (a load with missing references, a
// click on something a player could not press, an address that names nothing).
//
// Commands are found by their leading words, longest registered match first, so "expect event"
// (registered elsewhere) and the driver's own "expect field" live side by side. Other subsystems add
// verbs with addCommand() (or a table through addCommands()) from their own
// register*Commands(ScenarioDriver&) functions, which driver::registerDriverCommands
// (DriverCommands.cpp) calls. The generic verbs are built in, one group per file:
//   SetupDriverCommands   seed, store, pref, load, set field
//   TimeDriverCommands    frames, seconds, realtime
//   InputDriverCommands   click, slider, type, key, touch, pointer, call
//   ExpectDriverCommands  expect pref|text|active|interactable|field|gone|scene|timescale|log, wait
//   DumpDriverCommands    dump
//   ApplicationDriverCommands   app pause|resume|quit
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "driver/ScriptParser.h"

namespace engine {
class World;
class GameObject;
class Component;
}  // namespace engine

namespace driver {

class ScenarioDriver {
 public:
  class Context;

  // A verb's behaviour. `validate` runs on every line of the verb before anything runs and
  // returns an error text ("" when the arguments are well formed); empty means "any arguments".
  // `run` does the work and reports through the context.
  struct CommandHandler {
    std::function<std::string(const ScriptArgs& args)> validate;
    std::function<void(Context& ctx, const ScriptArgs& args)> run;
  };

  // One row of a group's verb table: the verb's words, how many arguments it takes (the usage is
  // shown when the count is outside min..max), a further check of well-counted arguments ("" when
  // well formed; null when the count is all there is to check) and the work.
  struct VerbEntry {
    std::string_view verb;
    std::size_t minArgs;
    std::size_t maxArgs;
    std::string_view usage;
    std::string (*check)(const ScriptArgs& args);
    void (*run)(Context& ctx, const ScriptArgs& args);
  };

  // What a handler sees while its line runs.
  class Context {
   public:
    engine::World& world() const;
    ScenarioDriver& driver() const { return driver_; }
    const ScriptLine& line() const { return line_; }

    // One expectation held / failed. `found` says what was there instead; it may hold several
    // lines (each is printed indented under the failure line).
    void pass();
    void fail(std::string_view found);
    bool failed() const { return failures_ > 0; }
    // Driver output (dumps), to the driver's stream.
    void print(std::string_view text);

    // The object an address names (path, @Class, @Class.field, @Class.field[i]); on failure
    // reports a failed expectation naming the address and returns null.
    engine::GameObject* object(const ScriptArg& address);
    // The live instance of a component class by typeName() (active objects first, then inactive);
    // on failure reports "no live ClassName" and returns null.
    engine::Component* instance(std::string_view className);
    // The component an @ address names (@Class, @Class#N, PATH@Class; a field part is ignored);
    // on failure reports a failed expectation and returns null.
    engine::Component* component(const ScriptArg& address);

    // Checks `holds` now, then frame by frame until it holds (a pass) or `seconds` of real
    // (headless clock) time passed (a failure: found() + " after S s"), so a paused game (time
    // scale 0) still times out.
    void waitUntil(double seconds, const std::function<bool()>& holds, const std::function<std::string()>& found);

   private:
    friend class ScenarioDriver;
    Context(ScenarioDriver& d, const ScriptLine& l) : driver_(d), line_(l) {}
    ScenarioDriver& driver_;
    const ScriptLine& line_;
    int failures_ = 0;
  };

  // `out` receives failures, dumps and the final line.
  explicit ScenarioDriver(engine::World& world);
  ScenarioDriver(engine::World& world, std::ostream& out);
  ~ScenarioDriver();
  ScenarioDriver(const ScenarioDriver&) = delete;
  ScenarioDriver& operator=(const ScenarioDriver&) = delete;

  // Registers (or replaces) a verb of one or more words, e.g. "bot" or "expect event".
  void addCommand(std::string verb, CommandHandler handler);
  // Registers every row of a verb table (see VerbEntry).
  void addCommands(std::span<const VerbEntry> table);
  bool hasCommand(std::string_view verb) const;

  // Plays a script; returns the exit code above. runFile prints "FILE: cannot read script" and
  // returns 2 for a file it cannot open.
  int runFile(const std::string& path);
  int runText(std::string_view text, const std::string& fileName);

  int passed() const { return passed_; }
  int failed() const { return failed_; }
  engine::World& world() const { return world_; }
  std::ostream& out() const { return out_; }

  // --- validation helpers for handlers (each returns "" when fine, else the problem) ---
  // min..max arguments; `usage` is shown in the message ("usage: frames N").
  static std::string arity(const ScriptArgs& args, std::size_t min, std::size_t max, std::string_view usage);
  static std::string integer(const ScriptArg& arg, std::string_view what, long long min = -2147483648LL,
                             long long max = 2147483647LL);
  static std::string number(const ScriptArg& arg, std::string_view what, double min = -1e300);
  static std::string oneOf(const ScriptArg& arg, std::initializer_list<std::string_view> words);
  static std::string address(const ScriptArg& arg);  // well-formed path or @ address
  // The first problem of several checks ("" when all are fine).
  static std::string firstProblem(std::initializer_list<std::string> problems);

  // --- shared by handlers ---
  // A number as the driver prints it (%g).
  static std::string formatNumber(double v);
  // Floats compare with a small relative tolerance: 0.1 in a script equals a float field set to
  // 0.1f, and a value summed over frames is not off by a rounding step.
  static bool nearlyEqual(double a, double b);

 private:
  struct Verb {
    std::vector<std::string> words;
    CommandHandler handler;
  };
  const Verb* match(const ScriptArgs& words, std::size_t& used) const;
  void registerGenericCommands();
  void report(const ScriptLine& line, std::string_view found);

  engine::World& world_;
  std::ostream& out_;
  std::vector<Verb> verbs_;
  std::string file_;
  int passed_ = 0;
  int failed_ = 0;
};

using CommandHandler = ScenarioDriver::CommandHandler;
using CommandContext = ScenarioDriver::Context;

}  // namespace driver
