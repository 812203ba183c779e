/*
 * Turns anchors, offsets and scale into rectangles by walking up the parent chain. frame()
 * recurses to the topmost rectangle, which starts from the safe area, and each level places itself
 * in its parent's unscaled size before applying scale. canvasRect() reads that result, while
 * localRect() stops at the parent's space.
 */
#include "platform/engine/ui/RectTransform.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasSpace.h"
#include "platform/engine/FieldVisitor.h"

namespace engine::ui {

namespace {
Vector2 mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
const Vector2 kOne{1, 1};

RectTransform* parentRect(const Transform& t) {
  Transform* p = t.parent();
  return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}
}  // namespace

Vector2 RectTransform::offsetMin() const { return anchoredPosition - mul(sizeDelta, pivot); }
Vector2 RectTransform::offsetMax() const { return anchoredPosition + mul(sizeDelta, kOne - pivot); }

void RectTransform::SetOffsetMin(Vector2 v) {
  // Read before sizeDelta changes, because offsetMax() depends on it. With size 100, pivot 0.5 and
  // position 0, a new minimum of -20 gives size 70 and position 15, so the maximum stays 50.
  Vector2 keep = offsetMax();
  sizeDelta = keep - v;
  anchoredPosition = v + mul(sizeDelta, pivot);
}

void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 keep = offsetMin();
  sizeDelta = v - keep;
  anchoredPosition = keep + mul(sizeDelta, pivot);
}

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  anchoredPosition = {};
  sizeDelta = {};
}

bool RectTransform::isCanvasRoot() const {
  // A Canvas nested under another RectTransform is laid out like an ordinary child.
  return GetComponent<Canvas>() != nullptr && parentRect(transform()) == nullptr;
}

Rect RectTransform::layoutIn(Vector2 parentSize) const {
  Vector2 a0 = mul(parentSize, anchorMin);
  Vector2 a1 = mul(parentSize, anchorMax);
  Vector2 size = (a1 - a0) + sizeDelta;
  // The pivot also picks the reference point between the anchors. In a parent 200 wide, with both
  // anchors and pivot 0.5, size 100 and position 10, the pivot lands at 110 and the left edge at
  // 60.
  Vector2 pivotPos = a0 + mul(a1 - a0, pivot) + anchoredPosition;
  Vector2 lo = pivotPos - mul(size, pivot);
  return {lo.x, lo.y, size.x, size.y};
}

Rect RectTransform::safeArea() const {
  const CanvasSpace space = CanvasSpace::of(world().app());
  const Canvas* c = GetComponent<Canvas>();
  return c && c->platformOverlay ? space.display : space.safe;
}

RectTransform::Frame RectTransform::frame() const {
  if (isCanvasRoot()) {
    Rect safe = safeArea();
    return {safe.min(), kOne, safe.size()};
  }
  RectTransform* p = parentRect(transform());
  Frame pf;
  if (p) pf = p->frame();
  else {
    Rect safe = safeArea();
    pf = {safe.min(), kOne, safe.size()};
  }
  Rect r = layoutIn(pf.size);
  Vector2 s{transform().localScale.x, transform().localScale.y};
  // Scaling about the pivot moves the lower-left corner towards or away from it.
  Vector2 pivotPos = r.min() + mul(r.size(), pivot);
  // Continuing that example, a scale of 2 moves the left edge from 60 to 10.
  Vector2 lo = pivotPos - mul(mul(r.size(), pivot), s);
  // The size stays unscaled so that children lay out in local units and the scale is applied once,
  // through the frame.
  return {pf.origin + mul(pf.scale, lo), mul(pf.scale, s), r.size()};
}

Rect RectTransform::localRect() const {
  if (isCanvasRoot()) return {0, 0, safeArea().width, safeArea().height};
  RectTransform* p = parentRect(transform());
  return layoutIn(p ? p->frame().size : safeArea().size());
}

Rect RectTransform::canvasRect() const {
  Frame f = frame();
  Vector2 size = mul(f.size, f.scale);
  return {f.origin.x, f.origin.y, size.x, size.y};
}

void RectTransform::reflect(FieldVisitor& v) {
  v.field("anchorMin", anchorMin);
  v.field("anchorMax", anchorMax);
  v.field("anchoredPosition", anchoredPosition);
  v.field("sizeDelta", sizeDelta);
  v.field("pivot", pivot);
}

}  // namespace engine::ui
