#pragma once
// Which configuration server the services use; set on RXAllPluginsDonotDestroy in the scene.
#include <cstdint>
#include <string>

namespace game {

enum class DomainName : std::int32_t {
  NONE = 0,
  KESTREL_DOT_COM = 1,
  TOLBERN_DOT_COM = 2,
  MARVAL_DOT_COM = 3,
  QUENTOR_DOT_COM = 4,
};

// "KESTREL_DOT_COM" for value 1; a value outside the enumeration gives its decimal number.
inline std::string DomainNameToString(DomainName d) {
  switch (d) {
    case DomainName::NONE: return "NONE";
    case DomainName::KESTREL_DOT_COM: return "KESTREL_DOT_COM";
    case DomainName::TOLBERN_DOT_COM: return "TOLBERN_DOT_COM";
    case DomainName::MARVAL_DOT_COM: return "MARVAL_DOT_COM";
    case DomainName::QUENTOR_DOT_COM: return "QUENTOR_DOT_COM";
  }
  return std::to_string(int(d));
}

}  // namespace game
