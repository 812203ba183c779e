#include "hud/FPSDisplay.h"

#include <cmath>
#include <cstdio>

#include "platform/engine/Application.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Gui.h"
#include "platform/engine/ui/GuiStyle.h"

namespace game {

namespace {
// Fixed-point text with `decimals` places, halves away from zero (the meter's number format).
std::string fixed(double value, int decimals) {
  double scale = std::pow(10.0, decimals);
  double r = std::round(value * scale) / scale;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, r);
  return buf;
}
}  // namespace

void FPSDisplay::Update() {
  deltaTime += (engine::Time::unscaledDeltaTime() - deltaTime) * 0.1f;
}

std::string FPSDisplay::FormatLabel(float smoothedSeconds) {
  double ms = double(smoothedSeconds) * 1000.0;
  // Before the first frame has been measured there is no rate to show.
  double fps = smoothedSeconds > 0 ? 1.0 / double(smoothedSeconds) : 0.0;
  return fixed(ms, 1) + " ms (" + fixed(fps, 0) + " fps)";
}

void FPSDisplay::OnGUI() {
  int w = engine::Screen::width();
  int h = engine::Screen::height();
  engine::ui::GuiStyle style;
  style.alignment = engine::ui::TextAnchor::UpperCenter;
  style.fontSize = h * 4 / 100;
  style.textColor = engine::Color{0.0f, 0.0f, 0.5f, 1.0f};
  engine::ui::Rect rect{0, 0, float(w), float(h * 2 / 100)};
  // The label is formatted again only when the shown value moves (it settles on a steady clock).
  if (deltaTime != labelFor_ || label_.empty()) {
    label_ = FormatLabel(deltaTime);
    labelFor_ = deltaTime;
  }
  engine::ui::Gui::Label(rect, label_, style);
}

void FPSDisplay::reflect(engine::FieldVisitor& v) { v.field("deltaTime", deltaTime); }

}  // namespace game
