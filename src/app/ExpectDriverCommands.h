#pragma once
// The driver's expectations, each counted as passed or failed:
//   expect pref int|float|text KEY == VALUE | expect pref absent KEY
//   expect text ADDR ==|contains "text"
//   expect active ADDR true|false             expect interactable ADDR true|false
//   expect field @Class.field OP VALUE        OP one of == != < <= > >=
//   expect scene NAME                         expect timescale VALUE
//   expect log contains|lacks "text"
//   wait active ADDR true|false SECONDS       wait scene NAME SECONDS
// A wait checks now, then frame by frame until it holds or SECONDS of real time passed.
namespace app {

class ScenarioDriver;

void registerExpectCommands(ScenarioDriver& driver);

}  // namespace app
