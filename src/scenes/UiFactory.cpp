/*
 * Creates canvases and widgets in code and turns boxes measured in reference units into anchors.
 * Panels, texts, images and buttons share rectObject(), which creates the child, asks designSize()
 * for the parent's size and lets anchor() set the rectangle. That size is worked out from the
 * parent's own anchors, so a parent must be laid out before children are added to it.
 */
#include "scenes/UiFactory.h"

#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"

namespace scenes {
namespace {

engine::GameObject& rectObject(engine::World& w, engine::GameObject& parent, const std::string& name,
                               UiFactory::Box box) {
  engine::GameObject& go = w.CreateGameObject(name, &parent.transform());
  auto& rt = go.AddComponent<engine::ui::RectTransform>();
  UiFactory::anchor(rt, UiFactory::designSize(parent), box);
  return go;
}

}  // namespace

engine::Vector2 UiFactory::designSize(const engine::GameObject& object) {
  const engine::Vector2 reference{engine::ui::Canvas::kReferenceWidth, engine::ui::Canvas::kReferenceHeight};
  auto* rt = object.GetComponent<engine::ui::RectTransform>();
  engine::Transform* parent = object.transform().parent();
  // The recursion ends at a canvas, a root or an object without a RectTransform; each counts as
  // the full reference size.
  if (!rt || object.GetComponent<engine::ui::Canvas>() || !parent) return reference;
  engine::Vector2 p = designSize(parent->gameObject());
  // Reverses anchor(): a panel with anchors 0 to 1 and sizeDelta -80 in a 1280 canvas is -80 + 1 *
  // 1280 = 1200 wide.
  return {rt->sizeDelta.x + (rt->anchorMax.x - rt->anchorMin.x) * p.x, rt->sizeDelta.y + (rt->anchorMax.y - rt->anchorMin.y) * p.y};
}

void UiFactory::anchor(engine::ui::RectTransform& rt, engine::Vector2 parentSize, Box box) {
  // Per axis: a box of (nearly) the parent's whole extent stretches with it; any other box keeps
  // its size and its distance from the parent's edge or centre nearest to it (by thirds).
  auto axis = [](float centre, float size, float parent, float& aMin, float& aMax, float& pos, float& delta) {
    if (parent > 0 && size >= parent * kStretchShare) {
      aMin = 0;
      aMax = 1;
      pos = centre - parent / 2;
      delta = size - parent;
      return;
    }
    // In a parent 1200 wide, a centre at 200 anchors to 0 with pos 200, one at 680 to the middle
    // with pos 80, and one at 1180 to the far edge with pos -20. A parent without extent uses 0
    // and avoids the division.
    float f = parent > 0 ? centre / parent : 0;
    float a = f < 1.0f / 3 ? 0.0f : f > 2.0f / 3 ? 1.0f : 0.5f;
    aMin = aMax = a;
    pos = centre - a * parent;
    delta = size;
  };
  // The box gives a centre, so the pivot must be the middle for the anchored position to mean the
  // same point.
  rt.pivot = {0.5f, 0.5f};
  axis(box.x, box.w, parentSize.x, rt.anchorMin.x, rt.anchorMax.x, rt.anchoredPosition.x, rt.sizeDelta.x);
  axis(box.y, box.h, parentSize.y, rt.anchorMin.y, rt.anchorMax.y, rt.anchoredPosition.y, rt.sizeDelta.y);
}

engine::GameObject& UiFactory::canvas(engine::World& w, const std::string& name, int sortingOrder) {
  engine::GameObject& go = w.CreateGameObject(name);
  auto& rt = go.AddComponent<engine::ui::RectTransform>();
  rt.sizeDelta = {engine::ui::Canvas::kReferenceWidth, engine::ui::Canvas::kReferenceHeight};
  go.AddComponent<engine::ui::Canvas>().sortingOrder = sortingOrder;
  return go;
}

engine::GameObject& UiFactory::panel(engine::World& w, engine::GameObject& parent, const std::string& name, Box box,
                                     bool background, bool active) {
  engine::GameObject& go = rectObject(w, parent, name, box);
  if (background) go.AddComponent<engine::ui::Image>().color = {0, 0, 0, 0.6f};
  go.SetActive(active);
  return go;
}

engine::ui::Text& UiFactory::text(engine::World& w, engine::GameObject& parent, const std::string& name, Box box,
                                  const std::string& initial, int fontSize) {
  engine::GameObject& go = rectObject(w, parent, name, box);
  auto& t = go.AddComponent<engine::ui::Text>();
  t.text = initial;
  t.fontSize = fontSize;
  t.color = engine::Color::white();
  // Text takes no pointer hits, so a label does not block taps on the button beneath it.
  t.raycastTarget = false;
  return t;
}

engine::ui::Image& UiFactory::image(engine::World& w, engine::GameObject& parent, const std::string& name, Box box,
                                    const std::string& sprite, bool active) {
  engine::GameObject& go = rectObject(w, parent, name, box);
  auto& img = go.AddComponent<engine::ui::Image>();
  img.sprite.name = sprite;
  img.raycastTarget = false;
  go.SetActive(active);
  return img;
}

engine::ui::Button& UiFactory::button(engine::World& w, engine::GameObject& parent, const std::string& name, Box box,
                                      const std::string& label, std::function<void()> onClick) {
  engine::GameObject& go = rectObject(w, parent, name, box);
  auto& img = go.AddComponent<engine::ui::Image>();
  img.color = {0.16f, 0.36f, 0.6f, 0.92f};  // the house button colour; the button's tints multiply it
  auto& b = go.AddComponent<engine::ui::Button>();
  b.targetGraphic = &img;
  // The label covers the whole button, so it stretches on both axes and follows a later resize.
  // UiLayout finds it by the name "Label".
  text(w, go, "Label", {box.w / 2, box.h / 2, box.w, box.h}, label, 22).alignment = engine::ui::TextAnchor::MiddleCenter;
  // Calling an empty std::function throws, so none is added as a listener.
  if (onClick) b.onClick.AddListener(std::move(onClick));
  return b;
}

}  // namespace scenes
