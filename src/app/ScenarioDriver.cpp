/*
 * Runs driver scripts, one command per line, against a world. A script is parsed, each line is
 * matched to a registered verb and its arguments are validated, and only a script free of errors
 * has its handlers run, in line order. Handlers take values straight from the parser without
 * testing them, because their validator has already accepted the same arguments. Results go
 * through the Context made for each line, which moves the driver's shared counters and prints
 * failures; the counters then decide the exit code. The second half of the code registers the
 * generic verbs, each a pair of validator and handler.
 */
#include "app/ScenarioDriver.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "app/Address.h"
#include "app/FieldAccess.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiClick.h"

namespace app {

namespace {

using engine::GameObject;
using engine::World;

// Splits at any run of white space. Verbs are stored and compared in this form, so "pref set" is
// the two words pref and set, however they were spaced.
std::vector<std::string> splitWords(std::string_view verb) {
  std::vector<std::string> out;
  std::istringstream in{std::string(verb)};
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// %g keeps six significant digits: the float 0.1f, slightly above 0.1 as a double, prints as 0.1,
// while 1234567 prints as 1.23457e+06.
std::string fmt(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// Floats compare with a small relative tolerance: 0.1 in a script equals a float field set to 0.1f,
// and a value summed over frames is not off by a rounding step.
bool nearlyEqual(double a, double b) {
  // The margin is 1e-5 times the larger magnitude, but at least 1e-5. Around 1000 a difference of
  // 0.01 still counts as equal; between 0.5 and 0.50002 the difference of 0.00002 is too large.
  // NaN equals nothing, itself included.
  return std::fabs(a - b) <= 1e-5 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

// Equality is settled first, so the ordered operators agree with it: a float field of 2.000001 is
// not > 2, but it is >= 2 and <= 2. Integers compare exactly. The last line takes whatever
// operator is left, so the caller must have limited the operators to the six known ones.
bool compareNumbers(double found, std::string_view op, double want, bool isFloat) {
  bool eq = isFloat ? nearlyEqual(found, want) : found == want;
  if (op == "==") return eq;
  if (op == "!=") return !eq;
  if (op == "<") return found < want && !eq;
  if (op == "<=") return found < want || eq;
  if (op == ">") return found > want && !eq;
  return found > want || eq;  // ">="
}

// Lists the build-list names in index order, for the messages of a failed load.
std::string joinKnown(const World& w) {
  std::string s;
  for (int i = 0; i < w.sceneCountInBuildSettings(); ++i) s += (i ? ", " : "") + w.SceneName(i);
  return s.empty() ? "none" : s;
}

std::string boolWord(bool b) { return b ? "true" : "false"; }

// Lines of `dump tree`: two blanks per level, "[inactive]" for objects switched off themselves,
// "[survives loads]" for roots kept across scene loads, then the component types.
void treeLines(const GameObject& g, int depth, std::vector<std::string>& out) {
  std::string line(std::size_t(depth) * 2, ' ');
  line += g.name;
  if (!g.activeSelf()) line += " [inactive]";
  // Only a root, at depth 0, can carry this mark, even if a child object would answer yes.
  if (depth == 0 && g.survivesSceneLoad()) line += " [survives loads]";
  std::string types;
  for (auto& c : g.components()) {
    // The transform is left out of the type list, and so is a component that is no longer alive.
    if (c.get() == &g.transform() || !c->alive()) continue;
    types += (types.empty() ? "" : ", ") + c->typeName();
  }
  if (!types.empty()) line += " (" + types + ")";
  // The object's own line goes in before those of its children, so a parent stands directly above
  // its subtree.
  out.push_back(std::move(line));
  for (engine::Transform* ch : g.transform().children()) treeLines(ch->gameObject(), depth + 1, out);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Context

World& ScenarioDriver::Context::world() const { return driver_.world_; }

// Counts a met expectation. Verbs that only act, such as click or frames, add nothing here when
// they succeed, so the closing total counts checks and not script lines.
void ScenarioDriver::Context::pass() { ++driver_.passed_; }

// Counts the failure for this line and for the whole run, then prints it. It does not end the
// handler: one that cannot go on has to return by itself, and a second call counts a second
// failure.
void ScenarioDriver::Context::fail(std::string_view found) {
  ++failures_;
  ++driver_.failed_;
  driver_.report(line_, found);
}

void ScenarioDriver::Context::print(std::string_view text) { driver_.out_ << text << '\n'; }

// Parses and resolves an address. A null result has already been reported with the reason, either
// a malformed address or an object that was not found, so the caller has only to stop using it.
GameObject* ScenarioDriver::Context::object(const ScriptArg& address) {
  std::string err;
  auto a = Address::parse(address.text, err);
  GameObject* g = a ? a->resolveObject(world(), err) : nullptr;
  if (!g) fail(err);
  return g;
}

// Finds a live component by class name and, like object(), reports the failure itself before it
// returns null.
engine::Component* ScenarioDriver::Context::instance(std::string_view className) {
  engine::Component* c = Address::findInstance(world(), className);
  if (!c) fail("no live " + std::string(className));
  return c;
}

// ---------------------------------------------------------------------------------------------
// Validation helpers

std::string ScenarioDriver::arity(const ScriptArgs& args, std::size_t min, std::size_t max, std::string_view usage) {
  // Here, as in the other validation helpers, an empty string means accepted. The count leaves out
  // the words of the verb: "wait active ADDR true 5" has three arguments.
  if (args.size() >= min && args.size() <= max) return {};
  return "wrong number of arguments (usage: " + std::string(usage) + ")";
}

// Accepts an unquoted whole number from min to max, both included. A quoted 5 is refused, as
// quotes mark a text. Handlers dereference the result of toInt without a test, which holds only
// because this check ran on the same argument.
std::string ScenarioDriver::integer(const ScriptArg& arg, std::string_view what, long long min, long long max) {
  auto v = arg.quoted ? std::nullopt : ScriptParser::toInt(arg.text);
  if (!v) return "bad number for " + std::string(what) + ": " + ScriptParser::quote(arg.text) + " is not a whole number";
  if (*v < min || *v > max)
    return "bad number for " + std::string(what) + ": " + arg.text + " is outside " + std::to_string(min) + ".." + std::to_string(max);
  return {};
}

// Like integer(), but for any number and with a lower limit only; a value equal to min is
// accepted.
std::string ScenarioDriver::number(const ScriptArg& arg, std::string_view what, double min) {
  auto v = arg.quoted ? std::nullopt : ScriptParser::toNumber(arg.text);
  if (!v) return "bad number for " + std::string(what) + ": " + ScriptParser::quote(arg.text) + " is not a number";
  if (*v < min) return "bad number for " + std::string(what) + ": " + arg.text + " is below " + fmt(min);
  return {};
}

// Accepts one of the given words, unquoted. A quoted word is refused even when its letters match,
// and the message then lists the choices joined by bars, as in int|float|text.
std::string ScenarioDriver::oneOf(const ScriptArg& arg, std::initializer_list<std::string_view> words) {
  if (!arg.quoted)
    for (auto w : words)
      if (arg.text == w) return {};
  std::string list;
  for (auto w : words) list += (list.empty() ? "" : "|") + std::string(w);
  return "expected " + list + ", got " + ScriptParser::quote(arg.text);
}

// Checks the form of an address only. Whether the object exists can change from frame to frame, so
// that is left to the handler.
std::string ScenarioDriver::address(const ScriptArg& arg) {
  std::string err;
  if (!Address::parse(arg.text, err)) return err;
  return {};
}

// ---------------------------------------------------------------------------------------------
// The driver

ScenarioDriver::ScenarioDriver(World& world) : ScenarioDriver(world, std::cout) {}

// The generic verbs are registered first, so a subsystem that later adds a verb with the same
// words replaces the generic one.
ScenarioDriver::ScenarioDriver(World& world, std::ostream& out) : world_(world), out_(out) { registerGenericCommands(); }

ScenarioDriver::~ScenarioDriver() = default;

// A verb that is already known gets the new handler in its old place; otherwise it is appended.
// The list therefore holds no two entries with the same words, and match() relies on that when it
// picks by length.
void ScenarioDriver::addCommand(std::string verb, CommandHandler handler) {
  auto words = splitWords(verb);
  for (auto& v : verbs_)
    if (v.words == words) { v.handler = std::move(handler); return; }
  verbs_.push_back({std::move(words), std::move(handler)});
}

// Asks for the whole verb: "pref" alone is not found although "pref set" is registered.
bool ScenarioDriver::hasCommand(std::string_view verb) const {
  auto words = splitWords(verb);
  for (auto& v : verbs_)
    if (v.words == words) return true;
  return false;
}

// Finds the verb with the most words that begins the line and tells through `used` how many words
// it took. For "expect pref absent KEY" that is "expect pref" with used 2, so the arguments start
// at absent. Without a match the result is null and used is 0.
const ScenarioDriver::Verb* ScenarioDriver::match(const ScriptArgs& words, std::size_t& used) const {
  const Verb* best = nullptr;
  for (auto& v : verbs_) {
    // Passes over verbs longer than the line and those no longer than the best match so far, so
    // the order of registration does not matter.
    if (v.words.size() > words.size() || (best && v.words.size() <= best->words.size())) continue;
    bool ok = true;
    // A quoted word cannot be part of a verb; it is always taken as an argument.
    for (std::size_t i = 0; i < v.words.size() && ok; ++i) ok = !words[i].quoted && words[i].text == v.words[i];
    if (ok) best = &v;
  }
  used = best ? best->words.size() : 0;
  return best;
}

// Prints file, line number, the script line as written and the first line of the finding. Further
// lines of the finding follow indented by four blanks, which is how a load lists the references it
// misses below its FAIL line.
void ScenarioDriver::report(const ScriptLine& line, std::string_view found) {
  out_ << file_ << ':' << line.number << ": FAIL: " << line.source;
  std::size_t nl = found.find('\n');
  out_ << ": " << found.substr(0, nl) << '\n';
  while (nl != std::string_view::npos) {
    std::size_t next = found.find('\n', nl + 1);
    // The last piece has no newline after it and runs to the end of the text.
    out_ << "    " << found.substr(nl + 1, next == std::string_view::npos ? std::string_view::npos : next - nl - 1) << '\n';
    nl = next;
  }
}

// Reads the whole file before any of it is parsed. Binary mode hands the bytes to the parser as
// they stand in the file. A script that cannot be read gives 2, the same code as a malformed one.
int ScenarioDriver::runFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    out_ << path << ": cannot read script\n";
    return 2;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return runText(text.str(), path);
}

// Returns 0 when nothing failed, 1 when at least one failure was counted, and 2 when the script
// was malformed and nothing ran. The counters start again at zero, so a caller that feeds lines
// one at a time gets a separate result and total for each call.
int ScenarioDriver::runText(std::string_view text, const std::string& fileName) {
  file_ = fileName;
  passed_ = failed_ = 0;
  ParsedScript script = ScriptParser::parse(text);

  // Everything is checked before anything runs.
  struct Planned {
    // Points into `script`, which therefore has to live, unchanged, until the last handler has
    // returned.
    const ScriptLine* line;
    // Points at the registered verb itself, so the verbs must stay as they are while the plan
    // runs: replacing a handler would change what the lines still to come do.
    const Verb* verb;
    ScriptArgs args;
  };
  std::vector<Planned> plan;
  // Starts from the parser's errors and adds unknown commands and refused arguments, so one
  // attempt shows the problems of the whole script instead of only the first.
  std::vector<ScriptError> errors = script.errors;
  for (const ScriptLine& l : script.lines) {
    std::size_t used = 0;
    const Verb* v = match(l.words, used);
    if (!v) {
      // Relies on the parser to deliver no line without words. The message names the second word
      // too when the first one begins a longer verb: "expect colour red" is reported as "expect
      // colour", but "jump 3" only as "jump".
      std::string shown = l.words[0].text;
      if (l.words.size() > 1 && !l.words[1].quoted) {
        for (auto& cand : verbs_)
          if (cand.words.size() > 1 && cand.words[0] == shown) { shown += " " + l.words[1].text; break; }
      }
      errors.push_back({l.number, "unknown command \"" + shown + "\""});
      continue;
    }
    // What follows the verb is copied, so the plan owns its arguments apart from the line.
    ScriptArgs args(l.words.begin() + std::ptrdiff_t(used), l.words.end());
    // A verb registered without a validator accepts any arguments, and its handler must then check
    // them itself.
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
    // The parser's errors come first in the list, so they are merged with the others by line
    // number. The stable sort keeps the order in which errors of the same line were found.
    std::stable_sort(errors.begin(), errors.end(), [](const ScriptError& a, const ScriptError& b) { return a.line < b.line; });
    for (auto& e : errors) out_ << file_ << ':' << e.line << ": " << e.message << '\n';
    out_ << file_ << ": malformed script, nothing was run\n";
    return 2;
  }

  // Handlers run with this world as the current one. The world that was current before is put back
  // afterwards; if there was none, this one stays current.
  World* before = World::currentOrNull();
  world_.makeCurrent();
  for (auto& p : plan) {
    Context ctx(*this, *p.line);
    // A failed line does not stop the script. The lines after it still run, in the state the
    // failure left behind.
    p.verb->handler.run(ctx, p.args);
  }
  if (before && before != &world_) before->makeCurrent();
  out_ << passed_ << " passed, " << failed_ << " failed" << std::endl;
  return failed_ > 0 ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------
// The generic verbs

void ScenarioDriver::registerGenericCommands() {
  using Args = const ScriptArgs&;
  // Returns the first error of several checks. All of them are evaluated before the call, so the
  // verbs using it test the number of arguments beforehand; otherwise a[1] would be read on a line
  // too short to have it.
  auto all = [](std::initializer_list<std::string> errs) {
    for (auto& e : errs)
      if (!e.empty()) return e;
    return std::string();
  };

  // --- set-up ---
  addCommand("seed", {[](Args a) {
                        if (auto e = arity(a, 1, 1, "seed N"); !e.empty()) return e;
                        // The upper limit is the largest signed 64-bit value, so the conversion to
                        // uint64_t in the handler keeps the number as written.
                        return integer(a[0], "seed", 0, 9223372036854775807LL);
                      },
                      [](Context& c, Args a) { c.world().random().Seed(uint64_t(*ScriptParser::toInt(a[0].text))); }});

  // Gives the world another store in the middle of a script: the pref verbs and the game work on
  // the new one from the next line on. The path is not tried during validation, only when the line
  // runs.
  addCommand("store", {[](Args a) -> std::string {
                         if (a.empty()) return "wrong number of arguments (usage: store memory | store file PATH)";
                         if (auto e = oneOf(a[0], {"memory", "file"}); !e.empty()) return e;
                         if (a[0].text == "memory") return arity(a, 1, 1, "store memory");
                         return arity(a, 2, 2, "store file PATH");
                       },
                       [](Context& c, Args a) {
                         World& w = c.world();
                         if (a[0].text == "memory") w.setPrefs(engine::Prefs::inMemory(w.log()));
                         else w.setPrefs(engine::Prefs::openFile(a[1].text, w.log()));
                       }});

  addCommand("pref set", {[](Args a) -> std::string {
                            // The order matters: the count first, then the type word, and only
                            // then the value, whose check depends on that word. A text value needs
                            // no check.
                            if (auto e = arity(a, 3, 3, "pref set int|float|text KEY VALUE"); !e.empty()) return e;
                            if (auto e = oneOf(a[0], {"int", "float", "text"}); !e.empty()) return e;
                            if (a[0].text == "int") return integer(a[2], "int value");
                            if (a[0].text == "float") return number(a[2], "float value");
                            return {};
                          },
                          [](Context& c, Args a) {
                            engine::Prefs& p = c.world().prefs();
                            // The value is stored under exactly the named type. "pref set int
                            // lives 3" does not satisfy a later check for float 3.
                            if (a[0].text == "int") p.SetInt(a[1].text, int32_t(*ScriptParser::toInt(a[2].text)));
                            else if (a[0].text == "float") p.SetFloat(a[1].text, float(*ScriptParser::toNumber(a[2].text)));
                            else p.SetString(a[1].text, a[2].text);
                          }});
  addCommand("pref delete", {[](Args a) { return arity(a, 1, 1, "pref delete KEY"); },
                             [](Context& c, Args a) { c.world().prefs().DeleteKey(a[0].text); }});

  // --- scenes and time ---
  addCommand("load", {[](Args a) -> std::string {
                        if (auto e = arity(a, 1, 1, "load SCENE | load #INDEX"); !e.empty()) return e;
                        // Only an unquoted # marks an index: load #2 takes build index 2, while
                        // load "#2" asks for a scene of that name. The sign is cut off before the
                        // rest is checked as a number.
                        if (!a[0].quoted && !a[0].text.empty() && a[0].text[0] == '#')
                          return integer(ScriptArg{a[0].text.substr(1), false}, "scene index", 0);
                        return {};
                      },
                      [](Context& c, Args a) {
                        World& w = c.world();
                        if (!a[0].quoted && a[0].text[0] == '#') {
                          int idx = int(*ScriptParser::toInt(a[0].text.substr(1)));
                          // The length of the build list is a matter of the world and not of the
                          // script, so an index beyond it is a counted failure at run time and
                          // does not make the script malformed. With six scenes the highest valid
                          // index is 5.
                          if (idx >= w.sceneCountInBuildSettings()) {
                            c.fail("no scene at build index " + std::to_string(idx) + " (build list: " + joinKnown(w) + ")");
                            return;
                          }
                          w.LoadScene(idx);
                        } else {
                          if (!w.HasScene(a[0].text)) {
                            c.fail("no scene \"" + a[0].text + "\" in the build list (" + joinKnown(w) + ")");
                            return;
                          }
                          w.LoadScene(a[0].text);
                        }
                        // The frame belongs to the verb: the load errors are read after it, and
                        // the next script line finds the world one frame past the request.
                        w.Step();
                        const auto& errs = w.lastLoadErrors();
                        if (!errs.empty()) {
                          std::string found = "scene " + w.activeSceneName() + " loaded with " + std::to_string(errs.size()) +
                                              " required reference(s) not set:";
                          // One error per line; report() indents them below the first.
                          for (auto& e : errs) found += "\n" + e;
                          c.fail(found);
                        }
                      }});

  addCommand("frames", {[](Args a) {
                          if (auto e = arity(a, 1, 1, "frames N"); !e.empty()) return e;
                          return integer(a[0], "frames", 0);
                        },
                        [](Context& c, Args a) { c.world().StepFrames(int(*ScriptParser::toInt(a[0].text))); }});
  addCommand("seconds", {[](Args a) {
                           if (auto e = arity(a, 1, 1, "seconds S"); !e.empty()) return e;
                           return number(a[0], "seconds", 0);
                         },
                         [](Context& c, Args a) { c.world().StepSeconds(*ScriptParser::toNumber(a[0].text)); }});
  addCommand("realtime", {[](Args a) {
                            if (auto e = arity(a, 1, 1, "realtime S"); !e.empty()) return e;
                            return number(a[0], "seconds", 0);
                          },
                          [](Context& c, Args a) { c.world().StepRealtime(*ScriptParser::toNumber(a[0].text)); }});

  // --- the player's hands: one UI path, then a frame ---
  addCommand("click", {[](Args a) {
                         if (auto e = arity(a, 1, 1, "click ADDR"); !e.empty()) return e;
                         return address(a[0]);
                       },
                       [](Context& c, Args a) {
                         if (GameObject* g = c.object(a[0])) {
                           // A result other than the three tested below means the click went
                           // through, and nothing is counted for it.
                           auto r = engine::ui::Click(*g);
                           if (r == engine::ui::ClickResult::NotActive) c.fail("not clickable: " + a[0].text + " is inactive");
                           else if (r == engine::ui::ClickResult::NotInteractable) c.fail("not clickable: " + a[0].text + " is not interactable");
                           else if (r == engine::ui::ClickResult::NoButton) c.fail("not clickable: no Button on " + a[0].text);
                         }
                         // The frame runs even when the click failed or the object was not found,
                         // so the timing of the lines that follow does not depend on the outcome.
                         c.world().Step();
                       }});
  // Turns the result of a slider or text entry into a failure, and stays silent when the entry
  // worked. The handlers capture a copy, since they outlive this registration function and its
  // local variables.
  auto inputFailure = [](Context& c, engine::ui::InputResult r, const std::string& addr, const char* widget) {
    using engine::ui::InputResult;
    if (r == InputResult::NotActive) c.fail("not usable: " + addr + " is inactive");
    else if (r == InputResult::NotInteractable) c.fail("not usable: " + addr + " is not interactable");
    else if (r == InputResult::NoWidget) c.fail(std::string("no ") + widget + " on " + addr);
  };
  addCommand("slider", {[all](Args a) {
                          if (auto e = arity(a, 2, 2, "slider ADDR VALUE"); !e.empty()) return e;
                          return all({address(a[0]), number(a[1], "slider value")});
                        },
                        [inputFailure](Context& c, Args a) {
                          if (GameObject* g = c.object(a[0]))
                            inputFailure(c, engine::ui::SetSlider(*g, float(*ScriptParser::toNumber(a[1].text))), a[0].text, "Slider");
                          // As with click, one frame runs whether or not the value could be set.
                          c.world().Step();
                        }});
  addCommand("type", {[](Args a) {
                        if (auto e = arity(a, 2, 2, "type ADDR \"text\""); !e.empty()) return e;
                        return address(a[0]);
                      },
                      [inputFailure](Context& c, Args a) {
                        if (GameObject* g = c.object(a[0])) inputFailure(c, engine::ui::Type(*g, a[1].text), a[0].text, "InputField");
                        c.world().Step();
                      }});

  // key down|up|tap NAME / touch down|up|tap NAME: queued for the next sampling; tap releases in
  // the frame after the press.
  auto queued = [](bool key) {
    // Builds the handler for both key and touch. `key` is captured by value because the handler is
    // called long after this function has returned.
    return CommandHandler{[key](Args a) {
                            if (auto e = arity(a, 2, 2, key ? "key down|up|tap NAME" : "touch down|up|tap NAME"); !e.empty()) return e;
                            return oneOf(a[0], {"down", "up", "tap"});
                          },
                          [key](Context& c, Args a) {
                            World& w = c.world();
                            // Queues one change and runs the frame that samples it, so a press and
                            // its release do not fall into the same frame.
                            auto push = [&](bool down) {
                              if (key) w.input().queueKey(a[1].text, down);
                              else w.input().queueButton(a[1].text, down);
                              w.Step();
                            };
                            // A tap meets both conditions and takes two frames: press, frame,
                            // release, frame. Down alone takes one frame and leaves the key held
                            // until a later up.
                            if (a[0].text != "up") push(true);
                            if (a[0].text != "down") push(false);
                          }};
  };
  addCommand("key", queued(true));
  addCommand("touch", queued(false));
  addCommand("pointer", {[](Args a) {
                           if (auto e = arity(a, 1, 1, "pointer tap"); !e.empty()) return e;
                           return oneOf(a[0], {"tap"});
                         },
                         [](Context& c, Args) {
                           World& w = c.world();
                           // Read once, before the press, so that press and release happen at the
                           // same place even if the first frame moves the pointer.
                           engine::Vector2 at = w.input().pointerPosition();
                           w.input().queuePointer(at, true);
                           w.Step();
                           w.input().queuePointer(at, false);
                           w.Step();
                         }});

  // call @Class.Operation [int|float|text ARG]
  addCommand("call", {[](Args a) -> std::string {
                        // Two arguments would be a type word without its value, so only one or
                        // three are accepted.
                        if (a.size() != 1 && a.size() != 3) return "wrong number of arguments (usage: call @Class.Operation [int|float|text ARG])";
                        std::string err;
                        auto addr = Address::parse(a[0].text, err);
                        // The operation must be a plain name directly on the component: @Shop.open
                        // is accepted, @Shop.items[0] and @Shop.panel.open are not.
                        if (!addr || addr->kind != Address::Kind::Field || addr->field.find_first_of(".[") != std::string::npos)
                          return "expected @Class.Operation, got " + ScriptParser::quote(a[0].text);
                        if (a.size() == 1) return {};
                        if (auto e = oneOf(a[1], {"int", "float", "text"}); !e.empty()) return e;
                        if (a[1].text == "int") return integer(a[2], "int argument");
                        if (a[1].text == "float") return number(a[2], "float argument");
                        return {};
                      },
                      [](Context& c, Args a) {
                        std::string err;
                        // The address is parsed a second time because validators pass nothing on.
                        // The dereference holds as the same text was accepted there.
                        Address addr = *Address::parse(a[0].text, err);
                        engine::Component* comp = c.instance(addr.className);
                        if (!comp) return;
                        engine::OperationList ops;
                        // The component fills in its own list of operations at each call, and the
                        // same list supplies the names for the message when the wanted one is
                        // missing.
                        comp->operations(ops);
                        const auto* fn = ops.find(addr.field);
                        if (!fn) {
                          std::string names;
                          for (auto& o : ops.all()) names += (names.empty() ? "" : ", ") + o.first;
                          c.fail(addr.className + " has no operation " + addr.field + " (it has: " + (names.empty() ? "none" : names) + ")");
                          return;
                        }
                        // Without an argument in the script the operation receives this default
                        // value. No frame runs after the call, unlike after click, so an effect
                        // that needs one calls for a "frames 1" line next.
                        engine::OperationArg arg;
                        if (a.size() == 3) {
                          if (a[1].text == "int") arg = int(*ScriptParser::toInt(a[2].text));
                          else if (a[1].text == "float") arg = float(*ScriptParser::toNumber(a[2].text));
                          else arg = a[2].text;
                        }
                        (*fn)(arg);
                      }});

  // --- expectations ---
  addCommand("expect pref", {[](Args a) -> std::string {
                               if (a.empty()) return "wrong number of arguments (usage: expect pref int|float|text KEY == VALUE | expect pref absent KEY)";
                               if (auto e = oneOf(a[0], {"int", "float", "text", "absent"}); !e.empty()) return e;
                               if (a[0].text == "absent") return arity(a, 2, 2, "expect pref absent KEY");
                               if (auto e = arity(a, 4, 4, "expect pref int|float|text KEY == VALUE"); !e.empty()) return e;
                               if (auto e = oneOf(a[2], {"=="}); !e.empty()) return e;
                               if (a[0].text == "int") return integer(a[3], "int value");
                               if (a[0].text == "float") return number(a[3], "float value");
                               return {};
                             },
                             [](Context& c, Args a) {
                               engine::Prefs& p = c.world().prefs();
                               const std::string& key = a[1].text;
                               // Empty when the key is absent. An empty optional equals none of
                               // the types, so the comparisons below then fail before any value is
                               // read.
                               auto type = p.typeOf(key);
                               // Names the type actually stored along with the value, so that a
                               // text "3" found where an int 3 was expected can be told apart in
                               // the message.
                               auto describe = [&]() -> std::string {
                                 if (!type) return key + " is absent";
                                 switch (*type) {
                                   case engine::PrefType::Int: return key + " is int " + std::to_string(p.GetInt(key));
                                   case engine::PrefType::Float: return key + " is float " + fmt(p.GetFloat(key));
                                   case engine::PrefType::Text: return key + " is text " + ScriptParser::quote(p.GetString(key));
                                 }
                                 return key;
                               };
                               // Type and value must both fit, with no conversion between types.
                               // For a float the expected number is narrowed to float before the
                               // tolerant comparison, just as it was when "pref set" stored it.
                               bool ok = false;
                               if (a[0].text == "absent") ok = !type;
                               else if (a[0].text == "int") ok = type == engine::PrefType::Int && p.GetInt(key) == *ScriptParser::toInt(a[3].text);
                               else if (a[0].text == "float")
                                 ok = type == engine::PrefType::Float && nearlyEqual(p.GetFloat(key), float(*ScriptParser::toNumber(a[3].text)));
                               else ok = type == engine::PrefType::Text && p.GetString(key) == a[3].text;
                               if (ok) c.pass();
                               else c.fail(describe());
                             }});

  addCommand("expect text", {[all](Args a) {
                               if (auto e = arity(a, 3, 3, "expect text ADDR ==|contains \"text\""); !e.empty()) return e;
                               return all({address(a[0]), oneOf(a[1], {"==", "contains"})});
                             },
                             [](Context& c, Args a) {
                               GameObject* g = c.object(a[0]);
                               if (!g) return;
                               // An object carrying both widgets is judged by its Text; the
                               // content of an InputField counts only when there is no Text.
                               // Children are not searched by this code.
                               const std::string* shown = nullptr;
                               if (auto* t = g->GetComponent<engine::ui::Text>()) shown = &t->text;
                               else if (auto* f = g->GetComponent<engine::ui::InputField>()) shown = &f->text();
                               if (!shown) { c.fail("no Text on " + a[0].text); return; }
                               bool ok = a[1].text == "==" ? *shown == a[2].text : shown->find(a[2].text) != std::string::npos;
                               if (ok) c.pass();
                               else c.fail("found " + ScriptParser::quote(*shown));
                             }});

  addCommand("expect active", {[all](Args a) {
                                 if (auto e = arity(a, 2, 2, "expect active ADDR true|false"); !e.empty()) return e;
                                 return all({address(a[0]), oneOf(a[1], {"true", "false"})});
                               },
                               [](Context& c, Args a) {
                                 // An object that cannot be found is a failure for "false" as
                                 // well: inactive means present but switched off.
                                 GameObject* g = c.object(a[0]);
                                 if (!g) return;
                                 bool want = a[1].text == "true";
                                 if (g->activeInHierarchy() == want) { c.pass(); return; }
                                 // Tells an object that is itself switched off from one that is on
                                 // below a parent that is off, since the two have different
                                 // causes.
                                 std::string why = g->activeInHierarchy() ? "active" : (g->activeSelf() ? "inactive (a parent is inactive)" : "inactive");
                                 c.fail(a[0].text + " is " + why);
                               }});

  addCommand("expect interactable", {[all](Args a) {
                                       if (auto e = arity(a, 2, 2, "expect interactable ADDR true|false"); !e.empty()) return e;
                                       return all({address(a[0]), oneOf(a[1], {"true", "false"})});
                                     },
                                     [](Context& c, Args a) {
                                       GameObject* g = c.object(a[0]);
                                       if (!g) return;
                                       // Holds the flag of the first widget found, in the order
                                       // Button, Slider, InputField, and stays empty when the
                                       // object has none. Only the widget's own flag is read;
                                       // whether the object is active plays no part.
                                       std::optional<bool> flag;
                                       if (auto* b = g->GetComponent<engine::ui::Button>()) flag = b->interactable;
                                       else if (auto* s = g->GetComponent<engine::ui::Slider>()) flag = s->interactable;
                                       else if (auto* f = g->GetComponent<engine::ui::InputField>()) flag = f->interactable;
                                       if (!flag) { c.fail("no Button, Slider or InputField on " + a[0].text); return; }
                                       if (*flag == (a[1].text == "true")) c.pass();
                                       else c.fail(a[0].text + " interactable is " + boolWord(*flag));
                                     }});

  addCommand("expect field", {[all](Args a) -> std::string {
                                if (auto e = arity(a, 3, 3, "expect field @Class.field OP VALUE"); !e.empty()) return e;
                                std::string err;
                                auto addr = Address::parse(a[0].text, err);
                                if (!addr) return err;
                                if (addr->kind != Address::Kind::Field) return "expected @Class.field, got " + ScriptParser::quote(a[0].text);
                                // VALUE is not checked here, because the kind of the field is
                                // known only once it is read from the live component. A value that
                                // does not suit the field is therefore a failure at run time.
                                return oneOf(a[1], {"==", "!=", "<", "<=", ">", ">="});
                              },
                              [](Context& c, Args a) {
                                std::string err;
                                Address addr = *Address::parse(a[0].text, err);
                                auto v = addr.readField(c.world(), err);
                                if (!v) { c.fail(err); return; }
                                const std::string& op = a[1].text;
                                const ScriptArg& want = a[2];
                                bool equality = op == "==" || op == "!=";
                                bool ok = false;
                                switch (v->kind) {
                                  case FieldValue::Kind::Int:
                                  case FieldValue::Kind::Float: {
                                    // A quoted number is refused for a numeric field, in keeping
                                    // with the validators.
                                    auto n = want.quoted ? std::nullopt : ScriptParser::toNumber(want.text);
                                    if (!n) { c.fail(a[0].text + " is a number (" + FieldAccess::format(*v) + "); " + ScriptParser::quote(want.text) + " is not"); return; }
                                    bool isFloat = v->kind == FieldValue::Kind::Float;
                                    double found = isFloat ? double(v->f) : double(v->i);
                                    // For a float field the expected number is first rounded to
                                    // float, as the field was. An int field keeps the full number,
                                    // so a field of 3 is < 3.5 and is not equal to 3.5.
                                    ok = compareNumbers(found, op, isFloat ? double(float(*n)) : *n, isFloat);
                                    break;
                                  }
                                  case FieldValue::Kind::Bool:
                                    if (!equality || want.quoted || (want.text != "true" && want.text != "false")) {
                                      c.fail(a[0].text + " is a bool (" + FieldAccess::format(*v) + "); compare it with == or != true|false");
                                      return;
                                    }
                                    // The outer comparison turns the result round for "!=". With
                                    // field true, value true and operator !=, the first part is
                                    // true and the second false, so the expectation fails.
                                    ok = (v->b == (want.text == "true")) == (op == "==");
                                    break;
                                  case FieldValue::Kind::Text:
                                    if (!equality) { c.fail(a[0].text + " is a text; compare it with == or !="); return; }
                                    // Quotes make no difference here: a bare word and the same
                                    // word in quotes compare alike.
                                    ok = (v->text == want.text) == (op == "==");
                                    break;
                                  case FieldValue::Kind::Ref:
                                    if (!equality) { c.fail(a[0].text + " is a reference; compare it with == or != PATH|null"); return; }
                                    // References are compared by the path text of their target and
                                    // not by identity, so the script has to write the path exactly
                                    // as targetPath() does.
                                    ok = (FieldAccess::targetPath(v->target) == want.text) == (op == "==");
                                    break;
                                  // These have no single value to compare, so the line fails
                                  // whatever the operator, and the message says how to address a
                                  // part instead.
                                  case FieldValue::Kind::Array:
                                  case FieldValue::Kind::Record:
                                    c.fail(a[0].text + " is " + (v->kind == FieldValue::Kind::Array ? "an array; address an element as field[i]" : "a record; address one of its fields"));
                                    return;
                                }
                                if (ok) c.pass();
                                else c.fail("found " + FieldAccess::format(*v));
                              }});

  // Sets a value field of a live component, as a designer would in the editor (a short clock, a
  // stronger enemy). References and arrays are not set this way.
  addCommand("set field", {[](Args a) -> std::string {
                             if (auto e = arity(a, 2, 2, "set field @Class.field VALUE"); !e.empty()) return e;
                             std::string err;
                             auto addr = Address::parse(a[0].text, err);
                             if (!addr) return err;
                             if (addr->kind != Address::Kind::Field) return "expected @Class.field, got " + ScriptParser::quote(a[0].text);
                             // VALUE passes unchecked, because only the live field decides what
                             // fits. write() judges it when the line runs, and its error becomes
                             // the failure text.
                             return "";
                           },
                           [](Context& c, Args a) {
                             std::string err;
                             Address addr = *Address::parse(a[0].text, err);
                             engine::Component* comp = c.instance(addr.className);
                             if (!comp) { c.fail("no live " + addr.className); return; }
                             if (!FieldAccess::write(*comp, addr.field, a[1].text, err)) c.fail(err);
                           }});

  addCommand("expect scene", {[](Args a) { return arity(a, 1, 1, "expect scene NAME"); },
                              [](Context& c, Args a) {
                                // Looks at this moment only. When a change of scene is still some
                                // frames away, "wait scene" is the verb to use.
                                const std::string& now = c.world().activeSceneName();
                                if (now == a[0].text) c.pass();
                                else c.fail("active scene is " + (now.empty() ? std::string("none") : ScriptParser::quote(now)));
                              }});
  addCommand("expect timescale", {[](Args a) {
                                    if (auto e = arity(a, 1, 1, "expect timescale VALUE"); !e.empty()) return e;
                                    return number(a[0], "time scale", 0);
                                  },
                                  [](Context& c, Args a) {
                                    float now = c.world().time().timeScale;
                                    // The tolerant comparison lets a script write 0.3 for a scale
                                    // held as the float nearest to it.
                                    if (nearlyEqual(now, float(*ScriptParser::toNumber(a[0].text)))) c.pass();
                                    else c.fail("time scale is " + fmt(now));
                                  }});

  // wait ...: checks now, then frame by frame until it holds or SECONDS of real (headless clock)
  // time passed, so a paused game (time scale 0) still times out.
  auto waitUntil = [](Context& c, double seconds, const std::function<bool()>& holds, const std::function<std::string()>& found) {
    World& w = c.world();
    // The deadline is fixed once, on the unscaled clock that the frames below move forward.
    double end = w.time().realtimeSinceStartup + seconds;
    while (true) {
      // The condition is tested before the time, so SECONDS of 0 still gives one check and runs no
      // frame, and the state after the last frame is looked at too. With frames of 1/60 s, 0.05 s
      // means three frames and four checks.
      if (holds()) { c.pass(); return; }
      // The clock is a sum of frame steps and can end a rounding error short of the deadline; the
      // small allowance prevents one more frame in that case.
      if (w.time().realtimeSinceStartup + 1e-9 >= end) break;
      w.Step();
    }
    c.fail(found() + " after " + fmt(seconds) + " s");
  };
  addCommand("wait active", {[all](Args a) {
                               if (auto e = arity(a, 3, 3, "wait active ADDR true|false SECONDS"); !e.empty()) return e;
                               return all({address(a[0]), oneOf(a[1], {"true", "false"}), number(a[2], "seconds", 0)});
                             },
                             [waitUntil](Context& c, Args a) {
                               std::string err;
                               Address addr = *Address::parse(a[0].text, err);
                               bool want = a[1].text == "true";
                               GameObject* g = nullptr;
                               // The address is resolved anew at each check, so the object may
                               // appear, be replaced or vanish while the wait goes on. A missing
                               // object satisfies neither true nor false.
                               auto holds = [&] {
                                 // Cleared so that the final message describes the last check and
                                 // not an earlier one.
                                 err.clear();
                                 g = addr.resolveObject(c.world(), err);
                                 return g && g->activeInHierarchy() == want;
                               };
                               // Called only after the time has run out. It gives the state the
                               // object was stuck in, or the resolver's reason when there was no
                               // object at the last check.
                               auto found = [&] { return g ? a[0].text + " still " + (want ? "inactive" : "active") : err; };
                               waitUntil(c, *ScriptParser::toNumber(a[2].text), holds, found);
                             }});
  addCommand("wait scene", {[](Args a) {
                              if (auto e = arity(a, 2, 2, "wait scene NAME SECONDS"); !e.empty()) return e;
                              return number(a[1], "seconds", 0);
                            },
                            [waitUntil](Context& c, Args a) {
                              World& w = c.world();
                              // The name is not compared with the build list, so a misspelt scene
                              // uses up the full time before it fails.
                              waitUntil(
                                  c, *ScriptParser::toNumber(a[1].text), [&] { return w.activeSceneName() == a[0].text; },
                                  [&] { return "active scene still " + (w.activeSceneName().empty() ? std::string("none") : ScriptParser::quote(w.activeSceneName())); });
                            }});

  addCommand("expect log", {[](Args a) {
                              if (auto e = arity(a, 2, 2, "expect log contains|lacks \"text\""); !e.empty()) return e;
                              return oneOf(a[0], {"contains", "lacks"});
                            },
                            [](Context& c, Args a) {
                              const engine::Log& log = c.world().log();
                              bool has = log.contains(a[1].text);
                              // Passes when presence and wish agree: found with contains, or not
                              // found with lacks. The two lines after it handle the remaining
                              // cases.
                              if (has == (a[0].text == "contains")) { c.pass(); return; }
                              if (!has) { c.fail("no log line contains " + ScriptParser::quote(a[1].text)); return; }
                              // Only a failed "lacks" gets here. The first line holding the text
                              // is shown with its level, which tells more than the searched text
                              // alone.
                              for (auto& l : log.lines())
                                if (l.text.find(a[1].text) != std::string::npos) {
                                  c.fail(std::string("logged [") + engine::toString(l.level) + "] " + l.text);
                                  return;
                                }
                            }});

  // --- dumps ---
  addCommand("dump", {[](Args a) -> std::string {
                        if (a.empty()) return "wrong number of arguments (usage: dump prefs | tree | log | fields @Class)";
                        if (auto e = oneOf(a[0], {"prefs", "tree", "log", "fields"}); !e.empty()) return e;
                        if (a[0].text != "fields") return arity(a, 1, 1, "dump " + a[0].text);
                        if (auto e = arity(a, 2, 2, "dump fields @Class"); !e.empty()) return e;
                        std::string err;
                        auto addr = Address::parse(a[1].text, err);
                        // Wants the component as a whole: @Class is accepted, @Class.field is not.
                        if (!addr || addr->kind != Address::Kind::Instance) return "expected @Class, got " + ScriptParser::quote(a[1].text);
                        return {};
                      },
                      [](Context& c, Args a) {
                        World& w = c.world();
                        const std::string& what = a[0].text;
                        if (what == "prefs") {
                          engine::Prefs& p = w.prefs();
                          c.print("prefs:");
                          for (auto& k : p.keys()) {
                            // The key comes from the store's own list, so it has a type and the
                            // dereference holds.
                            switch (*p.typeOf(k)) {
                              case engine::PrefType::Int: c.print("  " + k + " int " + std::to_string(p.GetInt(k))); break;
                              case engine::PrefType::Float: c.print("  " + k + " float " + fmt(p.GetFloat(k))); break;
                              case engine::PrefType::Text: c.print("  " + k + " text " + ScriptParser::quote(p.GetString(k))); break;
                            }
                          }
                        } else if (what == "tree") {
                          // The whole tree is collected before anything is printed, with the roots
                          // in the order the world gives them.
                          std::vector<std::string> lines;
                          for (GameObject* r : w.roots()) treeLines(*r, 0, lines);
                          c.print("tree (scene " + (w.activeSceneName().empty() ? std::string("none") : w.activeSceneName()) + "):");
                          for (auto& l : lines) c.print("  " + l);
                        } else if (what == "log") {
                          c.print("log:");
                          for (auto& l : w.log().lines()) c.print(std::string("  [") + engine::toString(l.level) + "] " + l.text);
                        } else {
                          // Drops the leading @. The validator has accepted the argument as
                          // @Class, so the rest is the bare class name.
                          std::string cls = a[1].text.substr(1);
                          engine::Component* comp = c.instance(cls);
                          // instance() has already counted and printed the failure, the only one a
                          // dump can produce.
                          if (!comp) return;
                          c.print(a[1].text + " on " + FieldAccess::objectPath(comp->gameObject()) + ":");
                          for (auto& l : FieldAccess::dump(*comp)) c.print("  " + l);
                        }
                      }});
}

}  // namespace app
