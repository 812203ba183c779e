#pragma once
// Small helpers the scene builders use to lay out UI objects: every widget gets a RectTransform
// placed in the 1280x720 reference canvas (x, y of its centre from its parent's bottom-left
// corner, w, h, as the parent is at the reference size). The box is anchored so that it follows
// its parent on any screen: a box spanning (nearly) the parent's width or height stretches with
// it, any other keeps its size and its distance from the parent's nearest edge or centre (by
// thirds of the parent). The designer data of data/ui/ places widgets on top of this (UiLayout).
#include <functional>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace scenes {

class UiFactory {
 public:
  struct Box {
    float x = 640, y = 360, w = 100, h = 100;
  };

  // A box of at least this share of its parent's extent stretches with the parent on that axis.
  static constexpr float kStretchShare = 0.9f;

  // The size `object` has when its canvas is at the reference size.
  static engine::Vector2 designSize(const engine::GameObject& object);
  // Anchors `rt` for `box` (reference units in a parent of `parentSize`), as described above.
  static void anchor(engine::ui::RectTransform& rt, engine::Vector2 parentSize, Box box);

  // A root object with a Canvas (and its RectTransform stretched over the screen).
  static engine::GameObject& canvas(engine::World& w, const std::string& name, int sortingOrder = 0);
  // An empty rectangle (a panel or a group), optionally with a background image.
  static engine::GameObject& panel(engine::World& w, engine::GameObject& parent, const std::string& name, Box box,
                                   bool background = true, bool active = true);
  static engine::ui::Text& text(engine::World& w, engine::GameObject& parent, const std::string& name, Box box,
                                const std::string& initial = "", int fontSize = 24);
  static engine::ui::Image& image(engine::World& w, engine::GameObject& parent, const std::string& name, Box box,
                                  const std::string& sprite = "", bool active = true);
  // A button with a child "Label" text; `onClick` (may be empty) is added to its click event.
  static engine::ui::Button& button(engine::World& w, engine::GameObject& parent, const std::string& name, Box box,
                                    const std::string& label, std::function<void()> onClick = {});
  // Binds `fn` on the component behind `ref` at click time; a destroyed component is skipped.
  template <class T>
  static std::function<void()> call(T* target, void (T::*fn)()) {
    engine::Ref<T> ref(target);
    return [ref, fn] {
      if (T* t = ref.get()) (t->*fn)();
    };
  }
  template <class T, class A>
  static std::function<void()> call(T* target, void (T::*fn)(A), std::decay_t<A> arg) {
    engine::Ref<T> ref(target);
    return [ref, fn, arg] {
      if (T* t = ref.get()) (t->*fn)(arg);
    };
  }
};

}  // namespace scenes
