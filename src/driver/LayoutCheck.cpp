/*
 * Inspects the UI as it stands in a world and returns a list of layout problems in words. A
 * LayoutCheck comes from open(), which loads the video and font libraries and the glyph atlas
 * needed to measure text. problems() walks the active canvases in draw order, gathers what is
 * visible as rectangles, and then compares these with the safe area, the platform's overlays and
 * each other. Draw order matters throughout, because the last backdrop met decides which widgets
 * the rectangle checks look at.
 */
#include "driver/LayoutCheck.h"

#include <algorithm>

#include "platform/backend/GlyphAtlas.h"
#include "platform/backend/SdlLibrary.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Backdrop.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasSpace.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "scenes/UiLayout.h"

namespace driver {
namespace {

using engine::ui::Rect;

constexpr float kSlack = 0.5f;  // canvas units: touching edges and rounding are no overlap

struct Widget {
  engine::GameObject* object;
  std::string path;
  Rect rect;      // what it covers: the box, or a text's glyphs
  bool stacks;    // it, or an ancestor, is marked to lie over others
};

std::string pathOf(const engine::GameObject& g) {
  std::string p = g.name;
  for (const engine::Transform* t = g.transform().parent(); t; t = t->parent()) p = t->gameObject().name + "/" + p;
  return p;
}

bool overlap(const Rect& a, const Rect& b) {
  // The shared part must exceed the slack on both axes. Boxes spanning 0 to 100 and 99.6 to 200
  // share 0.4 and pass; from 99 they share 1 and overlap, if their heights do too.
  return std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x) > kSlack && std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y) > kSlack;
}

bool contains(const Rect& outer, const Rect& inner) {
  // The inner box may stick out by up to the slack on each side and still count as contained.
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack && inner.xMax() <= outer.xMax() + kSlack &&
         inner.yMax() <= outer.yMax() + kSlack;
}

bool isAncestor(const engine::GameObject& a, const engine::GameObject& b) {
  for (const engine::Transform* t = b.transform().parent(); t; t = t->parent())
    if (&t->gameObject() == &a) return true;
  return false;
}

bool visibleImage(const engine::ui::Image& i) {
  // The two alphas multiply, so 0.1 and 0.1 give 0.01 and the image counts as invisible. A filled
  // image with nothing filled draws nothing either.
  if (!i.enabled() || i.color.a * i.sprite.color.a < 0.02f) return false;
  return i.type != engine::ui::Image::Type::Filled || i.fillAmount() > 0;
}

}  // namespace

LayoutCheck::LayoutCheck() = default;
// Defined where GlyphAtlas is a complete type, which deleting it through atlas_ requires.
LayoutCheck::~LayoutCheck() = default;

