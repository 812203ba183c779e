/*
 * Puts the backdrop's object last among its siblings on each enable.
 */
#include "platform/engine/ui/Backdrop.h"

#include "platform/engine/Transform.h"

namespace engine::ui {

void Backdrop::OnEnable() { transform().SetAsLastSibling(); }

}  // namespace engine::ui
