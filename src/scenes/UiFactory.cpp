/*
 * Creates UI objects in code so that scene builders need only a parent, a name and a box. Child
 * widgets start in rectObject, which fixes one coordinate convention, and then add their own
 * graphic. Returned references point at objects owned by the world, and callers go on to wire them
 * to components.
 */
#include "scenes/UiFactory.h"

#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"

namespace scenes {
namespace {

// The shared first step of panels, texts, images and buttons: a child object with its rectangle
// set.
engine::GameObject& rectObject(engine::World& w, engine::GameObject& parent, const std::string& name,
                               UiFactory::Box box) {
  engine::GameObject& go = w.CreateGameObject(name, &parent.transform());
  auto& rt = go.AddComponent<engine::ui::RectTransform>();
  // Anchored at the parent's bottom-left corner, so box.x / box.y are canvas units from there.
  rt.anchorMin = {0, 0};
  // Both anchors sit on the same point, so sizeDelta is the full size and does not stretch with
  // the parent. A box of {640, 360, 1280, 720} therefore covers the whole reference canvas.
  rt.anchorMax = {0, 0};
  rt.anchoredPosition = {box.x, box.y};
  rt.sizeDelta = {box.w, box.h};
  return go;
}

}  // namespace

engine::GameObject& UiFactory::canvas(engine::World& w, const std::string& name, int sortingOrder) {
  engine::GameObject& go = w.CreateGameObject(name);
  auto& rt = go.AddComponent<engine::ui::RectTransform>();
  // A canvas is a root without a parent, so it takes the reference size directly instead of a box.
  rt.sizeDelta = {engine::ui::Canvas::kReferenceWidth, engine::ui::Canvas::kReferenceHeight};
  go.AddComponent<engine::ui::Canvas>().sortingOrder = sortingOrder;
  return go;
}

engine::GameObject& UiFactory::panel(engine::World& w, engine::GameObject& parent, const std::string& name, Box box,
                                     bool background, bool active) {
  engine::GameObject& go = rectObject(w, parent, name, box);
  // Black at 60% opacity, which dims what lies behind. Without a background the panel has no
  // graphic and only groups its children.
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
  // Text takes no pointer hits; otherwise a label would catch the taps meant for the button
  // beneath it.
  t.raycastTarget = false;
  return t;
}

engine::ui::Image& UiFactory::image(engine::World& w, engine::GameObject& parent, const std::string& name, Box box,
                                    const std::string& sprite, bool active) {
  engine::GameObject& go = rectObject(w, parent, name, box);
  auto& img = go.AddComponent<engine::ui::Image>();
  img.sprite.name = sprite;
  // Pictures made here are decoration, so they let taps through to what is behind them; the
  // button's own image below keeps the default.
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
  // The label's box is measured from the button's own corner, not the canvas. For a 220x60 button
  // the centre is (110, 30), and the text area is as large as the button.
  text(w, go, "Label", {box.w / 2, box.h / 2, box.w, box.h}, label, 22).alignment = engine::ui::TextAnchor::MiddleCenter;
  // An empty function is not added, because calling an empty std::function throws. Such a button
  // can get its listener later, as the store's product buttons do.
  if (onClick) b.onClick.AddListener(std::move(onClick));
  return b;
}

}  // namespace scenes
