/*
 * Hands each field of a text to the visitor under its name, for reading or writing.
 */
#include "platform/engine/ui/Text.h"

#include "platform/engine/FieldVisitor.h"

namespace engine::ui {

void Text::reflect(FieldVisitor& v) {
  v.field("text", text);
  v.field("color", color);
  v.field("fontSize", fontSize);
  v.field("alignment", alignment);
  v.field("raycastTarget", raycastTarget);
}

}  // namespace engine::ui