std::unique_ptr<LayoutCheck> LayoutCheck::open(std::string& error) {
  if (!backend::SdlLibrary::video(error)) return nullptr;
  // The library must be loaded before this call. The result is kept for the whole process, so a
  // failed start is not tried again by a later open().
  static const bool ttf = backend::sdl().TTF_Init() == 0;  // once per process, as the window does
  if (!ttf) {
    error = std::string("cannot start the font library: ") + backend::sdl().SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<LayoutCheck> c(new LayoutCheck());
  c->atlas_ = std::make_unique<backend::GlyphAtlas>();
  if (!c->atlas_->open(backend::GlyphAtlas::defaultFontPath(), error)) return nullptr;
  return c;
}

std::vector<std::string> LayoutCheck::problems(engine::World& w) {
  std::vector<std::string> out;
  const Rect safe = engine::ui::CanvasSpace::of(w.app()).safe;
  // Canvases in draw order; widgets in draw order within each.
  std::vector<engine::ui::Canvas*> canvases;
  for (auto* c : w.FindObjectsOfType<engine::ui::Canvas>())
    if (c->isActiveAndEnabled()) canvases.push_back(c);
  // Stable, so canvases with equal sorting order keep the order in which they were found.
  std::stable_sort(canvases.begin(), canvases.end(), [](auto* a, auto* b) { return a->sortingOrder < b->sortingOrder; });
  std::vector<Widget> drawn;
  std::vector<Widget> covers;  // what the platform draws over the game (the ad banner)
  std::size_t firstShown = 0;  // widgets before the last backdrop are behind a screen or dialog
  std::vector<std::pair<std::size_t, std::string>> textProblems;  // with the draw position they were met at
  // The lambda receives itself as `self` to recurse. `stacked` is handed down, so marking one
  // object exempts its whole subtree from the overlap check.
  auto walk = [&](auto&& self, engine::GameObject& g, bool root, bool stacked, bool overlay) -> void {
    if (!g.activeInHierarchy()) return;
    // A nested canvas has its own entry in the list and is walked from there with its own sorting
    // order; going into it here would record its widgets twice.
    if (!root && g.GetComponent<engine::ui::Canvas>()) return;
    const std::string path = pathOf(g);
    stacked = stacked || scenes::UiLayout::stacks(path);
    // Set before the backdrop's own image is added, so the backdrop itself is among the widgets
    // checked. A later backdrop replaces an earlier one.
    if (auto* b = g.GetComponent<engine::ui::Backdrop>(); b && b->enabled()) firstShown = drawn.size();
    auto* rt = g.GetComponent<engine::ui::RectTransform>();
    if (rt && !root && overlay) {
      // The platform's own page: only what it covers of the game counts (its outermost widgets).
      auto* img = g.GetComponent<engine::ui::Image>();
      auto* button = g.GetComponent<engine::ui::Button>();
      if ((img && visibleImage(*img)) || (button && button->enabled())) {
        covers.push_back({&g, path, rt->canvasRect(), false});
        // Children of a recorded cover are not visited, so one banner gives one entry. An
        // invisible object is not recorded and the walk goes on to its children.
        return;
      }
    } else if (rt && !root) {
      Rect box = rt->canvasRect();
      auto* img = g.GetComponent<engine::ui::Image>();
      auto* text = g.GetComponent<engine::ui::Text>();
      auto* button = g.GetComponent<engine::ui::Button>();
      const bool shown = (img && visibleImage(*img)) || (button && button->enabled());
      if (shown) drawn.push_back({&g, path, box, stacked});
      if (text && text->enabled() && !text->text.empty() && text->color.a > 0.02f && box.width > 0 && box.height > 0) {
        auto placed = atlas_->place(text->text, box, float(text->fontSize), text->alignment);
        // Text may exceed its box by one canvas unit: in a box 200 wide a line of 200.8 fits and
        // one of 201.5 does not. Total height and each line's width are tested separately.
        bool fits = placed.ink.height <= box.height + 1;
        for (const auto& l : placed.lines) fits = fits && l.width <= box.width + 1;
        if (!fits) textProblems.push_back({drawn.size(), "text does not fit: " + path + " (\"" + text->text + "\" at " + std::to_string(text->fontSize) + ")"});
        // Catches a caption that only repeats a name, such as "Play" on an object Play or on the
        // Label child of Play.
        if (text->text == g.name || (g.name == "Label" && g.transform().parent() && text->text == g.transform().parent()->gameObject().name))
          textProblems.push_back({drawn.size(), "shows its object name: " + path});
        // Text without a visible box of its own counts only where its glyphs are, so the empty
        // part of a wide text box causes no overlap.
        if (!shown) drawn.push_back({&g, path, placed.ink, stacked});
      }
    }
    for (int i = 0; i < g.transform().childCount(); ++i)
      self(self, g.transform().GetChild(i)->gameObject(), false, stacked, overlay);
  };
  for (auto* c : canvases) walk(walk, c->gameObject(), true, false, c->platformOverlay);

  for (const auto& [at, problem] : textProblems)
    if (at >= firstShown) out.push_back(problem);
  std::vector<Widget> shown(drawn.begin() + std::ptrdiff_t(firstShown), drawn.end());
  for (const Widget& a : shown) {
    const Rect& r = a.rect;
    if (r.x < safe.x - kSlack || r.y < safe.y - kSlack || r.xMax() > safe.xMax() + kSlack || r.yMax() > safe.yMax() + kSlack)
      out.push_back("outside the safe area: " + a.path);
  }
  for (const Widget& a : shown)
    for (const Widget& c : covers)
      if (overlap(a.rect, c.rect)) out.push_back("under " + c.path + ": " + a.path);
  // Takes each pair once, with `a` drawn before `b`. Three relations are accepted: either one is
  // marked to stack, one lies wholly inside the other, as a caption on its button, or one is an
  // ancestor of the other. Two separate buttons spanning 0 to 100 and 90 to 190 in the same row
  // are reported.
  for (std::size_t i = 0; i < shown.size(); ++i)
    for (std::size_t j = i + 1; j < shown.size(); ++j) {
      const Widget& a = shown[i];
      const Widget& b = shown[j];
      if (a.stacks || b.stacks || !overlap(a.rect, b.rect)) continue;
      if (contains(a.rect, b.rect) || contains(b.rect, a.rect)) continue;
      if (isAncestor(*a.object, *b.object) || isAncestor(*b.object, *a.object)) continue;
      out.push_back("overlap: " + a.path + " and " + b.path);
    }
  return out;
}

}  // namespace driver
