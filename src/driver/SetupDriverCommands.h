#pragma once
// The driver's set-up verbs: what a script arranges before (and between) the player's actions.
//   seed N                        seed the world's one random generator
//   store memory | store file PATH
//                                 the progress store the world uses from now on
//   pref set int|float|text KEY VALUE     pref delete KEY
//   load SCENE | load #INDEX      load a scene of the build list and step one frame; a failure
//                                 when it names no scene or loads with required references unset
//   set field @Class.field VALUE  a value field of a live component, as a designer would set it
namespace driver {

class ScenarioDriver;

void registerSetupCommands(ScenarioDriver& driver);

}  // namespace driver
