/*
 * Lists the canvas's two fields for a visitor, under their own names.
 */
#include "platform/engine/ui/Canvas.h"

namespace engine::ui {

void Canvas::reflect(FieldVisitor& v) {
  v.field("sortingOrder", sortingOrder);
  v.field("platformOverlay", platformOverlay);
}

}  // namespace engine::ui
