/*
 * Script commands that prepare a run: random seed, preference store, single preferences, scene and
 * field values. The table at the end pairs a check with a handler, and the handlers dereference
 * parsed values without testing them, so they rely on the check having accepted the same words.
 */
#include "driver/SetupDriverCommands.h"

#include <cstdint>
#include <string>

#include "driver/Address.h"
#include "driver/FieldAccess.h"
#include "driver/ScenarioDriver.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"

namespace driver {
namespace {

using Args = const ScriptArgs&;
using D = ScenarioDriver;
using engine::World;

// Lists the scenes in build order, so a name's place in the message is its index for `load
// #INDEX`.
std::string joinKnown(const World& w) {
  std::string s;
  for (int i = 0; i < w.sceneCountInBuildSettings(); ++i) s += (i ? ", " : "") + w.SceneName(i);
  return s.empty() ? "none" : s;
}

// The upper bound is the largest signed 64-bit value, which is what toInt can return; negative
// seeds are refused before the cast to unsigned.
std::string checkSeed(Args a) { return D::integer(a[0], "seed", 0, 9223372036854775807LL); }

void runSeed(CommandContext& c, Args a) { c.world().random().Seed(uint64_t(*ScriptParser::toInt(a[0].text))); }

std::string checkStore(Args a) {
  if (auto e = D::oneOf(a[0], {"memory", "file"}); !e.empty()) return e;
  // The table allows one or two arguments for both forms, so the exact count is settled here:
  // memory takes no path, file must have one.
  if (a[0].text == "memory") return D::arity(a, 1, 1, "store memory");
  return D::arity(a, 2, 2, "store file PATH");
}

void runStore(CommandContext& c, Args a) {
  World& w = c.world();
  if (a[0].text == "memory") w.setPrefs(engine::Prefs::inMemory(w.log()));
  else w.setPrefs(engine::Prefs::openFile(a[1].text, w.log()));
}

std::string checkPrefSet(Args a) {
  if (auto e = D::oneOf(a[0], {"int", "float", "text"}); !e.empty()) return e;
  if (a[0].text == "int") return D::integer(a[2], "int value");
  if (a[0].text == "float") return D::number(a[2], "float value");
  // Text values need no check, since any word can be stored as it is.
  return {};
}

void runPrefSet(CommandContext& c, Args a) {
  engine::Prefs& p = c.world().prefs();
  if (a[0].text == "int") p.SetInt(a[1].text, int32_t(*ScriptParser::toInt(a[2].text)));
  else if (a[0].text == "float") p.SetFloat(a[1].text, float(*ScriptParser::toNumber(a[2].text)));
  else p.SetString(a[1].text, a[2].text);
}

void runPrefDelete(CommandContext& c, Args a) { c.world().prefs().DeleteKey(a[0].text); }

// Quoting decides: #1 is a build index, while "#1" in quotes is a scene of that name.
bool isIndex(const ScriptArg& arg) { return !arg.quoted && !arg.text.empty() && arg.text[0] == '#'; }

std::string checkLoad(Args a) {
  // The # is cut off first, so "#2" is checked as 2 and a lone "#" as an empty word.
  if (isIndex(a[0])) return D::integer(ScriptArg{a[0].text.substr(1), false}, "scene index", 0);
  return {};
}

void runLoad(CommandContext& c, Args a) {
  World& w = c.world();
  if (isIndex(a[0])) {
    int idx = int(*ScriptParser::toInt(a[0].text.substr(1)));
    // Indexes start at 0: with three scenes, #2 is the last and #3 fails with the list of known
    // names.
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
  // Runs a frame before the load errors are read, so the next script line starts with the scene
  // already stepped once.
  w.Step();
  const auto& errs = w.lastLoadErrors();
  if (!errs.empty()) {
    std::string found = "scene " + w.activeSceneName() + " loaded with " + std::to_string(errs.size()) +
                        " required reference(s) not set:";
    for (auto& e : errs) found += "\n" + e;
    c.fail(found);
  }
}

// Only the form of the address is judged here; whether the component exists is found out when the
// command runs.
std::string checkSetField(Args a) {
  std::string err;
  auto addr = Address::parse(a[0].text, err);
  if (!addr) return err;
  if (addr->kind != Address::Kind::Field) return "expected @Class.field, got " + ScriptParser::quote(a[0].text);
  return {};
}

// References and arrays are not set this way: only value fields (a short clock, a stronger enemy).
void runSetField(CommandContext& c, Args a) {
  std::string err;
  // Parsing again cannot come out empty, because checkSetField accepted the same text.
  Address addr = *Address::parse(a[0].text, err);
  engine::Component* comp = c.component(a[0]);
  if (!comp) return;  // reported by component()
  if (!FieldAccess::write(*comp, addr.field, a[1].text, err)) c.fail(err);
}

constexpr ScenarioDriver::VerbEntry kVerbs[] = {
    {"seed", 1, 1, "seed N", checkSeed, runSeed},
    {"store", 1, 2, "store memory | store file PATH", checkStore, runStore},
    {"pref set", 3, 3, "pref set int|float|text KEY VALUE", checkPrefSet, runPrefSet},
    {"pref delete", 1, 1, "pref delete KEY", nullptr, runPrefDelete},
    {"load", 1, 1, "load SCENE | load #INDEX", checkLoad, runLoad},
    {"set field", 2, 2, "set field @Class.field VALUE", checkSetField, runSetField},
};

}  // namespace

void registerSetupCommands(ScenarioDriver& driver) { driver.addCommands(kVerbs); }

}  // namespace driver
