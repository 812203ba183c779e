#pragma once
// Actions wired in the scene to a purchase button's success or failure; no arguments.
#include "platform/engine/Event.h"

namespace game {

class RXIAPCustomEventButton : public engine::Event<> {};

}  // namespace game
