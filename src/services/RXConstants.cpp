/*
 * Defines the per-world base addresses that RXUtils::GetDomainStringFromEnum picks from by
 * DomainName value.
 */
#include "services/RXConstants.h"

namespace game {

engine::WorldStatic<std::string> RXConstants::KEY_KESTREL_DOT_COM;
engine::WorldStatic<std::string> RXConstants::KEY_TOLBERN_DOT_COM;
engine::WorldStatic<std::string> RXConstants::KEY_MARVAL_DOT_COM;
engine::WorldStatic<std::string> RXConstants::KEY_QUENTOR_DOT_COM;

}  // namespace game
