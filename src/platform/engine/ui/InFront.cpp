/*
 * Each enable moves the panel's object to last among its siblings.
 */
#include "platform/engine/ui/InFront.h"

#include "platform/engine/Transform.h"

namespace engine::ui {

void InFront::OnEnable() { transform().SetAsLastSibling(); }

}  // namespace engine::ui
