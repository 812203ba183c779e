#pragma once
// How an immediate-mode label is drawn: alignment, font size in pixels (0: the backend's
// default) and text colour. Designer fields hold copies.
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Math.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/ui/TextAnchor.h"

namespace engine::ui {

struct GuiStyle {
  TextAnchor alignment = TextAnchor::UpperLeft;
  int fontSize = 0;
  Color textColor = Color::white();

  bool operator==(const GuiStyle&) const = default;
  void reflect(FieldVisitor& v) {
    v.field("alignment", alignment);
    v.field("fontSize", fontSize);
    v.field("textColor", textColor);
  }
};

}  // namespace engine::ui
