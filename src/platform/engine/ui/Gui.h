#pragma once
// Immediate-mode drawing, called from a component's OnGUI(). Each call adds one entry to the
// current world's GuiRecorder for this frame; rectangles are screen pixels from the top left.
#include <string_view>

#include "platform/engine/ui/GuiStyle.h"
#include "platform/engine/ui/Rect.h"

namespace engine::ui {

struct Gui {
  static void Label(Rect r, std::string_view text);
  static void Label(Rect r, std::string_view text, const GuiStyle& style);
  static void Box(Rect r, std::string_view text);
  static void Box(Rect r, std::string_view text, const GuiStyle& style);
};

}  // namespace engine::ui
