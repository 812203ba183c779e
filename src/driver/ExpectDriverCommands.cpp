/*
 * Checks the world against what a script expects and counts the outcome through the context's pass
 * and fail. The check functions look at the words of a line alone, while the run functions read
 * the world and lean on those checks, dereferencing parsed numbers and addresses without testing
 * them again. A failure message tells what was found instead. Field values go on to expectValue,
 * which is open to other callers, and the two waits hand waitUntil a condition and a function that
 * builds the message.
 */
#include "driver/ExpectDriverCommands.h"

#include <optional>
#include <string>

#include "driver/Address.h"
#include "driver/FieldAccess.h"
#include "driver/ScenarioDriver.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"

namespace driver {
namespace {

using Args = const ScriptArgs&;
using D = ScenarioDriver;
using engine::GameObject;
using engine::World;

std::string boolWord(bool b) { return b ? "true" : "false"; }

// Equality is settled first so that the ordering operators agree with it: floats within the
// tolerance are equal, which makes < false and <= true even when found is a hair smaller. An
// unknown operator would be treated as >=, so op must have been checked before.
bool compareNumbers(double found, std::string_view op, double want, bool isFloat) {
  bool eq = isFloat ? D::nearlyEqual(found, want) : found == want;
  if (op == "==") return eq;
  if (op == "!=") return !eq;
  if (op == "<") return found < want && !eq;
  if (op == "<=") return found < want || eq;
  if (op == ">") return found > want && !eq;
  return found > want || eq;  // ">="
}

std::string checkAddress(Args a) { return D::address(a[0]); }

std::string checkAddressAndFlag(Args a) { return D::firstProblem({D::address(a[0]), D::oneOf(a[1], {"true", "false"})}); }

// The table allows one to four words because the two forms differ: `absent` takes two, the typed
// ones four. The count must be settled before a[2] and a[3] are read.
std::string checkPref(Args a) {
  if (auto e = D::oneOf(a[0], {"int", "float", "text", "absent"}); !e.empty()) return e;
  if (a[0].text == "absent") return D::arity(a, 2, 2, "expect pref absent KEY");
  if (auto e = D::arity(a, 4, 4, "expect pref int|float|text KEY == VALUE"); !e.empty()) return e;
  if (auto e = D::oneOf(a[2], {"=="}); !e.empty()) return e;
  if (a[0].text == "int") return D::integer(a[3], "int value");
  if (a[0].text == "float") return D::number(a[3], "float value");
  return {};
}

void runPref(CommandContext& c, Args a) {
  engine::Prefs& p = c.world().prefs();
  const std::string& key = a[1].text;
  // Empty when the key is absent; comparing an empty optional with a type below is false, so a
  // missing key fails the typed forms.
  auto type = p.typeOf(key);
  // Names the stored type as well as the value, since a key of another type fails even when its
  // number is the one expected.
  auto describe = [&]() -> std::string {
    if (!type) return key + " is absent";
    switch (*type) {
      case engine::PrefType::Int: return key + " is int " + std::to_string(p.GetInt(key));
      case engine::PrefType::Float: return key + " is float " + D::formatNumber(p.GetFloat(key));
      case engine::PrefType::Text: return key + " is text " + ScriptParser::quote(p.GetString(key));
    }
    return key;
  };
  bool ok = false;
  if (a[0].text == "absent") ok = !type;
  else if (a[0].text == "int") ok = type == engine::PrefType::Int && p.GetInt(key) == *ScriptParser::toInt(a[3].text);
  else if (a[0].text == "float")
    ok = type == engine::PrefType::Float && D::nearlyEqual(p.GetFloat(key), float(*ScriptParser::toNumber(a[3].text)));
  else ok = type == engine::PrefType::Text && p.GetString(key) == a[3].text;
  if (ok) c.pass();
  else c.fail(describe());
}

std::string checkText(Args a) { return D::firstProblem({D::address(a[0]), D::oneOf(a[1], {"==", "contains"})}); }

void runText(CommandContext& c, Args a) {
  GameObject* g = c.object(a[0]);
  if (!g) return;
  const std::string* shown = nullptr;
  // An object with both components is judged by its Text. The pointer refers to the component's
  // own string, so nothing may change the component before the comparison.
  if (auto* t = g->GetComponent<engine::ui::Text>()) shown = &t->text;
  else if (auto* f = g->GetComponent<engine::ui::InputField>()) shown = &f->text();
  if (!shown) {
    c.fail("no Text on " + a[0].text);
    return;
  }
  // An empty wanted text is found at position 0 of anything, so `contains ""` passes.
  bool ok = a[1].text == "==" ? *shown == a[2].text : shown->find(a[2].text) != std::string::npos;
  if (ok) c.pass();
  else c.fail("found " + ScriptParser::quote(*shown));
}

void runActive(CommandContext& c, Args a) {
  GameObject* g = c.object(a[0]);
  if (!g) return;
  bool want = a[1].text == "true";
  if (g->activeInHierarchy() == want) {
    c.pass();
    return;
  }
  // An object can be switched on itself and still be inactive through a parent; activeInHierarchy
  // alone would not tell which of the two it is.
  std::string why = g->activeInHierarchy() ? "active" : (g->activeSelf() ? "inactive (a parent is inactive)" : "inactive");
  c.fail(a[0].text + " is " + why);
}

void runInteractable(CommandContext& c, Args a) {
  GameObject* g = c.object(a[0]);
  if (!g) return;
  // Three outcomes are needed: empty means that no such control is on the object, which fails
  // under either expectation.
  std::optional<bool> flag;
  if (auto* b = g->GetComponent<engine::ui::Button>()) flag = b->interactable;
  else if (auto* s = g->GetComponent<engine::ui::Slider>()) flag = s->interactable;
  else if (auto* f = g->GetComponent<engine::ui::InputField>()) flag = f->interactable;
  if (!flag) {
    c.fail("no Button, Slider or InputField on " + a[0].text);
    return;
  }
  if (*flag == (a[1].text == "true")) c.pass();
  else c.fail(a[0].text + " interactable is " + boolWord(*flag));
}

// The wanted value is left unchecked here, since the field's type is not known until the field is
// read; expectValue judges it then.
std::string checkField(Args a) {
  std::string err;
  auto addr = Address::parse(a[0].text, err);
  if (!addr) return err;
  if (addr->kind != Address::Kind::Field) return "expected @Class.field, got " + ScriptParser::quote(a[0].text);
  return D::oneOf(a[1], {"==", "!=", "<", "<=", ">", ">="});
}

void runField(CommandContext& c, Args a) {
  std::string err;
  Address addr = *Address::parse(a[0].text, err);
  auto v = addr.readField(c.world(), err);
  if (!v) {
    c.fail(err);
    return;
  }
  expectValue(c, a[0].text, *v, a[1].text, a[2]);
}

// Gone: no object at the path, no such instance (fewer than N, none on that object), or a
// reference field that reads null (its target destroyed). A holder that is missing itself is a
// failure: it cannot say whether the target went.
void runGone(CommandContext& c, Args a) {
  std::string err;
  Address addr = *Address::parse(a[0].text, err);
  const World& w = c.world();
  switch (addr.kind) {
    case Address::Kind::Path:
      // Being switched off is not being gone, so the search covers inactive objects.
      if (GameObject* g = w.FindIncludingInactive(addr.path))
        return c.fail(a[0].text + " is still there" + (g->activeInHierarchy() ? "" : " (inactive)"));
      return c.pass();
    case Address::Kind::Instance:
      if (engine::Component* comp = addr.instance(w, err))
        return c.fail(a[0].text + " is still there, on " + FieldAccess::objectPath(comp->gameObject()));
      return c.pass();
    case Address::Kind::Field: {
      auto v = addr.readField(w, err);
      if (!v) return c.fail(err);
      if (v->kind != FieldValue::Kind::Ref) return c.fail(a[0].text + " is not a reference (" + FieldAccess::format(*v) + ")");
      if (v->target) return c.fail(a[0].text + " still points at " + FieldAccess::targetPath(v->target));
      return c.pass();
    }
  }
}

std::string sceneShown(const World& w) {
  return w.activeSceneName().empty() ? std::string("none") : ScriptParser::quote(w.activeSceneName());
}

void runScene(CommandContext& c, Args a) {
  if (c.world().activeSceneName() == a[0].text) c.pass();
  else c.fail("active scene is " + sceneShown(c.world()));
}

std::string checkTimescale(Args a) { return D::number(a[0], "time scale", 0); }

void runTimescale(CommandContext& c, Args a) {
  float now = c.world().time().timeScale;
  // The wanted number is narrowed to float so that a decimal such as 0.1 is rounded to the same
  // precision as the stored one.
  if (D::nearlyEqual(now, float(*ScriptParser::toNumber(a[0].text)))) c.pass();
  else c.fail("time scale is " + D::formatNumber(now));
}

std::string checkWaitActive(Args a) {
  return D::firstProblem({D::address(a[0]), D::oneOf(a[1], {"true", "false"}), D::number(a[2], "seconds", 0)});
}

void runWaitActive(CommandContext& c, Args a) {
  std::string err;
  Address addr = *Address::parse(a[0].text, err);
  bool want = a[1].text == "true";
  GameObject* g = nullptr;
  // The address is resolved afresh at each check, so an object that appears during the wait is
  // picked up. A missing object satisfies neither true nor false.
  auto holds = [&] {
    err.clear();
    g = addr.resolveObject(c.world(), err);
    return g && g->activeInHierarchy() == want;
  };
  // Reads the g and err left by the latest holds() call: an object in the wrong state is named,
  // otherwise the lookup error is shown.
  auto found = [&] { return g ? a[0].text + " still " + (want ? "inactive" : "active") : err; };
  c.waitUntil(*ScriptParser::toNumber(a[2].text), holds, found);
}

std::string checkWaitScene(Args a) { return D::number(a[1], "seconds", 0); }

void runWaitScene(CommandContext& c, Args a) {
  World& w = c.world();
  c.waitUntil(
      *ScriptParser::toNumber(a[1].text), [&] { return w.activeSceneName() == a[0].text; },
      [&] { return "active scene still " + sceneShown(w); });
}

std::string checkLog(Args a) { return D::oneOf(a[0], {"contains", "lacks"}); }

void runLog(CommandContext& c, Args a) {
  const engine::Log& log = c.world().log();
  bool has = log.contains(a[1].text);
  // True for a match with `contains` and for no match with `lacks`; past this block, no match
  // means `contains` was wanted and a match means `lacks` was.
  if (has == (a[0].text == "contains")) {
    c.pass();
    return;
  }
  if (!has) {
    c.fail("no log line contains " + ScriptParser::quote(a[1].text));
    return;
  }
  for (auto& l : log.lines())
    if (l.text.find(a[1].text) != std::string::npos) {
      c.fail(std::string("logged [") + engine::toString(l.level) + "] " + l.text);
      return;
    }
}

constexpr ScenarioDriver::VerbEntry kVerbs[] = {
    {"expect pref", 1, 4, "expect pref int|float|text KEY == VALUE | expect pref absent KEY", checkPref, runPref},
    {"expect text", 3, 3, "expect text ADDR ==|contains \"text\"", checkText, runText},
    {"expect active", 2, 2, "expect active ADDR true|false", checkAddressAndFlag, runActive},
    {"expect interactable", 2, 2, "expect interactable ADDR true|false", checkAddressAndFlag, runInteractable},
    {"expect field", 3, 3, "expect field @Class.field OP VALUE", checkField, runField},
    {"expect gone", 1, 1, "expect gone ADDR", checkAddress, runGone},
    {"expect scene", 1, 1, "expect scene NAME", nullptr, runScene},
    {"expect timescale", 1, 1, "expect timescale VALUE", checkTimescale, runTimescale},
    {"wait active", 3, 3, "wait active ADDR true|false SECONDS", checkWaitActive, runWaitActive},
    {"wait scene", 2, 2, "wait scene NAME SECONDS", checkWaitScene, runWaitScene},
    {"expect log", 2, 2, "expect log contains|lacks \"text\"", checkLog, runLog},
};

}  // namespace

void registerExpectCommands(ScenarioDriver& driver) { driver.addCommands(kVerbs); }

// Ends in exactly one pass or fail whatever the kind, so a caller must not count the result again.
void expectValue(CommandContext& c, const std::string& label, const FieldValue& v, const std::string& op, const ScriptArg& want) {
  bool equality = op == "==" || op == "!=";
  bool ok = false;
  switch (v.kind) {
    case FieldValue::Kind::Int:
    case FieldValue::Kind::Float: {
      // A quoted number is taken as text: 5 can be compared with a numeric field, "5" fails.
      auto n = want.quoted ? std::nullopt : ScriptParser::toNumber(want.text);
      if (!n) {
        c.fail(label + " is a number (" + FieldAccess::format(v) + "); " + ScriptParser::quote(want.text) + " is not");
        return;
      }
      bool isFloat = v.kind == FieldValue::Kind::Float;
      double found = isFloat ? double(v.f) : double(v.i);
      // A float field is compared with the wanted number rounded to float; an int field is
      // compared exactly and may face a fraction, so 3 < 3.5 holds.
      ok = compareNumbers(found, op, isFloat ? double(float(*n)) : *n, isFloat);
      break;
    }
    case FieldValue::Kind::Bool:
      if (!equality || want.quoted || (want.text != "true" && want.text != "false")) {
        c.fail(label + " is a bool (" + FieldAccess::format(v) + "); compare it with == or != true|false");
        return;
      }
      // The outer comparison flips the result for !=: with v.b true, `!= false` gives false ==
      // false, which passes.
      ok = (v.b == (want.text == "true")) == (op == "==");
      break;
    case FieldValue::Kind::Text:
      if (!equality) {
        c.fail(label + " is a text; compare it with == or !=");
        return;
      }
      ok = (v.text == want.text) == (op == "==");
      break;
    case FieldValue::Kind::Ref:
      if (!equality) {
        c.fail(label + " is a reference; compare it with == or != PATH|null");
        return;
      }
      // References are compared by path text, and a null target reads as "null", so `== null`
      // needs no case of its own.
      ok = (FieldAccess::targetPath(v.target) == want.text) == (op == "==");
      break;
    case FieldValue::Kind::Array:
    case FieldValue::Kind::Record:
      c.fail(label + " is " +
             (v.kind == FieldValue::Kind::Array ? "an array; address an element as field[i]" : "a record; address one of its fields"));
      return;
  }
  if (ok) c.pass();
  else c.fail("found " + FieldAccess::format(v));
}

}  // namespace driver
