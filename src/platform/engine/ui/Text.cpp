#include "platform/engine/ui/Text.h"

#include "platform/engine/ui/ColorRecord.h"

namespace engine::ui {

void Text::reflect(FieldVisitor& v) {
  v.field("text", text);
  ColorRecord::reflect(v, "color", color);
  v.field("fontSize", fontSize);
  v.field("alignment", alignment);
  v.field("raycastTarget", raycastTarget);
}

}  // namespace engine::ui
