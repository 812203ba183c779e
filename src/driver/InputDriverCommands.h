#pragma once
// The driver's input verbs: the player's hands, each through the path a player's input takes and
// followed by a frame (a tap by two: press, release).
//   click ADDR                    a Button through the UI's click path
//   slider ADDR VALUE             type ADDR "text"
//   key down|up|tap NAME          touch down|up|tap NAME      pointer tap
//   finger down|move|up ID X Y    finger down|move|up ID ADDR [DX DY]
//                                 one finger on the screen (canvas units, or a widget's centre);
//                                 queued only, so fingers given together move in the same frame
//   call @Class.Operation [int|float|text ARG]
//                                 an operation a scene event or button would call (no frame)
// An input a player could not give (inactive, not interactable, no widget) is a failed expectation.
namespace driver {

class ScenarioDriver;

void registerInputCommands(ScenarioDriver& driver);

}  // namespace driver
