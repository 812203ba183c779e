/*
 * Carries outside input to widgets and finds which button a pointer is over. Click, SetSlider,
 * Type and Edit share one sequence: find the widget, check that it is live and interactable, ask
 * the session whether outside input may pass, then act. ButtonAt only searches and changes
 * nothing, so its result still has to go through Click.
 */
#include "platform/engine/ui/UiClick.h"

#include <algorithm>

#include "platform/engine/World.h"
#include "platform/engine/ui/Backdrop.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"

namespace engine::ui {

namespace {

bool live(const Component& c) { return c.isActiveAndEnabled() && !c.gameObject().isTemplate(); }

// A recorded session notes what the outside does to a widget; a replayed one lets only its own
// events through.
bool letOutside(GameObject& go, OutsideEvent::Kind kind, std::string_view text = {}, float value = 0) {
  // A false result makes the callers report NotActive and leave the widget untouched.
  World& w = go.world();
  return passOutside(w, w.sessionTap(), w.inFrame(), [&] {
    OutsideEvent e;
    e.kind = kind;
    e.path = OutsideEvent::pathOf(go);
    e.text = std::string(text);
    e.value = value;
    return e;
  });
}

bool hitTarget(const GameObject& g) {
  // An enabled Button is a target by itself, even with no Image or Text that takes raycasts.
  if (auto* b = g.GetComponent<Button>(); b && b->enabled()) return true;
  if (auto* i = g.GetComponent<Image>(); i && i->enabled() && i->raycastTarget) return true;
  if (auto* t = g.GetComponent<Text>(); t && t->enabled() && t->raycastTarget) return true;
  return false;
}

// Topmost hit below `g` (children drawn after their parent, later siblings over earlier ones).
GameObject* topmostHit(GameObject& g, Vector2 p) {
  // An inactive object hides its whole subtree from the pointer.
  if (!g.activeInHierarchy()) return nullptr;
  const auto& kids = g.transform().children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    GameObject& child = (*it)->gameObject();
    if (child.GetComponent<Canvas>()) continue;  // nested canvases are searched on their own
    if (GameObject* h = topmostHit(child, p)) return h;
  }
  // A screen's or a dialog's backdrop stops every pointer that gets this far.
  if (auto* b = g.GetComponent<Backdrop>(); b && b->enabled()) return &g;
  // The object's own rectangle is tested after its children, and it does not limit them: a child
  // reaching outside its parent can still be hit.
  auto* rt = g.GetComponent<RectTransform>();
  return rt && hitTarget(g) && rt->Contains(p) ? &g : nullptr;
}

}  // namespace

const char* toString(ClickResult r) {
  switch (r) {
    case ClickResult::Clicked: return "clicked";
    case ClickResult::NotActive: return "not active";
    case ClickResult::NotInteractable: return "not interactable";
    case ClickResult::NoButton: return "no button";
  }
  // Reached only by a value outside the enumerators.
  return "?";
}

const char* toString(InputResult r) {
  switch (r) {
    case InputResult::Applied: return "applied";
    case InputResult::NotActive: return "not active";
    case InputResult::NotInteractable: return "not interactable";
    case InputResult::NoWidget: return "no widget";
  }
  return "?";
}

ClickResult Click(GameObject& go) {
  auto* b = go.GetComponent<Button>();
  if (!b) return ClickResult::NoButton;
  if (!live(*b)) return ClickResult::NotActive;
  if (!b->interactable) return ClickResult::NotInteractable;
  // Asked last, so a press the widget would refuse anyway is not offered to the session.
  if (!letOutside(go, OutsideEvent::Kind::Click)) return ClickResult::NotActive;
  b->Press();
  return ClickResult::Clicked;
}

InputResult SetSlider(GameObject& go, float value) {
  auto* s = go.GetComponent<Slider>();
  if (!s) return InputResult::NoWidget;
  if (!live(*s)) return InputResult::NotActive;
  if (!s->interactable) return InputResult::NotInteractable;
  if (!letOutside(go, OutsideEvent::Kind::Slider, {}, value)) return InputResult::NotActive;
  s->SetValue(value);
  return InputResult::Applied;
}

InputResult Type(GameObject& go, std::string_view text) {
  auto* f = go.GetComponent<InputField>();
  if (!f) return InputResult::NoWidget;
  if (!live(*f)) return InputResult::NotActive;
  if (!f->interactable) return InputResult::NotInteractable;
  if (!letOutside(go, OutsideEvent::Kind::Type, text)) return InputResult::NotActive;
  // SetText can run listeners that destroy the field, so the raw pointer must not be used again
  // until this reference has been checked.
  Ref<InputField> alive(f);
  f->SetText(text);
  if (!alive) return InputResult::Applied;  // a listener destroyed it
  // Read back from the field because SetText may have shortened the input. The local copy keeps
  // the string valid whatever the onEndEdit listeners do to the field.
  std::string entry = f->text();
  f->onEndEdit.Invoke(entry);
  return InputResult::Applied;
}

InputResult Edit(GameObject& go, std::string_view text) {
  auto* f = go.GetComponent<InputField>();
  if (!f) return InputResult::NoWidget;
  if (!live(*f)) return InputResult::NotActive;
  if (!f->interactable) return InputResult::NotInteractable;
  if (!letOutside(go, OutsideEvent::Kind::Edit, text)) return InputResult::NotActive;
  f->SetText(text);
  return InputResult::Applied;
}

GameObject* ButtonAt(World& w, Vector2 canvasPoint) {
  std::vector<Canvas*> canvases = w.FindObjectsOfType<Canvas>();  // hierarchy order
  // The sort must be stable: ties have to stay in hierarchy order for the backward walk below to
  // meet the topmost canvas first.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder > b->sortingOrder; });
  // Later canvases of equal order are drawn on top, so walk ties back to front.
  for (std::size_t i = 0; i < canvases.size();) {
    std::size_t j = i;
    while (j < canvases.size() && canvases[j]->sortingOrder == canvases[i]->sortingOrder) ++j;
    // With sorting orders 5, 5, 0 the first group is indices 0 and 1, visited as 1 then 0, and
    // index 2 follows as its own group. Comparing before decrementing lets the unsigned index stop
    // correctly at 0.
    for (std::size_t k = j; k-- > i;) {
      if (!canvases[k]->enabled()) continue;
      if (GameObject* hit = topmostHit(canvases[k]->gameObject(), canvasPoint)) {
        // The first hit ends the search, so a plain image in front blocks buttons on canvases
        // behind it. Whether the button accepts a press is left to Click.
        auto* b = hit->GetComponentInParent<Button>();
        return b ? &b->gameObject() : nullptr;
      }
    }
    i = j;
  }
  return nullptr;
}

}  // namespace engine::ui
