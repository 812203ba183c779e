/*
 * Finds or creates a world's recorder and stores and searches its entries.
 */
#include "platform/engine/ui/GuiRecorder.h"

namespace engine::ui {

GuiRecorder& GuiRecorder::of(World& w) {
  if (auto* r = w.system<GuiRecorder>()) return *r;
  return w.addSystem<GuiRecorder>();
}

void GuiRecorder::add(Kind kind, Rect rect, std::string_view text, const GuiStyle& style) {
  entries_.push_back({kind, rect, std::string(text), style});
}

// The pointer refers into entries_, so don't keep it past the next add() or lateFrame().
const GuiRecorder::Entry* GuiRecorder::find(std::string_view fragment) const {
  for (const auto& e : entries_)
    if (e.text.find(fragment) != std::string::npos) return &e;
  return nullptr;
}

}  // namespace engine::ui
