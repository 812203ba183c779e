/*
 * Builds two small scenes in code: one with a widget for each kind of input the probe handles, and
 * the plain scene its Next button leads to. The helpers create a child object, add its component
 * and, for buttons, bind a call to the probe. The probe is made first because the listeners
 * capture a reference to it, and its own references are filled in as the widgets appear.
 */
#include "driver/SmokeScene.h"

#include "driver/SmokeProbe.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"

namespace driver {

namespace {

using engine::GameObject;
using engine::Ref;
using engine::World;
namespace ui = engine::ui;

GameObject& widget(World& w, const char* name, GameObject& parent) {
  GameObject& g = w.CreateGameObject(name, &parent.transform());
  g.AddComponent<ui::RectTransform>();
  return g;
}

ui::Text& text(World& w, const char* name, GameObject& parent, const char* shown) {
  auto& t = widget(w, name, parent).AddComponent<ui::Text>();
  t.text = shown;
  return t;
}

template <class Fn>
ui::Button& button(World& w, const char* name, GameObject& parent, Ref<SmokeProbe> probe, Fn fn) {
  auto& b = widget(w, name, parent).AddComponent<ui::Button>();
  // The listener holds a Ref and tests it, so a click after the probe is gone does nothing.
  b.onClick.AddListener([probe, fn] { if (probe) fn(*probe); });
  return b;
}

}  // namespace

void SmokeScene::build(World& w, const std::string& nextScene) {
  GameObject& probeObject = w.CreateGameObject("Probe");
  auto& probe = probeObject.AddComponent<SmokeProbe>();
  probe.nextScene = nextScene;
  Ref<SmokeProbe> p(probe);

  GameObject& canvas = w.CreateGameObject("Canvas");
  canvas.AddComponent<ui::Canvas>();
  canvas.AddComponent<ui::RectTransform>();
  text(w, "Title", canvas, "Smoke test");

  auto& play = button(w, "PlayButton", canvas, p, [](SmokeProbe& s) { s.OnPlayClicked(); });
  text(w, "Label", play.gameObject(), "Play");
  probe.counterText = &text(w, "Counter", canvas, "Clicks: 0");
  // Bound to the same handler as PlayButton, so a click that got past the lock would show up in
  // the probe's count.
  button(w, "LockedButton", canvas, p, [](SmokeProbe& s) { s.OnPlayClicked(); }).interactable = false;

  auto& volume = widget(w, "Volume", canvas).AddComponent<ui::Slider>();
  // Set without notifying, to match the probe's own starting volume of 0.5 with no change
  // reported.
  volume.SetValueWithoutNotify(0.5f);
  volume.onValueChanged.AddListener([p](float v) { if (p) p->OnVolumeChanged(v); });

  auto& name = widget(w, "NameField", canvas).AddComponent<ui::InputField>();
  name.characterLimit = 12;
  name.textComponent = &text(w, "Text", name.gameObject(), "");
  name.onEndEdit.AddListener([p](const std::string& s) { if (p) p->OnNameEntered(s); });

  button(w, "NextButton", canvas, p, [](SmokeProbe& s) { s.OnNextClicked(); });

  GameObject& panel = widget(w, "Panel", canvas);
  button(w, "CloseButton", panel, p, [](SmokeProbe& s) { s.TogglePanel(); });
  // Starts inactive to agree with panelShown being false; the first TogglePanel then shows it.
  panel.SetActive(false);
  probe.panel = &panel;

  GameObject& banner = widget(w, "Banner", canvas);
  banner.SetActive(false);
  probe.banner = &banner;

  GameObject& targets = w.CreateGameObject("Targets");
  probe.targets.push_back(&w.CreateGameObject("A", &targets.transform()));
  probe.targets.push_back(&w.CreateGameObject("B", &targets.transform()));

  // Services outlives scene loads, so building this scene again must find the earlier one, even if
  // inactive, or a second copy would pile up.
  if (!w.FindIncludingInactive("Services")) w.DontDestroyOnLoad(w.CreateGameObject("Services"));
}

void SmokeScene::buildNext(World& w) {
  GameObject& root = w.CreateGameObject("NextRoot");
  root.AddComponent<ui::Canvas>();
  text(w, "Title", root, "Next scene");
}

}  // namespace driver
