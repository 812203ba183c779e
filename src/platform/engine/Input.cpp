/*
 * Turns queued key, button, pointer and finger events into one consistent picture of input per
 * frame. Setters compare the new held state with the stored one to derive down and up flags, which
 * last until the next `sample`. `sample` clears those flags, applies what it can of the queue,
 * keeps the rest for the next frame, and lets the registered sources write last. The static
 * `Input` calls read the result from the current world.
 */
#include "platform/engine/Input.h"

#include <algorithm>

#include "platform/engine/World.h"

namespace engine {

const ButtonState& InputState::state(const Named<ButtonState>& m, std::string_view k) {
  // A name never written reads as released, and asking for it adds no entry.
  static const ButtonState none;
  const ButtonState* s = find(m, k);
  return s ? *s : none;
}

void InputState::set(Named<ButtonState>& m, std::string_view k, bool held) {
  auto* found = const_cast<ButtonState*>(find(m, k));
  if (!found) found = &m.emplace_back(std::string(k), ButtonState{}).second;
  ButtonState& s = *found;
  // Flags are only raised here, so a press and a release written in the same frame leave both set;
  // repeating the same held value raises neither.
  if (held && !s.held) s.down = true;
  if (!held && s.held) s.up = true;
  s.held = held;
}

float InputState::GetAxis(std::string_view axis) const {
  const float* v = find(axes_, axis);
  return v ? *v : 0.0f;
}

void InputState::setButton(std::string_view b, bool held) { set(buttons_, b, held); }
void InputState::setKey(std::string_view k, bool held) { set(keys_, k, held); }
void InputState::setAxis(std::string_view axis, float v) {
  if (auto* a = const_cast<float*>(find(axes_, axis))) *a = v;
  else axes_.emplace_back(std::string(axis), v);
}

void InputState::setPointer(Vector2 pos, bool held) {
  pointer_ = pos;
  if (held && !pointerState_.held) pointerState_.down = true;
  if (!held && pointerState_.held) pointerState_.up = true;
  pointerState_.held = held;
}

void InputState::snapshot(Sampled& out) const {
  out.keys = keys_;
  out.buttons = buttons_;
  out.axes = axes_;
  out.pointerState = pointerState_;
  out.pointer = pointer_;
  out.touches = touches_;
}

// The queue and the source list are left alone, so events still waiting are applied by the next
// `sample`.
void InputState::restore(const Sampled& s) {
  keys_ = s.keys;
  buttons_ = s.buttons;
  axes_ = s.axes;
  pointerState_ = s.pointerState;
  pointer_ = s.pointer;
  touches_ = s.touches;
}

// The pointer aims into `touches_`; don't keep it past the next `sample` or `restore`.
const Touch* InputState::touch(int fingerId) const {
  for (const Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

bool InputState::applyTouch(const Queued& q) {
  auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == q.fingerId; });
  if (q.down) {
    if (it != touches_.end() && it->ended()) return false;  // seen lifted for one frame first
    if (it == touches_.end()) {
      Touch t;
      t.fingerId = q.fingerId;
      t.position = t.startPosition = q.pos;
      t.phase = TouchPhase::Began;
      touches_.push_back(t);
      return true;
    }
    // Several moves in one frame add up: from x 10 to 13 to 15 gives a delta of 5.
    it->deltaPosition = it->deltaPosition + (q.pos - it->position);
    it->position = q.pos;
    if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
    return true;
  }
  // Returning true consumes the event; false would requeue it every frame.
  if (it == touches_.end() || it->ended()) return true;  // a lift of a finger not down
  if (it->phase == TouchPhase::Began) return false;     // seen down for one frame first
  it->deltaPosition = it->deltaPosition + (q.pos - it->position);
  it->position = q.pos;
  it->phase = TouchPhase::Ended;
  return true;
}

void InputState::addSource(InputSource* s) {
  if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}
void InputState::removeSource(InputSource* s) { std::erase(sources_, s); }

void InputState::sample(float dt) {
  for (auto* m : {&keys_, &buttons_})
    for (auto& [k, s] : *m) s.down = s.up = false;
  pointerState_.down = pointerState_.up = false;
  // Must come before the queue is applied: a finger id can begin again only once its ended touch
  // is gone.
  std::erase_if(touches_, [](const Touch& t) { return t.ended(); });
  for (Touch& t : touches_) {
    // After this, Began in `applyTouch` can only mean that the finger went down in this frame.
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  // A down and an up queued for the same name in one frame (a tap) are split over two frames,
  // so the game sees the press in one frame and the release in the next.
  std::vector<Queued> later;
  std::vector<std::string> touched;
  for (auto& q : queue_) {
    if (q.kind == Kind::Touch) {
      // A finger's events keep their order: once one waits, the later ones wait too.
      std::string id = "\x02" + q.name;
      bool waiting = std::find(touched.begin(), touched.end(), id) != touched.end();
      if (waiting || !applyTouch(q)) {
        later.push_back(q);
        if (!waiting) touched.push_back(id);
      }
      continue;
    }
    // The prefix keeps kinds apart: key "Fire" becomes "0Fire" and button "Fire" becomes "1Fire",
    // so both can apply in one frame. Pointer events share one id, so one is applied per frame.
    std::string id = (q.kind == Kind::Pointer ? std::string("\x01pointer") : std::string(1, char('0' + int(q.kind))) + q.name);
    if (std::find(touched.begin(), touched.end(), id) != touched.end()) { later.push_back(q); continue; }
    touched.push_back(id);
    switch (q.kind) {
      case Kind::Key: set(keys_, q.name, q.down); break;
      case Kind::Button: set(buttons_, q.name, q.down); break;
      case Kind::Pointer:
        pointer_ = q.pos;
        if (q.down && !pointerState_.held) pointerState_.down = true;
        if (!q.down && pointerState_.held) pointerState_.up = true;
        pointerState_.held = q.down;
        break;
      case Kind::Touch: break;  // applied above
    }
  }
  queue_ = std::move(later);
  // Sources are not owned and must stay alive until removed. They must not add or remove sources
  // from inside `sample`, as that would invalidate this loop.
  for (auto* s : sources_) s->sample(*this, dt);
}

bool Input::GetKey(std::string_view k) { return World::current().input().GetKey(k); }
bool Input::GetKeyDown(std::string_view k) { return World::current().input().GetKeyDown(k); }
bool Input::GetKeyUp(std::string_view k) { return World::current().input().GetKeyUp(k); }
bool Input::GetButton(std::string_view b) { return World::current().input().GetButton(b); }
bool Input::GetButtonDown(std::string_view b) { return World::current().input().GetButtonDown(b); }
bool Input::GetButtonUp(std::string_view b) { return World::current().input().GetButtonUp(b); }
float Input::GetAxis(std::string_view a) { return World::current().input().GetAxis(a); }

}  // namespace engine
