#pragma once
// The one path by which anything outside the game presses, slides or types into a widget: the
// scenario driver, the bot and the desktop backend all come through here, so a test cannot
// reach what a player could not. A widget takes input only when its object is active in the
// hierarchy (and not a template), its component is enabled, and it is interactable.
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace engine {
class World;
}

namespace engine::ui {

enum class ClickResult {
  Clicked,          // onClick was invoked
  NotActive,        // object inactive in the hierarchy, or the Button component disabled
  NotInteractable,  // Button.interactable is false
  NoButton,         // the object has no Button
};

enum class InputResult {
  Applied,          // the value or text was set (events fired as for a player)
  NotActive,
  NotInteractable,
  NoWidget,         // no Slider (SetSlider) or InputField (Type) on the object
};

const char* toString(ClickResult r);
const char* toString(InputResult r);

// Presses the Button on `go` (not on its children or parents).
ClickResult Click(GameObject& go);
// Moves the Slider on `go` to `value` (clamped); onValueChanged fires if the value changed.
InputResult SetSlider(GameObject& go, float value);
// Replaces the InputField's text with `text` cut to its limit, as a finished entry:
// onValueChanged (when the text changed), then onEndEdit.
InputResult Type(GameObject& go, std::string_view text);
// Replaces the InputField's text while an entry is being typed: onValueChanged only (a key, a
// character, a backspace); the entry ends with Type.
InputResult Edit(GameObject& go, std::string_view text);

// The object a pointer at `canvasPoint` (canvas space, see RectTransform.h) presses: the topmost
// drawn Image or Text with raycastTarget, or Button, under the point, then the nearest object
// carrying a Button from there up its parents. Canvases are searched from the highest
// sortingOrder down, objects in reverse draw (hierarchy) order. Null when the topmost hit has no
// Button above it, or nothing is hit. The backend passes the result to Click.
GameObject* ButtonAt(World& w, Vector2 canvasPoint);

}  // namespace engine::ui
