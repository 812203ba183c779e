/*
 * Turns input verbs into calls on the engine's UI and input queue, and scripted calls into
 * component operations. The table at the end ties each verb to its argument limits, usage text,
 * check and run function. The checks index their arguments directly and the run functions
 * dereference parsed numbers untested, so the limits must be enforced first, then the check, then
 * the run. Click, slider and type step one frame even when the input was refused; key, touch and
 * pointer step one per change; finger and call step none.
 */
#include "driver/InputDriverCommands.h"

#include <string>

#include "driver/Address.h"
#include "driver/ScenarioDriver.h"
#include "platform/engine/Component.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/CanvasSpace.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UiClick.h"

namespace driver {
namespace {

using Args = const ScriptArgs&;
using D = ScenarioDriver;
using engine::GameObject;
using engine::World;

// Used for both click and type; the text argument of type needs no check, since any text is
// accepted.
std::string checkAddress(Args a) { return D::address(a[0]); }

void runClick(CommandContext& c, Args a) {
  if (GameObject* g = c.object(a[0])) {
    auto r = engine::ui::Click(*g);
    if (r == engine::ui::ClickResult::NotActive) c.fail("not clickable: " + a[0].text + " is inactive");
    else if (r == engine::ui::ClickResult::NotInteractable) c.fail("not clickable: " + a[0].text + " is not interactable");
    else if (r == engine::ui::ClickResult::NoButton) c.fail("not clickable: no Button on " + a[0].text);
  }
  // Stepped on each path, also after a failure or when no object was found, so a click takes one
  // frame whatever its outcome.
  c.world().Step();
}

// Maps the refusals shared by the slider and text field to failed expectations. Any other result
// adds nothing, so a successful input passes silently.
void inputFailure(CommandContext& c, engine::ui::InputResult r, const std::string& addr, const char* widget) {
  using engine::ui::InputResult;
  if (r == InputResult::NotActive) c.fail("not usable: " + addr + " is inactive");
  else if (r == InputResult::NotInteractable) c.fail("not usable: " + addr + " is not interactable");
  else if (r == InputResult::NoWidget) c.fail(std::string("no ") + widget + " on " + addr);
}

std::string checkSlider(Args a) { return D::firstProblem({D::address(a[0]), D::number(a[1], "slider value")}); }

void runSlider(CommandContext& c, Args a) {
  if (GameObject* g = c.object(a[0]))
    inputFailure(c, engine::ui::SetSlider(*g, float(*ScriptParser::toNumber(a[1].text))), a[0].text, "Slider");
  c.world().Step();
}

void runType(CommandContext& c, Args a) {
  if (GameObject* g = c.object(a[0])) inputFailure(c, engine::ui::Type(*g, a[1].text), a[0].text, "InputField");
  c.world().Step();
}

// key|touch down|up|tap NAME: queued for the next sampling, one frame per change; a tap releases
// in the frame after the press.
std::string checkPress(Args a) { return D::oneOf(a[0], {"down", "up", "tap"}); }

// Shared by keys and touch buttons; `key` picks the queue. "down" pushes only the press, "up" only
// the release, and "tap" passes both conditions, giving press, frame, release, frame.
void press(CommandContext& c, Args a, bool key) {
  World& w = c.world();
  auto push = [&](bool down) {
    if (key) w.input().queueKey(a[1].text, down);
    else w.input().queueButton(a[1].text, down);
    w.Step();
  };
  if (a[0].text != "up") push(true);
  if (a[0].text != "down") push(false);
}

void runKey(CommandContext& c, Args a) { press(c, a, true); }
void runTouch(CommandContext& c, Args a) { press(c, a, false); }

std::string checkPointer(Args a) { return D::oneOf(a[0], {"tap"}); }

void runPointer(CommandContext& c, Args) {
  World& w = c.world();
  // The position is read once before the press, so the release lands on the same point even if
  // something moves the pointer during the frame between.
  engine::Vector2 at = w.input().pointerPosition();
  w.input().queuePointer(at, true);
  w.Step();
  w.input().queuePointer(at, false);
  w.Step();
}

// finger down|move|up ID X Y | finger down|move|up ID ADDR [DX DY]: one finger of the screen at a
// canvas point (units, y up from the bottom-left), or at a widget's centre moved by DX, DY. Only
// queued: every finger given before the next frame moves in that same frame (two thumbs at once).
std::string checkFinger(Args a) {
  if (auto e = D::firstProblem({D::oneOf(a[0], {"down", "move", "up"}), D::integer(a[1], "finger id", 0, 9)}); !e.empty()) return e;
  // Four arguments with a number in third place are the X Y form, as in "finger down 0 100 200".
  // The number test matters: four arguments with an address in third place fall through to the
  // usage error, because DX and DY must come together.
  if (a.size() == 4 && ScriptParser::toNumber(a[2].text)) return D::number(a[3], "y");
  if (a.size() != 3 && a.size() != 5) return "expected finger down|move|up ID X Y or finger down|move|up ID ADDR [DX DY]";
  if (auto e = D::address(a[2]); !e.empty()) return e;
  return a.size() == 5 ? D::firstProblem({D::number(a[3], "dx"), D::number(a[4], "dy")}) : "";
}

void runFinger(CommandContext& c, Args a) {
  World& w = c.world();
  engine::Vector2 at;
  // Must be the same test as in checkFinger, or a point that was checked as numbers would be
  // looked up as an address.
  if (a.size() == 4 && ScriptParser::toNumber(a[2].text)) {
    at = {float(*ScriptParser::toNumber(a[2].text)), float(*ScriptParser::toNumber(a[3].text))};
  } else {
    GameObject* g = c.object(a[2]);
    if (!g) return;
    auto* rt = g->GetComponent<engine::ui::RectTransform>();
    if (!rt) {
      c.fail("no RectTransform on " + a[2].text);
      return;
    }
    // The centre is taken when the verb runs, so a widget that moves later does not drag the
    // finger with it. With a centre of (200, 100), the offsets 10 and -5 give (190 + 20, 95), that
    // is (210, 95).
    at = rt->canvasRect().center();
    if (a.size() == 5) at = at + engine::Vector2{float(*ScriptParser::toNumber(a[3].text)), float(*ScriptParser::toNumber(a[4].text))};
  }
  // Canvas units become pixels here, as the touch queue takes pixels. Both "down" and "move" queue
  // the finger as held; only "up" releases it.
  w.input().queueTouch(int(*ScriptParser::toInt(a[1].text)), engine::ui::CanvasSpace::of(w.app()).toPixels(at), a[0].text != "up");
}

constexpr std::string_view kCallUsage = "call @Class.Operation [int|float|text ARG]";

std::string checkCall(Args a) {
  // Two arguments lie inside the table's limits of 1 to 3, so this case is refused here: asking
  // for exactly one makes arity return the usage text.
  if (a.size() == 2) return D::arity(a, 1, 1, kCallUsage);  // an argument type without its value
  std::string err;
  auto addr = Address::parse(a[0].text, err);
  // An operation is a single name on a component, so a field holding "." or "[" is refused, though
  // such paths are valid for reading fields.
  if (!addr || addr->kind != Address::Kind::Field || addr->field.find_first_of(".[") != std::string::npos)
    return "expected @Class.Operation, got " + ScriptParser::quote(a[0].text);
  if (a.size() == 1) return {};
  if (auto e = D::oneOf(a[1], {"int", "float", "text"}); !e.empty()) return e;
  if (a[1].text == "int") return D::integer(a[2], "int argument");
  if (a[1].text == "float") return D::number(a[2], "float argument");
  return {};
}

void runCall(CommandContext& c, Args a) {
  std::string err;
  Address addr = *Address::parse(a[0].text, err);
  engine::Component* comp = c.component(a[0]);
  if (!comp) return;
  // The component fills this list afresh for each call. `fn` points into it, so the list has to
  // outlive the call at the end of the function.
  engine::OperationList ops;
  comp->operations(ops);
  const auto* fn = ops.find(addr.field);
  if (!fn) {
    std::string names;
    for (auto& o : ops.all()) names += (names.empty() ? "" : ", ") + o.first;
    c.fail(addr.className + " has no operation " + addr.field + " (it has: " + (names.empty() ? "none" : names) + ")");
    return;
  }
  // Keeps its default value when the script gives no argument. Otherwise the type word chooses
  // what is stored: int, float, or the text itself.
  engine::OperationArg arg;
  if (a.size() == 3) {
    if (a[1].text == "int") arg = int(*ScriptParser::toInt(a[2].text));
    else if (a[1].text == "float") arg = float(*ScriptParser::toNumber(a[2].text));
    else arg = a[2].text;
  }
  (*fn)(arg);
}

constexpr ScenarioDriver::VerbEntry kVerbs[] = {
    {"click", 1, 1, "click ADDR", checkAddress, runClick},
    {"slider", 2, 2, "slider ADDR VALUE", checkSlider, runSlider},
    {"type", 2, 2, "type ADDR \"text\"", checkAddress, runType},
    {"key", 2, 2, "key down|up|tap NAME", checkPress, runKey},
    {"touch", 2, 2, "touch down|up|tap NAME", checkPress, runTouch},
    {"pointer", 1, 1, "pointer tap", checkPointer, runPointer},
    {"finger", 3, 5, "finger down|move|up ID X Y | finger down|move|up ID ADDR [DX DY]", checkFinger, runFinger},
    {"call", 1, 3, kCallUsage, checkCall, runCall},
};

}  // namespace

// Hands over the whole table; a new verb needs only a row there with its check and run function.
void registerInputCommands(ScenarioDriver& driver) { driver.addCommands(kVerbs); }

}  // namespace driver
