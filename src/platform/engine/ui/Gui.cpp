/*
 * Turns each immediate-mode call into an entry in the current world's GuiRecorder, drawing nothing
 * itself; the overloads without a style forward a default one.
 */
#include "platform/engine/ui/Gui.h"

#include "platform/engine/ui/GuiRecorder.h"

namespace engine::ui {

void Gui::Label(Rect r, std::string_view text) { Label(r, text, GuiStyle{}); }
void Gui::Label(Rect r, std::string_view text, const GuiStyle& style) {
  GuiRecorder::of(World::current()).add(GuiRecorder::Kind::Label, r, text, style);
}
void Gui::Box(Rect r, std::string_view text) { Box(r, text, GuiStyle{}); }
void Gui::Box(Rect r, std::string_view text, const GuiStyle& style) {
  GuiRecorder::of(World::current()).add(GuiRecorder::Kind::Box, r, text, style);
}

}  // namespace engine::ui
