/*
 * Keeps the circle's flag in step with its scene object; the flag changes even when no circleArea
 * is assigned.
 */
#include "kit/kits/MinimapItem.h"

namespace kits {

void MinimapItem::HideCircleArea() {
  circleVisible = false;
  if (circleArea) circleArea->SetActive(false);
}

void MinimapItem::ShowCircleArea() {
  circleVisible = true;
  if (circleArea) circleArea->SetActive(true);
}

void MinimapItem::reflect(engine::FieldVisitor& v) {
  v.field("visible", visible);
  v.field("circleVisible", circleVisible);
  v.field("circleRadius", circleRadius);
  v.field("circleArea", circleArea);
}

}  // namespace kits
