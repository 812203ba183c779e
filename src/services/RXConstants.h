#pragma once
// The services' configured texts: one configuration-server base address per DomainName value
// ("https://host/"). Settings, loaded from data/services.json by scenes/ServicesBootstrap into the current
// world; empty until loaded.
#include <string>

#include "platform/engine/WorldStatic.h"

namespace game {

struct RXConstants {
  static engine::WorldStatic<std::string> KEY_KESTREL_DOT_COM;
  static engine::WorldStatic<std::string> KEY_TOLBERN_DOT_COM;
  static engine::WorldStatic<std::string> KEY_MARVAL_DOT_COM;
  static engine::WorldStatic<std::string> KEY_QUENTOR_DOT_COM;
};

}  // namespace game
