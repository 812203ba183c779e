#pragma once
// Actions wired in the scene to a finished restore; they receive the restored product ids.
#include "platform/engine/Event.h"
#include "store/IAPRestoreIDs.h"

namespace game {

class RXIAPCustomEventRestore : public engine::Event<const IAPRestoreIDs&> {};

}  // namespace game
