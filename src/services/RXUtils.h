#pragma once
// Small helpers of the in-house services.
#include <string>
#include <string_view>

#include "services/DomainName.h"

namespace game {

struct RXUtils {
  // The configured base address for values 1..4; "" for NONE and anything else.
  static std::string GetDomainStringFromEnum(DomainName d);
  // True for an https address with a host, and, when allowLoopbackHttp, for http://127.0.0.1 and
  // http://localhost (test servers). Every configuration request must pass this.
  static bool IsAcceptableServerAddress(std::string_view url, bool allowLoopbackHttp);
  // "market://details?id=" + the package identifier, percent-encoded.
  static std::string StorePageAddress(std::string_view packageIdentifier);
  // "mailto:" + address + "?subject=" + subject + "&body=" + body, each value percent-encoded.
  static std::string MailtoAddress(std::string_view to, std::string_view subject, std::string_view body);
};

}  // namespace game
