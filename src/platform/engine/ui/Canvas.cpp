/*
 * Reflects the canvas's sorting order, its one reflected field.
 */
#include "platform/engine/ui/Canvas.h"

namespace engine::ui {

void Canvas::reflect(FieldVisitor& v) { v.field("sortingOrder", sortingOrder); }

}  // namespace engine::ui
