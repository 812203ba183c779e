/*
 * Draws textures and sprites from arithmetic alone, chosen by name, and returns them as RGBA
 * pixels or as nullopt for a name with no picture. Both entry points run through a chain of name
 * tests, where the first match wins, and hand a per-pixel function to one shared paint loop.
 * Sprites try the shape-built icons first, which stack signed-distance layers, and then the
 * simpler per-pixel drawings. Nothing is kept between calls and the noise and name hashes are
 * fixed arithmetic, so a name gives the same pixels each time it is asked for.
 */
#include "platform/backend/ProceduralArt.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace backend {
namespace {

using Shade = std::function<void(int x, int y, float& r, float& g, float& b, float& a)>;

// Calls `f` once per pixel, row by row, and is done with it on return, so a shade may hold
// references to the caller's locals or a view of the name. Pixels are four bytes each, red first,
// with no padding between rows.
Picture paint(int w, int h, const Shade& f) {
  Picture p;
  p.width = w;
  p.height = h;
  p.rgba.resize(std::size_t(w) * std::size_t(h) * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The shade starts from opaque white: one that leaves alpha alone gives a solid picture, and
      // one that sets only alpha gives a white shape.
      float r = 1, g = 1, b = 1, a = 1;
      f(x, y, r, g, b, a);
      uint8_t* px = &p.rgba[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4];
      // Clamping comes before the conversion because shades may leave 0..1, and a float outside
      // the byte's range must not be cast. The added 0.5 rounds to nearest: 0.5 becomes 127.5 +
      // 0.5 = 128, and 1 becomes 255.5, cut to 255.
      px[0] = uint8_t(std::clamp(r, 0.0f, 1.0f) * 255 + 0.5f);
      px[1] = uint8_t(std::clamp(g, 0.0f, 1.0f) * 255 + 0.5f);
      px[2] = uint8_t(std::clamp(b, 0.0f, 1.0f) * 255 + 0.5f);
      px[3] = uint8_t(std::clamp(a, 0.0f, 1.0f) * 255 + 0.5f);
    }
  return p;
}

// A repeatable hash noise in [0, 1] for a cell.
float noise(int x, int y, int seed) {
  // The sums are unsigned so that they wrap instead of overflowing. Callers choose the grain by
  // dividing the coordinates first: x / 8 gives one value to eight neighbouring pixels. The seed
  // keeps patterns that share cells from looking alike.
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  // Only the low 16 bits are kept, so both ends of the range can occur: 0 gives 0 and 65535 gives
  // exactly 1.
  return float((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

void grey(float v, float& r, float& g, float& b) { r = g = b = v; }

// A name shorter than the prefix is no error: substr stops at the end of the string, and the
// shorter piece then compares unequal.
bool startsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// --- icons drawn from shapes: signed distances in pixels (negative inside), painted in order ---
float len(float x, float y) { return std::sqrt(x * x + y * y); }
float circle(float x, float y, float cx, float cy, float r) { return len(x - cx, y - cy) - r; }
// A box centred at (cx, cy), half sizes hw, hh, corners rounded by rad.
float box(float x, float y, float cx, float cy, float hw, float hh, float rad = 0) {
  // Measures against the box shrunk by `rad`, then takes `rad` off the result, which rounds the
  // corners. `rad` should not exceed the smaller half size. With hh = 4 and rad = 4, as for the
  // stacked coins, the shrunk box is a flat line and the ends become half circles.
  float dx = std::fabs(x - cx) - hw + rad, dy = std::fabs(y - cy) - hh + rad;
  // The first term is the distance when outside the shrunk box and is 0 inside it; the second is
  // the negative depth inside and 0 outside. Only one of them counts at any point.
  return len(std::max(dx, 0.0f), std::max(dy, 0.0f)) + std::min(std::max(dx, dy), 0.0f) - rad;
}
// A stroke from (ax, ay) to (bx, by), r thick on each side, round ends.
float segment(float x, float y, float ax, float ay, float bx, float by, float r) {
  float px = x - ax, py = y - ay, vx = bx - ax, vy = by - ay;
  // `t` is how far along the stroke the nearest point lies; clamping it to 0..1 makes the ends
  // round. The two ends must differ, or this divides by zero.
  float t = std::clamp((px * vx + py * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
  return len(px - vx * t, py - vy * t) - r;
}
// A convex polygon (corners clockwise on screen, y down): the largest distance outside its edges.
float polygon(float x, float y, std::initializer_list<std::pair<float, float>> pts) {
  // Starts below any real distance so that the first edge replaces it. The unions in the icons
  // start at +1e9 for the same reason, since they take the smallest.
  float d = -1e9f;
  const std::pair<float, float>* v = pts.begin();
  const std::size_t n = pts.size();
  for (std::size_t i = 0; i < n; ++i) {
    auto [ax, ay] = v[i];
    auto [bx, by] = v[(i + 1) % n];
    float ex = bx - ax, ey = by - ay, l = len(ex, ey);
    // Signed distance to the edge's line, negative on the inner side when the corners run
    // clockwise. For a top edge going right, ex > 0 and ey = 0, so a point below it gives a
    // negative value. Corners in the other order would turn the sign round and the shape would
    // vanish. Past a corner the value is less than the true distance, so a grown polygon keeps
    // sharp corners.
    d = std::max(d, ((x - ax) * ey - (y - ay) * ex) / l);
  }
  return d;
}

struct Rgb {
  float r, g, b;
};
// One layer of an icon: where it is (a distance) and its colour.
struct Layer {
  // Takes a point in the 64-unit square, y down, and returns a signed distance in those units.
  // Shapes combine by arithmetic: min joins two, max keeps their overlap, max with a negated shape
  // cuts it out, and fabs(d) - r leaves an outline r thick on each side.
  std::function<float(float, float)> shape;
  Rgb color;
  float alpha = 1;
};

// Paints the layers (drawn on a 64-unit square) over a clear 128x128 picture, so an icon shown
// large stays sharp; each edge is smoothed over a pixel.
Picture icon(const std::vector<Layer>& layers) {
  constexpr float kUnit = 0.5f;  // shape units per pixel
  return paint(128, 128, [&](int ix, int iy, float& r, float& g, float& b, float& a) {
    // Samples at the pixel's centre: pixel 0 is at 0.25 units and pixel 127 at 63.75.
    const float x = (float(ix) + 0.5f) * kUnit, y = (float(iy) + 0.5f) * kUnit;
    r = g = b = 1;
    a = 0;
    for (const Layer& l : layers) {
      // Turns distance into coverage across one pixel: d = 0 gives 0.5, d = 0.25 units outside
      // gives 0, and 0.25 inside gives 1.
      const float c = std::clamp(0.5f - l.shape(x, y) / kUnit, 0.0f, 1.0f) * l.alpha;
      // Besides saving work, this keeps `out` above zero for the divisions below.
      if (c <= 0) continue;
      // The layer goes over what is already there, with colours stored unmultiplied by alpha,
      // hence the division by the new alpha. A half-covering layer (c = 0.5) on an opaque pixel
      // gives out = 1 and an even mix; on a clear pixel it gives out = 0.5 and the layer's own
      // colour.
      const float out = c + a * (1 - c);
      r = (l.color.r * c + r * a * (1 - c)) / out;
      g = (l.color.g * c + g * a * (1 - c)) / out;
      b = (l.color.b * c + b * a * (1 - c)) / out;
      a = out;
    }
  });
}

// The picture of a talent, grenade, kit or gun by name, or nothing for a name it does not know.
std::optional<Picture> iconNamed(std::string_view n) {
  using P = std::pair<float, float>;
  const Rgb gold{1, 0.78f, 0.2f}, goldDark{0.72f, 0.48f, 0.08f}, red{0.86f, 0.16f, 0.14f}, white{0.96f, 0.96f, 0.94f},
      steel{0.55f, 0.58f, 0.62f}, dark{0.16f, 0.17f, 0.19f}, olive{0.33f, 0.4f, 0.22f}, brass{0.9f, 0.68f, 0.28f},
      copper{0.78f, 0.42f, 0.22f}, green{0.3f, 0.85f, 0.4f}, sky{0.35f, 0.7f, 1};
  if (n == "talent_health")  // a heart
    return icon({{[](float x, float y) {
                    return std::min({circle(x, y, 22, 24, 13), circle(x, y, 42, 24, 13),
                                     polygon(x, y, {P{9.5f, 28}, P{54.5f, 28}, P{32, 55}})});
                  }, red},
                 {[](float x, float y) { return circle(x, y, 20, 20, 4); }, {1, 0.6f, 0.6f}, 0.8f}});
  if (n == "talent_coins")  // a stack of coins and one standing
    return icon({{[](float x, float y) {
                    float d = 1e9f;
                    for (int i = 0; i < 4; ++i) d = std::min(d, box(x, y, 24, 52.0f - 8.0f * float(i), 16, 4, 4));
                    return d;
                  }, goldDark},
                 {[](float x, float y) {
                    float d = 1e9f;
                    // The lighter coins are smaller and sit one unit higher, so the dark ones show
                    // as rims. The lowest dark coin covers y 48 to 56 and its gold face 48.5 to
                    // 53.5, leaving half a unit above and 2.5 below.
                    for (int i = 0; i < 4; ++i) d = std::min(d, box(x, y, 24, 51.0f - 8.0f * float(i), 14, 2.5f, 2.5f));
                    return d;
                  }, gold},
                 {[](float x, float y) { return circle(x, y, 45, 30, 15); }, goldDark},
                 {[](float x, float y) { return circle(x, y, 45, 30, 11.5f); }, gold},
                 {[](float x, float y) { return box(x, y, 45, 30, 2, 7); }, goldDark}});
  if (n == "talent_ammo")  // three rounds standing
    return icon({{[](float x, float y) {
                    float d = 1e9f;
                    for (int i = 0; i < 3; ++i) d = std::min(d, box(x, y, 16.0f + 16.0f * float(i), 42, 6, 16, 1));
                    return d;
                  }, brass},
                 {[](float x, float y) {
                    float d = 1e9f;
                    for (int i = 0; i < 3; ++i) {
                      const float cx = 16.0f + 16.0f * float(i);
                      // The max with y - 26 keeps only the upper half of the circle, as the
                      // shoulder of the bullet; the polygon adds the point, reaching up to y = 10.
                      d = std::min(d, std::max(circle(x, y, cx, 26, 6), y - 26));
                      d = std::min(d, polygon(x, y, {P{cx - 6, 27}, P{cx, 10}, P{cx + 6, 27}}));
                    }
                    return d;
                  }, copper},
                 {[](float x, float y) {
                    float d = 1e9f;
                    for (int i = 0; i < 3; ++i) d = std::min(d, box(x, y, 16.0f + 16.0f * float(i), 55, 7, 2));
                    return d;
                  }, goldDark}});
  if (n == "talent_firerate")  // three chevrons pointing ahead
    return icon({{[](float x, float y) {
                    float d = 1e9f;
                    for (int i = 0; i < 3; ++i) {
                      // The chevrons start at x = 10, 25 and 40, with their tips 13 units further
                      // on at 23, 38 and 53.
                      const float ox = 10.0f + 15.0f * float(i);
                      d = std::min({d, segment(x, y, ox, 16, ox + 13, 32, 4), segment(x, y, ox + 13, 32, ox, 48, 4)});
                    }
                    return d;
                  }, {1, 0.55f, 0.15f}}});
  if (n == "talent_reload")  // a round arrow
    return icon({{[](float x, float y) {
                    // The outline of a circle of radius 19, five units to each side, so the ring
                    // covers radii 14 to 24.
                    const float ring = std::fabs(circle(x, y, 32, 32, 19)) - 5;
                    const float gap = box(x, y, 46, 18, 9, 9);  // the opening at the upper right
                    // The opening is cut from the ring before the arrowhead is joined on; the
                    // other way round would cut away part of the head as well.
                    return std::min(std::max(ring, -gap), polygon(x, y, {P{40, 6}, P{58, 18}, P{40, 28}}));
                  }, sky}});
  if (n == "talent_power")  // a lightning bolt
    return icon({{[](float x, float y) {
                    return std::min(polygon(x, y, {P{38, 4}, P{44, 4}, P{34, 30}, P{20, 34}}),
                                    std::min(polygon(x, y, {P{20, 34}, P{34, 30}, P{46, 30}}),
                                             polygon(x, y, {P{46, 30}, P{22, 60}, P{30, 34}})));
                  }, {1, 0.85f, 0.15f}}});
  if (n == "grenade" || n == "gift_grenade")  // a hand grenade: body, fuse, lever and ring
    return icon({{[](float x, float y) { return segment(x, y, 46, 14, 50, 24, 3); }, steel},
                 {[](float x, float y) { return std::fabs(circle(x, y, 20, 14, 6)) - 1.6f; }, steel},
                 {[](float x, float y) { return box(x, y, 32, 16, 7, 5, 1); }, steel},
                 {[](float x, float y) { return box(x, y, 32, 38, 15, 19, 13); }, olive},
                 {[](float x, float y) {
                    return std::min({box(x, y, 32, 30, 15, 1), box(x, y, 32, 42, 15, 1), box(x, y, 26, 38, 1, 19)});
                  }, {0.2f, 0.25f, 0.13f}},
                 {[](float x, float y) { return segment(x, y, 40, 14, 45, 40, 2.5f); }, steel}});
  if (n == "medikit" || n == "gift_medikit")  // a white case with a red cross and a handle
    return icon({{[](float x, float y) { return std::fabs(box(x, y, 32, 14, 9, 6, 3)) - 2; }, dark},
                 {[](float x, float y) { return box(x, y, 32, 37, 26, 19, 5); }, white},
                 {[](float x, float y) { return std::min(box(x, y, 32, 37, 12, 4), box(x, y, 32, 37, 4, 12)); }, red}});
  if (n == "map_player")  // the player on the minimap: an arrow pointing ahead (up)
  {
    // Two convex halves of the notched arrowhead; the outline is the arrow grown by 4 units.
    auto arrow = [](float x, float y) {
      return std::min(polygon(x, y, {P{32, 4}, P{58, 58}, P{32, 44}}), polygon(x, y, {P{32, 4}, P{32, 44}, P{6, 58}}));
    };
    return icon({{[=](float x, float y) { return arrow(x, y) - 4; }, {0.05f, 0.08f, 0.12f}}, {arrow, white}});
  }
  // Any name with this prefix gets a picture: a kind that is not listed falls through to the rifle
  // drawing.
  if (startsWith(n, "gun_")) {  // a side view of the gun's kind, the muzzle to the right
    const std::string_view k = n.substr(4);
    std::vector<Layer> parts;
    // Layers are painted in the order they are added, so later parts cover earlier ones where they
    // overlap.
    auto add = [&](std::function<float(float, float)> f, Rgb c) { parts.push_back({std::move(f), c}); };
    if (k == "pistol") {
      add([](float x, float y) { return box(x, y, 34, 24, 18, 5, 1); }, steel);
      add([](float x, float y) { return polygon(x, y, {P{18, 26}, P{28, 26}, P{26, 48}, P{14, 48}}); }, dark);
    } else if (k == "sniper") {
      add([](float x, float y) { return std::min(box(x, y, 28, 34, 22, 3), box(x, y, 55, 33, 9, 1.5f)); }, dark);
      add([](float x, float y) { return polygon(x, y, {P{2, 32}, P{12, 32}, P{14, 44}, P{2, 44}}); }, dark);
      add([](float x, float y) { return std::min(box(x, y, 30, 25, 10, 3, 2), box(x, y, 30, 30, 2, 3)); }, steel);
      add([](float x, float y) { return box(x, y, 22, 41, 2, 5); }, dark);
    } else if (k == "shotgun") {
      add([](float x, float y) { return std::min(box(x, y, 36, 30, 24, 3), box(x, y, 36, 36, 24, 2)); }, steel);
      add([](float x, float y) { return box(x, y, 38, 39, 8, 3, 1); }, dark);
      add([](float x, float y) { return polygon(x, y, {P{2, 30}, P{14, 30}, P{14, 38}, P{4, 44}}); }, {0.5f, 0.32f, 0.18f});
    } else if (k == "machinegun") {
      add([](float x, float y) { return std::min(box(x, y, 30, 30, 20, 6, 1), box(x, y, 56, 30, 8, 2)); }, dark);
      add([](float x, float y) { return box(x, y, 30, 43, 8, 7, 1); }, olive);
      add([](float x, float y) { return std::min(box(x, y, 30, 20, 8, 1.5f), std::min(box(x, y, 23, 22, 1.5f, 3), box(x, y, 37, 22, 1.5f, 3))); }, steel);
      add([](float x, float y) { return polygon(x, y, {P{2, 26}, P{10, 26}, P{10, 36}, P{2, 40}}); }, dark);
    } else if (k == "launcher") {
      add([](float x, float y) { return box(x, y, 32, 28, 28, 7, 3); }, olive);
      add([](float x, float y) { return box(x, y, 58, 28, 3, 8, 1); }, dark);
      add([](float x, float y) { return std::min(box(x, y, 26, 40, 3, 6), box(x, y, 38, 40, 3, 6)); }, dark);
    } else {  // rifle and smg: a receiver, a barrel, a stock, a magazine and a grip
      const bool smg = k == "smg";
      // Where the barrel's centre line ends. Its round end adds 2 more, so the barrel stops at x =
      // 50 for the smg and 60 otherwise.
      const float reach = smg ? 48 : 58;
      add([=](float x, float y) { return std::min(box(x, y, 28, 28, smg ? 14 : 18, 5, 1), segment(x, y, 30, 27, reach, 27, 2)); }, dark);
      add([=](float x, float y) { return polygon(x, y, {P{smg ? 14.0f : 4.0f, 24}, P{14, 24}, P{14, 33}, P{smg ? 14.0f : 4.0f, 37}}); }, dark);
      add([](float x, float y) { return polygon(x, y, {P{30, 33}, P{36, 33}, P{40, 48}, P{34, 48}}); }, steel);
      add([](float x, float y) { return box(x, y, 20, 38, 3, 6); }, dark);
    }
    return icon(parts);
  }
  (void)green;
  return std::nullopt;
}

}  // namespace

// Patterns for surfaces, 64x64. Most are pale shades close to white, and only the shadow writes
// alpha; the others leave it opaque.
std::optional<Picture> ProceduralArt::texture(std::string_view n) {
  constexpr int S = 64;
  if (n == "concrete" || n == "snow" || n == "sand")
    return paint(S, S, [n](int x, int y, float& r, float& g, float& b, float&) {
      // Fine grain in every pixel, minus a weaker stain in 8x8 patches, which stays between 0.74
      // and 1. Sand and concrete share this pattern; snow replaces it with a lighter one.
      float v = 0.82f + 0.18f * noise(x, y, 1) - 0.08f * noise(x / 8, y / 8, 2);
      if (n == "snow") v = 0.9f + 0.1f * noise(x, y, 3);
      grey(v, r, g, b);
    });
  if (n == "grass")
    return paint(S, S, [](int x, int y, float& r, float& g, float& b, float&) {
      float v = 0.75f + 0.25f * noise(x, y, 4);
      r = v * 0.85f; g = v; b = v * 0.8f;
    });
  if (n == "bricks")
    return paint(S, S, [](int x, int y, float& r, float& g, float& b, float&) {
      // Bricks are 32 wide and 16 high, with odd rows shifted by half a brick. The picture holds
      // four rows and two bricks across, so the mortar lines continue when it is repeated.
      int row = y / 16, off = (row % 2) * 16;
      bool mortar = y % 16 < 2 || (x + off) % 32 < 2;
      // The noise is taken per brick rather than per pixel, so each brick has one even shade
      // between 0.85 and 1.
      grey(mortar ? 0.55f : 0.85f + 0.15f * noise((x + off) / 32, row, 5), r, g, b);
    });
  if (n == "tiles" || n == "checker")
    return paint(S, S, [](int x, int y, float& r, float& g, float& b, float&) {
      bool line = x % 32 < 2 || y % 32 < 2;
      grey(line ? 0.6f : (((x / 32) + (y / 32)) % 2 ? 0.95f : 0.85f), r, g, b);
    });
  if (n == "metal")
    return paint(S, S, [](int x, int y, float& r, float& g, float& b, float&) {
      // Only y is divided, so each column keeps its shade for 16 rows and the noise reads as
      // upright streaks.
      grey(0.8f + 0.2f * noise(x, y / 16, 6), r, g, b);
    });
  if (n == "blob_shadow")
    // A soft round shadow on the ground: darkest in the middle, fading to nothing at the rim.
    return paint(S, S, [](int x, int y, float& r, float& g, float& b, float& a) {
      const float d = std::min(1.0f, len(float(x) + 0.5f - S / 2.0f, float(y) + 0.5f - S / 2.0f) / (S / 2.0f));
      r = g = b = 1;
      // A smooth step down from the centre, flat at both ends: d = 0 gives 1, d = 0.5 gives 1 -
      // 0.25 * 2 = 0.5, and d = 1 gives 0. The corners lie beyond the radius and are held at d =
      // 1, hence clear. The colour stays white, so the shape is in the alpha alone.
      a = 1 - d * d * (3 - 2 * d);
    });
  if (n == "corrugated")
    // Sheet metal in ribs (a container's side, a shed's wall): light on each rib's crown, dark
    // in its fold, a little rust in patches.
    return paint(S, S, [](int x, int y, float& r, float& g, float& b, float&) {
      // The factor is a quarter of pi, so a rib repeats every 8 pixels: cos is 1 at x % 8 = 0, the
      // crown, and -1 at 4, the fold. Eight whole ribs fit the width, so they meet when repeated.
      const float rib = 0.5f + 0.5f * std::cos(float(x % 8) * 0.785398f);
      const float rust = noise(x / 16, y / 16, 10) < 0.25f ? 0.1f : 0;
      grey(0.7f + 0.25f * rib + 0.05f * noise(x, y, 11), r, g, b);
      // Taking more from blue than from green, and nothing from red, turns the grey brownish.
      g -= rust * 0.6f;
      b -= rust;
    });
  if (n == "asphalt")
    // A worn yard's surface: dark fine grit with lighter grains.
    return paint(S, S, [](int x, int y, float& r, float& g, float& b, float&) {
      const float grain = noise(x, y, 12);
      // The lightest sum is 0.78 + 0.12 + 0.1 = 1, so the bright grains are not cut off by the
      // clamp.
      grey(0.78f + 0.12f * grain + (grain > 0.93f ? 0.1f : 0) - 0.06f * noise(x / 8, y / 8, 13), r, g, b);
    });
  if (n == "crate" || n == "wood")
    return paint(S, S, [n](int x, int y, float& r, float& g, float& b, float&) {
      // Only the crate has the darker five-pixel frame and the diagonal brace; wood is the bare
      // grain, in cells 2 wide and 9 high.
      bool edge = n == "crate" && (x < 5 || y < 5 || x >= S - 5 || y >= S - 5 || std::abs(x - y) < 3);
      float v = edge ? 0.7f : 0.9f + 0.1f * noise(x / 2, y / 9, 7);
      r = v; g = v * 0.92f; b = v * 0.8f;
    });
  if (n == "camo")
    return paint(S, S, [](int x, int y, float& r, float& g, float& b, float&) {
      float v = noise(x / 8, y / 8, 8);
      grey(v < 0.33f ? 0.7f : v < 0.66f ? 0.85f : 1.0f, r, g, b);
    });
  return std::nullopt;
}

// Pictures for the screen. Sizes differ by name: icons are 128x128, most others 64x64, and a few
// are smaller or wide, so callers should take the size from the returned Picture.
std::optional<Picture> ProceduralArt::sprite(std::string_view n) {
  constexpr int S = 64;
  // This has to come before the prefix tests below: otherwise names such as "talent_health" or
  // "gift_medikit" would end as plain badges.
  if (auto pic = iconNamed(n)) return pic;
  if (n == "stage")
    // Behind a turntable: a pool of light, brightest a little below the middle, so dark
    // models stand out against it.
    return paint(S, S, [](int x, int y, float& r, float& g, float& b, float&) {
      // Stretching y by 1.3 makes the pool an ellipse, 40 pixels wide and about 31 high from its
      // centre to where it is darkest.
      const float d = std::min(1.0f, len(float(x) - 31.5f, (float(y) - 38) * 1.3f) / 40);
      r = 0.46f - 0.32f * d;
      g = 0.5f - 0.34f * d;
      b = 0.58f - 0.36f * d;
    });
  if (startsWith(n, "portrait_")) {
    // A portrait's plate: a dark rounded square with a rim in the member's own colour.
    uint32_t h = 2166136261u;
    // An FNV-1a hash of the whole name picks the rim's colour, so a name keeps its colour from run
    // to run. Each channel takes its own byte of the hash, scaled to 0.35..0.95 so that no rim
    // comes out too dark.
    for (char c : n) h = (h ^ uint8_t(c)) * 16777619u;
    const float hr = 0.35f + 0.6f * float(h & 255) / 255, hg = 0.35f + 0.6f * float((h >> 8) & 255) / 255,
                hb = 0.35f + 0.6f * float((h >> 16) & 255) / 255;
    return paint(S, S, [=](int ix, int iy, float& r, float& g, float& b, float& a) {
      const float x = float(ix) + 0.5f, y = float(iy) + 0.5f;
      const float d = box(x, y, 32, 32, 31, 31, 10);
      // Here one shape unit is one pixel, so the coverage needs no scaling as it does in the
      // icons.
      a = std::clamp(0.5f - d, 0.0f, 1.0f);
      const bool rim = d > -3.5f;
      const float shade = 0.1f + 0.12f * (1 - y / 64);
      r = rim ? hr : shade;
      g = rim ? hg : shade * 1.1f;
      b = rim ? hb : shade * 1.4f;
    });
  }
  // Coverage of a filled disc at a pixel: 1 inside, 0 outside, with the last pixel of the radius
  // as a soft edge. Two of them make a ring: the outer one times (1 - the inner one).
  auto disc = [](float cx, float cy, float rad, int x, int y) {
    float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy;
    return std::clamp(rad - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
  };
  if (n == "bar" || n == "crosshair")
    return paint(8, 8, [](int, int, float&, float&, float&, float&) {});
  if (n == "frame")
    return paint(S, S, [](int x, int y, float&, float&, float&, float& a) {
      a = (x < 4 || y < 4 || x >= S - 4 || y >= S - 4) ? 1.0f : 0.15f;
    });
  if (n == "star_fill")
    return paint(S, S, [](int x, int y, float&, float&, float&, float& a) {
      // y is turned upwards so that the angle runs the usual way and one point of the star stands
      // straight up.
      float dx = float(x) - 31.5f, dy = 31.5f - float(y);
      float ang = std::atan2(dy, dx), rad = std::sqrt(dx * dx + dy * dy);
      // The outline's radius swings five times a turn: 18 + 12 = 30 at the points and 18 - 12 = 6
      // in the notches.
      float edge = 18 + 12 * std::cos(5 * (ang - 1.5707963f));
      a = std::clamp(edge - rad, 0.0f, 1.0f);
    });
  if (n == "switch_on" || n == "switch_off" || n == "autofire_on" || n == "autofire_off") {
    bool on = n.ends_with("_on");
    return paint(S, 32, [on, disc](int x, int y, float& r, float& g, float& b, float& a) {
      float knob = disc(on ? 48 : 16, 16, 12, x, y);
      // Two end discs and the block between them overlap, so their sum can pass 1 and is capped in
      // the next step.
      float track = disc(16, 16, 15, x, y) + disc(48, 16, 15, x, y) + ((x >= 16 && x < 48 && y > 1 && y < 30) ? 1.0f : 0.0f);
      a = std::min(1.0f, track);
      if (knob > 0) { r = g = b = 1; }
      else if (on) { r = 0.2f; g = 0.8f; b = 0.3f; }
      else { r = g = b = 0.45f; }
    });
  }
  if (n == "watch_video")
    return paint(S, 32, [](int x, int y, float& r, float& g, float& b, float&) {
      // A triangle pointing right. The integer division narrows it by one row on each side every
      // two columns: at x = 25 it reaches 8 rows from the middle, at x = 42 only the middle row is
      // left.
      bool play = x > 24 && x < 44 && std::abs(y - 16) < (44 - x) / 2;
      r = play ? 1.0f : 0.9f; g = play ? 1.0f : 0.3f; b = play ? 1.0f : 0.2f;
    });
  if (n == "coin")
    return paint(S, S, [disc](int x, int y, float& r, float& g, float& b, float& a) {
      a = disc(31.5f, 31.5f, 30, x, y);
      bool rim = disc(31.5f, 31.5f, 30, x, y) > 0 && disc(31.5f, 31.5f, 23, x, y) <= 0;
      r = 1; g = rim ? 0.7f : 0.85f; b = rim ? 0.1f : 0.25f;
    });
  if (n == "lock")
    return paint(S, S, [disc](int x, int y, float& r, float& g, float& b, float& a) {
      bool body = x >= 14 && x < 50 && y >= 28 && y < 58;
      bool shackle = disc(32, 28, 14, x, y) > 0 && disc(32, 28, 8, x, y) <= 0 && y < 30;
      a = body || shackle ? 1.0f : 0.0f;
      bool hole = disc(32, 42, 4, x, y) > 0;
      r = g = b = hole ? 0.2f : 0.85f;
    });
  if (n == "hit_marker")
    return paint(S, S, [](int x, int y, float& r, float& g, float& b, float& a) {
      // Four short ticks on the diagonals, clear of the crosshair in the middle.
      float dx = std::fabs(float(x) - 31.5f), dy = std::fabs(float(y) - 31.5f);
      bool tick = std::fabs(dx - dy) < 2.2f && dx > 12 && dx < 28;
      a = tick ? 1.0f : 0.0f;
      r = g = b = 1;
    });
  if (n == "damage_left" || n == "damage_right" || n == "damage_top" || n == "damage_bottom")
    return paint(S, S, [n](int x, int y, float& r, float& g, float& b, float& a) {
      // Red, strongest at the screen's edge, fading towards the middle.
      float t = n == "damage_left" ? float(x) : n == "damage_right" ? float(S - 1 - x) : n == "damage_top" ? float(y) : float(S - 1 - y);
      a = std::clamp(1 - t / float(S - 1), 0.0f, 1.0f);
      // Squaring makes the fade steeper: halfway across, alpha is 0.25 and not 0.5.
      a *= a;
      r = 0.9f;
      g = b = 0.05f;
    });
  if (n == "move_pad" || n == "move_knob")
    return paint(S, S, [disc, n](int x, int y, float& r, float& g, float& b, float& a) {
      // The pad: a ring with a faint fill and four direction ticks; the knob: a solid disc.
      float outer = disc(31.5f, 31.5f, 30, x, y);
      // The return ends the shade for this pixel only; the paint loop carries on.
      if (n == "move_knob") { a = outer; r = g = b = 0.9f; return; }
      float ring = outer * (1 - disc(31.5f, 31.5f, 27, x, y));
      bool tick = (std::abs(x - 32) < 2 && (y < 10 || y > 53)) || (std::abs(y - 32) < 2 && (x < 10 || x > 53));
      // The strongest of ring, fill and tick wins. Ticks are held inside the disc, as their test
      // alone would let them run to the picture's border.
      a = std::max({ring, outer * 0.2f, tick && outer > 0 ? 1.0f : 0.0f});
      r = g = b = 0.95f;
    });
  if (n == "cross")
    return paint(S, S, [](int x, int y, float&, float&, float&, float& a) {
      a = (std::abs(x - y) < 6 || std::abs(x + y - 63) < 6) && x > 6 && x < 57 ? 1.0f : 0.0f;
    });
  if (n == "scope" || n == "headshot")
    return paint(S, S, [disc, n](int x, int y, float& r, float& g, float& b, float& a) {
      float ring = disc(31.5f, 31.5f, 30, x, y) * (1 - disc(31.5f, 31.5f, 27, x, y));
      bool hair = (std::abs(x - 32) < 1 || std::abs(y - 32) < 1) && disc(31.5f, 31.5f, 30, x, y) > 0;
      a = std::max(ring, hair ? 1.0f : 0.0f);
      if (n == "headshot") { r = 1; g = 0.25f; b = 0.2f; }
      else { r = g = b = 0.05f; }
    });
  if (n == "capture_flag")
    return paint(S, S, [](int x, int y, float& r, float& g, float& b, float& a) {
      bool pole = x >= 12 && x < 16 && y >= 6 && y < 60;
      // The lower edge rises one pixel for every four across, from y = 32 beside the pole to 23 at
      // the far end. The pole keeps the default white.
      bool cloth = x >= 16 && x < 54 && y >= 8 && y < 32 - (x - 16) / 4;
      a = pole || cloth ? 1.0f : 0.0f;
      if (cloth) { r = 1; g = 0.8f; b = 0.1f; }
    });
  if (n == "splash_logo" || startsWith(n, "loading_bg_") || startsWith(n, "levelbox_")) {
    // A full-screen picture: a diagonal gradient with soft stripes and, for the logo, an emblem.
    // Unsigned so the name's hash wraps instead of overflowing.
    uint32_t hash = 0;
    for (char ch : n) hash = hash * 31u + uint8_t(ch);
    // Only seed % 3 and seed % 5 are used below, so there are at most fifteen tints, and different
    // names can share one.
    const int seed = int(hash % 97u);
    bool logo = n == "splash_logo";
    return paint(128, 72, [=](int x, int y, float& r, float& g, float& b, float&) {
      float t = (float(x) + float(y)) / 200.0f;
      float stripe = 0.05f * std::sin(float(x - y) * 0.3f);
      r = 0.12f + 0.25f * t + stripe + 0.05f * float(seed % 3);
      g = 0.14f + 0.18f * t + stripe;
      b = 0.22f + 0.3f * t + stripe + 0.04f * float(seed % 5);
      if (logo) {
        float dx = float(x) - 64, dy = float(y) - 36;
        float d = std::sqrt(dx * dx + dy * dy);
        // The order matters: the gold disc first, then a smaller dark one that leaves a ring 7
        // pixels wide, then the gold cross inside it.
        if (d < 22) { r = 0.95f; g = 0.75f; b = 0.2f; }
        if (d < 15) { r = 0.15f; g = 0.15f; b = 0.2f; }
        if (d < 15 && (std::abs(dx) < 2 || std::abs(dy) < 2)) { r = 0.95f; g = 0.75f; b = 0.2f; }
      }
    });
  }
  if (n == "tab_selected" || n == "highlight" || n == "env_highlight" || n == "glow" || n == "equipped" || n == "new" ||
      n == "level_highlight" || n == "level_locked" || n == "level_open" ||
      n == "roulette_tick")
    return paint(S, S, [n](int x, int y, float& r, float& g, float& b, float& a) {
      float edge = float(std::min({x, y, S - 1 - x, S - 1 - y}));
      // `edge` is the distance to the nearest border. Glow fades in from clear at the border to
      // 0.6 at 20 pixels and beyond; the rest have a solid four-pixel border round a faint fill.
      a = n == "glow" ? std::clamp(edge / 20.0f, 0.0f, 1.0f) * 0.6f : (edge < 4 ? 1.0f : 0.25f);
      if (n == "new" || n == "roulette_tick") { r = 1; g = 0.3f; b = 0.2f; a = 1; }
      // The max lifts only the faint fill to 0.6; the border stays at 1.
      if (n == "level_locked") { r = g = b = 0.45f; a = std::max(a, 0.6f); }
      if (n == "level_open") { r = 0.3f; g = 0.75f; b = 0.35f; a = std::max(a, 0.6f); }
    });
  // The fallback for whole families of names: a member of one gets here only when no earlier test
  // has drawn it.
  if (startsWith(n, "gift_") || startsWith(n, "weapon_") || startsWith(n, "portrait_") || startsWith(n, "icon_") ||
      startsWith(n, "avatar_") || startsWith(n, "rank_") || startsWith(n, "talent_") || startsWith(n, "member_") ||
      n == "grenade" || n == "medikit") {
    // A badge: a coloured disc with a light band, its hue from the name, so each looks its own.
    uint32_t h = 2166136261u;
    for (char c : n) h = (h ^ uint8_t(c)) * 16777619u;
    float hr = 0.4f + 0.6f * float(h & 255) / 255, hg = 0.4f + 0.6f * float((h >> 8) & 255) / 255,
          hb = 0.4f + 0.6f * float((h >> 16) & 255) / 255;
    return paint(S, S, [=](int x, int y, float& r, float& g, float& b, float& a) {
      a = disc(31.5f, 31.5f, 30, x, y);
      // Gifts get an upright band too, so the two cross like a ribbon on a parcel.
      bool band = std::abs(y - 32) < 6 || (startsWith(n, "gift_") && std::abs(x - 32) < 6);
      r = band ? 1.0f : hr; g = band ? 1.0f : hg; b = band ? 1.0f : hb;
    });
  }
  return std::nullopt;
}

}  // namespace backend
