#pragma once
// The layout check: what a player sees of the UI as it stands, judged as a designer would. Of
// every widget drawn and not hidden behind a screen or a dialog (an image, a text, a button):
//   - no two overlap, unless one contains the other or the layout data says one stacks (a text
//     counts by the rectangle its glyphs cover, so a badge on a button's label is caught);
//   - every text fits its box at its size, measured with the font's glyph metrics as drawn;
//   - nothing lies outside the game's safe area (the display's, less a banner's strip);
//   - nothing lies under what the platform draws over the game (a platform overlay canvas's
//     widgets: the ad banner), unless a page of it hides the whole game;
//   - no text shows its own object's name (a label the data forgot).
// The screen size and safe area are the world's (AppState), so one UI is judged at any size
// by changing them. Immediate-mode labels are not widgets and are left out.
#include <memory>
#include <string>
#include <vector>

namespace engine { class World; }
namespace backend { class GlyphAtlas; }

namespace driver {

class LayoutCheck {
 public:
  // Opens the game's font for measuring; null with `error` set when it cannot be had.
  static std::unique_ptr<LayoutCheck> open(std::string& error);
  ~LayoutCheck();
  LayoutCheck(const LayoutCheck&) = delete;
  LayoutCheck& operator=(const LayoutCheck&) = delete;

  // One line per problem ("overlap: A and B", "text does not fit: A", "outside the safe area: A",
  // "under B: A" (B the platform's), "shows its object name: A"), paths from the root; empty
  // when the UI is sound.
  std::vector<std::string> problems(engine::World& w);

 private:
  LayoutCheck();
  std::unique_ptr<backend::GlyphAtlas> atlas_;
};

}  // namespace driver
