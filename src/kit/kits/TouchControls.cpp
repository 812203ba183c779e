/*
 * Keeps a list of named buttons and, on each Update, works out which are held, went down or went
 * up from the engine input. Queries search the list by name and answer false for an unknown one,
 * while SetLocked adds the name if it is missing.
 */
#include "kit/kits/TouchControls.h"

#include "platform/engine/World.h"

namespace kits {

TouchControls* TouchControls::find(engine::World& w) { return w.FindObjectOfType<TouchControls>(true); }

TouchControls::Button& TouchControls::add(std::string_view name) {
  if (Button* b = button(name)) return *b;
  // Growing the vector can move its elements, so a reference or pointer from an earlier add or
  // button call must not be kept across the adding of a new name.
  buttons.push_back(Button{std::string(name), false, {}});
  return buttons.back();
}

const TouchControls::Button* TouchControls::find(std::string_view name) const {
  for (auto& b : buttons)
    if (b.name == name) return &b;
  return nullptr;
}

TouchControls::Button* TouchControls::button(std::string_view name) { return const_cast<Button*>(find(name)); }

bool TouchControls::GetButton(std::string_view name) const { auto* b = find(name); return b && b->state.held; }
bool TouchControls::GetButtonDown(std::string_view name) const { auto* b = find(name); return b && b->state.down; }
bool TouchControls::GetButtonUp(std::string_view name) const { auto* b = find(name); return b && b->state.up; }

void TouchControls::SetLocked(std::string_view name, bool locked) {
  Button& b = add(name);
  b.locked = locked;
  // Held is cleared here, so the next Update sees no change and drops the up flag again.
  if (locked && b.state.held) b.state = {false, false, true};
}

void TouchControls::Update() {
  auto& in = world().input();
  for (auto& b : buttons) {
    bool held = !b.locked && in.GetButton(b.name);
    // A press that started while locked does not count once unlocked: it needs a new touch.
    if (!b.locked && held && !b.state.held && !in.GetButtonDown(b.name)) held = false;
    // Both edges compare with the previous frame's held, so held has to be stored last.
    b.state.down = held && !b.state.held;
    b.state.up = !held && b.state.held;
    b.state.held = held;
  }
}

}  // namespace kits
