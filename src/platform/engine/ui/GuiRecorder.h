#pragma once
// What the immediate-mode calls (Gui::Label, Gui::Box) drew: the backend draws these entries and
// tests read them. A frame's list starts empty after LateUpdate (lateFrame), fills during OnGUI,
// and is kept until the next frame's LateUpdate; between frames labels() is the last OnGUI pass.
// One per world, made on first use by of().
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/World.h"
#include "platform/engine/ui/GuiStyle.h"
#include "platform/engine/ui/Rect.h"

namespace engine::ui {

class GuiRecorder : public WorldSystem {
 public:
  enum class Kind { Label, Box };
  struct Entry {
    Kind kind;
    Rect rect;  // screen pixels from the top left
    std::string text;
    GuiStyle style;
  };

  static GuiRecorder& of(World& w);

  void lateFrame() override { entries_.clear(); }
  void add(Kind kind, Rect rect, std::string_view text, const GuiStyle& style);

  const std::vector<Entry>& labels() const { return entries_; }
  // The first entry whose text contains `fragment`, or null.
  const Entry* find(std::string_view fragment) const;

 private:
  std::vector<Entry> entries_;
};

}  // namespace engine::ui
