/*
 * Adds the script verb "expect call", which reads a value from GameConfiguration and compares it
 * with the one in the script. checkCall and runCall both look the name up in kReaders, so a new
 * int or text reader needs only a row there. The value is wrapped as a FieldValue and handed to
 * expectValue for the comparison.
 */
#include "driver/CatalogueDriverCommands.h"

#include <string>
#include <string_view>

#include "driver/ExpectDriverCommands.h"
#include "driver/FieldAccess.h"
#include "driver/ScenarioDriver.h"
#include "progress/GameConfiguration.h"

namespace driver {
namespace {

using Args = const ScriptArgs&;
using D = ScenarioDriver;
using game::GameConfiguration;

FieldValue intValue(int v) {
  FieldValue f;
  f.kind = FieldValue::Kind::Int;
  f.i = v;
  return f;
}

FieldValue textValue(std::string v) {
  FieldValue f;
  f.kind = FieldValue::Kind::Text;
  f.text = std::move(v);
  return f;
}

struct Reader {
  std::string_view name;
  // A plain function pointer: the table's lambdas capture nothing, so the table can be constexpr
  // and a getter runs only when called.
  FieldValue (*read)();
};

constexpr Reader kReaders[] = {
    {"GameConfiguration.GetPlayerName", [] { return textValue(GameConfiguration::GetPlayerName()); }},
    {"GameConfiguration.getTotalCash", [] { return intValue(GameConfiguration::getTotalCash()); }},
    {"GameConfiguration.GetAutoFirePref", [] { return intValue(GameConfiguration::GetAutoFirePref()); }},
    {"GameConfiguration.GetHeadshots", [] { return intValue(GameConfiguration::GetHeadshots()); }},
    {"GameConfiguration.GetKills", [] { return intValue(GameConfiguration::GetKills()); }},
};

const Reader* findReader(const ScriptArg& arg) {
  // A quoted name never matches, even when its text equals a table entry.
  if (arg.quoted) return nullptr;
  for (const Reader& r : kReaders)
    if (r.name == arg.text) return &r;
  return nullptr;
}

std::string checkCall(Args a) {
  if (!findReader(a[0])) {
    std::string known;
    for (const Reader& r : kReaders) known += (known.empty() ? "" : ", ") + std::string(r.name);
    return "no reader " + ScriptParser::quote(a[0].text) + " (known: " + known + ")";
  }
  return D::oneOf(a[1], {"==", "!=", "<", "<=", ">", ">="});
}

void runCall(CommandContext& c, Args a) {
  // The lookup is dereferenced without a null test, so checkCall must have accepted these
  // arguments first.
  expectValue(c, a[0].text, findReader(a[0])->read(), a[1].text, a[2]);
}

constexpr ScenarioDriver::VerbEntry kVerbs[] = {
    {"expect call", 3, 3, "expect call Class.Reader OP VALUE", checkCall, runCall},
};

}  // namespace

void registerCatalogueCommands(ScenarioDriver& driver) { driver.addCommands(kVerbs); }

}  // namespace driver
