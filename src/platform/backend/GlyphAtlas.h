#pragma once
// Text for the UI pass: one TrueType font (from the Debian font package) rasterised by SDL2_ttf
// at kBasePixels, each glyph cached once in a 1024x1024 alpha atlas that the renderer keeps as
// a GL texture. Glyphs are drawn scaled to the text's size.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/ui/Rect.h"
#include "platform/engine/ui/TextAnchor.h"

typedef struct _TTF_Font TTF_Font;

namespace backend {

class GlyphAtlas {
 public:
  static constexpr int kBasePixels = 40;
  static constexpr int kSize = 1024;

  struct Glyph {
    float u0, v0, u1, v1;  // atlas texture coordinates
    int width, height;     // pixels at kBasePixels
    int advance;           // pixels at kBasePixels
  };

  // The font file the game uses (DejaVu Sans), or "" when it is not installed.
  static std::string defaultFontPath();

  GlyphAtlas() = default;
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // Opens the font; false with `error` set when it cannot (TTF must be initialised).
  bool open(const std::string& fontPath, std::string& error);
  // The glyph of a code point, rasterised on first use (null when the atlas is full or the
  // font has none: such characters are skipped).
  const Glyph* glyph(uint32_t codepoint);
  int lineHeight() const { return lineHeight_; }
  // Width in pixels at kBasePixels of one line of UTF-8 text.
  int measure(std::string_view utf8);
  // The lines `text` is drawn in within `maxWidth` pixels at kBasePixels: its own line breaks,
  // and words moved to the next line where the line would grow wider (a word wider than the
  // whole width stays on a line of its own, and overflows).
  std::vector<std::string> wrap(const std::string& text, float maxWidth);

  // Where a UI text lands in its box (canvas units): its wrapped lines, each with the left end
  // and the top of its line, and the rectangle all of them cover. The renderer draws from this,
  // the layout check measures with it.
  struct Line {
    std::string text;
    float x, top, width;
  };
  struct Placed {
    std::vector<Line> lines;
    float lineHeight = 0, scale = 0;  // canvas units per line, and per atlas pixel
    engine::ui::Rect ink;
  };
  Placed place(const std::string& text, const engine::ui::Rect& box, float fontSize, engine::ui::TextAnchor align);

  // The atlas pixels (alpha only) and whether they changed since the last clearDirty().
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  bool dirty() const { return dirty_; }
  void clearDirty() { dirty_ = false; }

  // Next code point of UTF-8 text at `i` (advances i); U+FFFD for a broken sequence.
  static uint32_t nextCodepoint(std::string_view s, std::size_t& i);

 private:
  TTF_Font* font_ = nullptr;
  int lineHeight_ = 0;
  std::unordered_map<uint32_t, Glyph> glyphs_;
  std::unordered_map<uint32_t, bool> missing_;
  std::vector<uint8_t> pixels_;
  int penX_ = 1, penY_ = 1, rowHeight_ = 0;
  bool dirty_ = false;
};

}  // namespace backend
