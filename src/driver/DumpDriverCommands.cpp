/*
 * Prints the state of the running world for a script: stored keys, the object tree, the log or one
 * component's fields. checkDump settles the word count and the address form, and runDump then
 * picks the dump by the first word, with `fields` as the fall-through that reads a[1] on the
 * strength of that check.
 */
#include "driver/DumpDriverCommands.h"

#include <string>
#include <vector>

#include "driver/Address.h"
#include "driver/FieldAccess.h"
#include "driver/ScenarioDriver.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace driver {
namespace {

using Args = const ScriptArgs&;
using D = ScenarioDriver;
using engine::GameObject;
using engine::World;

// Lines of `dump tree`: two blanks per level, "[inactive]" for objects switched off themselves,
// "[survives loads]" for roots kept across scene loads, then the component types.
void treeLines(const GameObject& g, int depth, std::vector<std::string>& out) {
  std::string line(std::size_t(depth) * 2, ' ');
  line += g.name;
  if (!g.activeSelf()) line += " [inactive]";
  if (depth == 0 && g.survivesSceneLoad()) line += " [survives loads]";
  std::string types;
  for (auto& c : g.components()) {
    // The Transform is skipped because it would show on each object, and components no longer
    // alive are left out; an object with nothing else gets no parentheses.
    if (c.get() == &g.transform() || !c->alive()) continue;
    types += (types.empty() ? "" : ", ") + c->typeName();
  }
  if (!types.empty()) line += " (" + types + ")";
  // Added before the children, so a parent stands above its subtree; a grandchild of a root has
  // depth 2 and four blanks.
  out.push_back(std::move(line));
  for (engine::Transform* ch : g.transform().children()) treeLines(ch->gameObject(), depth + 1, out);
}

void dumpPrefs(CommandContext& c) {
  engine::Prefs& p = c.world().prefs();
  c.print("prefs:");
  for (auto& k : p.keys()) {
    // Dereferenced untested: a key listed by keys() is taken to have a type.
    switch (*p.typeOf(k)) {
      case engine::PrefType::Int: c.print("  " + k + " int " + std::to_string(p.GetInt(k))); break;
      case engine::PrefType::Float: c.print("  " + k + " float " + D::formatNumber(p.GetFloat(k))); break;
      case engine::PrefType::Text: c.print("  " + k + " text " + ScriptParser::quote(p.GetString(k))); break;
    }
  }
}

void dumpTree(CommandContext& c) {
  World& w = c.world();
  std::vector<std::string> lines;
  for (GameObject* r : w.roots()) treeLines(*r, 0, lines);
  c.print("tree (scene " + (w.activeSceneName().empty() ? std::string("none") : w.activeSceneName()) + "):");
  for (auto& l : lines) c.print("  " + l);
}

void dumpLog(CommandContext& c) {
  c.print("log:");
  for (auto& l : c.world().log().lines()) c.print(std::string("  [") + engine::toString(l.level) + "] " + l.text);
}

void dumpFields(CommandContext& c, const ScriptArg& address) {
  engine::Component* comp = c.component(address);
  if (!comp) return;
  c.print(address.text + " on " + FieldAccess::objectPath(comp->gameObject()) + ":");
  for (auto& l : FieldAccess::dump(*comp)) c.print("  " + l);
}

std::string checkDump(Args a) {
  if (auto e = D::oneOf(a[0], {"prefs", "tree", "log", "fields"}); !e.empty()) return e;
  // The table allows one or two words for all dumps, so the exact count is settled here: `dump
  // tree x` and a bare `dump fields` are both refused.
  if (a[0].text != "fields") return D::arity(a, 1, 1, "dump " + a[0].text);
  if (auto e = D::arity(a, 2, 2, "dump fields @Class"); !e.empty()) return e;
  std::string err;
  auto addr = Address::parse(a[1].text, err);
  // An address that parses but names a path or a field is refused too, as the dump needs a whole
  // component.
  if (!addr || addr->kind != Address::Kind::Instance) return "expected @Class, got " + ScriptParser::quote(a[1].text);
  return {};
}

void runDump(CommandContext& c, Args a) {
  const std::string& what = a[0].text;
  if (what == "prefs") dumpPrefs(c);
  else if (what == "tree") dumpTree(c);
  else if (what == "log") dumpLog(c);
  else dumpFields(c, a[1]);
}

constexpr ScenarioDriver::VerbEntry kVerbs[] = {
    {"dump", 1, 2, "dump prefs | tree | log | fields @Class", checkDump, runDump},
};

}  // namespace

void registerDumpCommands(ScenarioDriver& driver) { driver.addCommands(kVerbs); }

}  // namespace driver
