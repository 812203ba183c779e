#pragma once
// The driver's expectations, each counted as passed or failed:
//   expect pref int|float|text KEY == VALUE | expect pref absent KEY
//   expect text ADDR ==|contains "text"
//   expect active ADDR true|false             expect interactable ADDR true|false
//   expect field @Class.field OP VALUE        OP one of == != < <= > >=
//   expect gone ADDR                          no object at the path, no such instance, or a
//                                             reference field whose target was destroyed
//   expect scene NAME                         expect timescale VALUE
//   expect log contains|lacks "text"
//   wait active ADDR true|false SECONDS       wait scene NAME SECONDS
// A wait checks now, then frame by frame until it holds or SECONDS of real time passed.
#include <string>

#include "driver/FieldAccess.h"
#include "driver/ScenarioDriver.h"

namespace driver {

void registerExpectCommands(ScenarioDriver& driver);

// One expectation on a value read from the game (a field, a reader's result): numbers with any
// of == != < <= > >= (floats with the driver's tolerance), bools and texts with == and !=,
// references against an object path or null. `label` names the value in failures.
void expectValue(CommandContext& c, const std::string& label, const FieldValue& v, const std::string& op,
                 const ScriptArg& want);

}  // namespace driver
