/*
 * Turns UTF-8 text into glyphs packed in one square alpha bitmap and into lines placed in a
 * rectangle. open() has to succeed first, since without a font each glyph lookup gives null and
 * measures as nothing. After that glyphs are drawn on demand: place() wraps the text, wrapping
 * measures it, and measuring decodes each code point and asks glyph() for it, which may add pixels
 * and set dirty_. Sizes stay in pixels of the base font size until place() scales them.
 */
#include "platform/backend/GlyphAtlas.h"

#include <algorithm>

#include <filesystem>

#include "platform/backend/SdlLibrary.h"

namespace backend {

std::string GlyphAtlas::defaultFontPath() {
  for (const char* p : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf"})
    if (std::filesystem::exists(p)) return p;
  // The empty path makes open() fail with its "no font installed" message.
  return "";
}

GlyphAtlas::~GlyphAtlas() {
  if (font_) sdl().TTF_CloseFont(font_);
}

bool GlyphAtlas::open(const std::string& fontPath, std::string& error) {
  if (fontPath.empty()) {
    error = "no font installed (fonts-dejavu-core)";
    return false;
  }
  font_ = sdl().TTF_OpenFont(fontPath.c_str(), kBasePixels);
  if (!font_) {
    error = "cannot open font \"" + fontPath + "\": " + sdl().SDL_GetError();
    return false;
  }
  lineHeight_ = sdl().TTF_FontHeight(font_);
  pixels_.assign(std::size_t(kSize) * kSize, 0);
  dirty_ = true;
  return true;
}

// Decodes the code point at i and moves i past it; i must be below s.size(). Malformed input gives
// U+FFFD, and a byte that fails to continue a sequence is left unread, to be decoded afresh on the
// next call.
uint32_t GlyphAtlas::nextCodepoint(std::string_view s, std::size_t& i) {
  auto c = uint8_t(s[i++]);
  if (c < 0x80) return c;
  int extra = c >= 0xf0 ? 3 : c >= 0xe0 ? 2 : c >= 0xc0 ? 1 : -1;
  if (extra < 0) return 0xfffd;
  // Keeps the lead byte's payload bits: for C3 A9, extra is 1, C3 & 1F is 3, and the loop makes (3
  // << 6) | 29 = E9 (hex).
  uint32_t cp = c & (0x3f >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size() || (uint8_t(s[i]) & 0xc0) != 0x80) return 0xfffd;
    cp = (cp << 6) | (uint8_t(s[i++]) & 0x3f);
  }
  return cp;
}

const GlyphAtlas::Glyph* GlyphAtlas::glyph(uint32_t cp) {
  if (auto it = glyphs_.find(cp); it != glyphs_.end()) return &it->second;
  // Failures are remembered too, so a code point that cannot be drawn is not tried again.
  if (!font_ || missing_.count(cp)) return nullptr;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (sdl().TTF_GlyphMetrics32(font_, cp, &minx, &maxx, &miny, &maxy, &advance) != 0 || !sdl().TTF_GlyphIsProvided32(font_, cp)) {
    missing_[cp] = true;
    return nullptr;
  }
  Glyph g{0, 0, 0, 0, 0, 0, advance};
  // A space needs only its advance, so it takes no room in the bitmap.
  if (cp != ' ') {
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = sdl().TTF_RenderGlyph32_Blended(font_, cp, white);
    if (!s) {
      missing_[cp] = true;
      return nullptr;
    }
    SDL_Surface* argb = sdl().SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    sdl().SDL_FreeSurface(s);
    if (!argb) {
      missing_[cp] = true;
      return nullptr;
    }
    // Glyphs fill rows from left to right with a one-pixel gap; a new row starts below the tallest
    // glyph of the last.
    if (penX_ + argb->w + 1 > kSize) {
      penX_ = 1;
      penY_ += rowHeight_ + 1;
      rowHeight_ = 0;
    }
    if (penY_ + argb->h + 1 > kSize) {
      sdl().SDL_FreeSurface(argb);
      missing_[cp] = true;  // full: such glyphs are skipped from now on
      return nullptr;
    }
    sdl().SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
      // The pitch counts bytes, so it is applied before the cast to 32-bit pixels, whose top byte
      // is the alpha.
      auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
      for (int x = 0; x < argb->w; ++x) pixels_[std::size_t(penY_ + y) * kSize + std::size_t(penX_ + x)] = uint8_t(row[x] >> 24);
    }
    sdl().SDL_UnlockSurface(argb);
    g.width = argb->w;
    g.height = argb->h;
    g.u0 = float(penX_) / kSize;
    g.v0 = float(penY_) / kSize;
    g.u1 = float(penX_ + argb->w) / kSize;
    g.v1 = float(penY_ + argb->h) / kSize;
    penX_ += argb->w + 1;
    rowHeight_ = std::max(rowHeight_, argb->h);
    sdl().SDL_FreeSurface(argb);
    dirty_ = true;
  }
  return &glyphs_.emplace(cp, g).first->second;
}

int GlyphAtlas::measure(std::string_view s) {
  int w = 0;
  for (std::size_t i = 0; i < s.size();)
    if (const Glyph* g = glyph(nextCodepoint(s, i))) w += g->advance;
  return w;
}

std::vector<std::string> GlyphAtlas::wrap(const std::string& text, float maxWidth) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // With <=, empty text still gives one empty line, and "a\n" gives "a" and an empty one.
  while (start <= text.size()) {
    std::size_t nl = text.find('\n', start);
    std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    std::string line;
    std::size_t i = 0;
    while (i <= para.size()) {
      std::size_t sp = para.find(' ', i);
      std::string word = para.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
      std::string trial = line.empty() ? word : line + " " + word;
      // A word wider than maxWidth is not split: it gets a line of its own.
      if (!line.empty() && float(measure(trial)) > maxWidth) {
        lines.push_back(line);
        line = word;
      } else {
        line = trial;
      }
      if (sp == std::string::npos) break;
      i = sp + 1;
    }
    lines.push_back(line);
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return lines;
}

GlyphAtlas::Placed GlyphAtlas::place(const std::string& text, const engine::ui::Rect& r, float fontSize,
                                     engine::ui::TextAnchor align) {
  Placed p;
  if (fontSize <= 0) return p;
  p.scale = fontSize / float(kBasePixels);
  p.lineHeight = float(lineHeight()) * p.scale;
  // Wrapping works in base-size pixels: at scale 0.5 a box 100 wide wraps at 200.
  std::vector<std::string> lines = wrap(text, r.width / p.scale);
  const int a = int(align);
  const int col = a % 3, row = a / 3;  // col: left, centre, right; row: upper, middle, lower
  const float total = p.lineHeight * float(lines.size());
  // y grows upwards: with r.y 10, height 100 and total 40, top is 110, 80 or 50.
  const float top = row == 0 ? r.yMax() : row == 1 ? r.y + (r.height + total) / 2 : r.y + total;
  // Starts inside out, so the first line with any width sets both edges; if none has, ink keeps
  // its default.
  float x0 = r.xMax(), x1 = r.x;
  for (std::size_t li = 0; li < lines.size(); ++li) {
    float w = float(measure(lines[li])) * p.scale;
    float x = col == 0 ? r.x : col == 1 ? r.x + (r.width - w) / 2 : r.xMax() - w;
    p.lines.push_back({std::move(lines[li]), x, top - p.lineHeight * float(li), w});
    if (w > 0) {
      x0 = std::min(x0, x);
      x1 = std::max(x1, x + w);
    }
  }
  if (x1 > x0) p.ink = {x0, top - total, x1 - x0, total};
  return p;
}

}  // namespace backend
