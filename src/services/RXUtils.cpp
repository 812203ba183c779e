#include "services/RXUtils.h"

#include "platform/sdk/UrlEncode.h"
#include "services/RXConstants.h"

namespace game {

std::string RXUtils::GetDomainStringFromEnum(DomainName d) {
  switch (d) {
    case DomainName::KESTREL_DOT_COM: return RXConstants::KEY_KESTREL_DOT_COM.get();
    case DomainName::TOLBERN_DOT_COM: return RXConstants::KEY_TOLBERN_DOT_COM.get();
    case DomainName::MARVAL_DOT_COM: return RXConstants::KEY_MARVAL_DOT_COM.get();
    case DomainName::QUENTOR_DOT_COM: return RXConstants::KEY_QUENTOR_DOT_COM.get();
    default: return "";
  }
}

bool RXUtils::IsAcceptableServerAddress(std::string_view url, bool allowLoopbackHttp) {
  auto hostAfter = [&](std::string_view scheme) -> std::string_view {
    if (url.substr(0, scheme.size()) != scheme) return {};
    std::string_view rest = url.substr(scheme.size());
    return rest.substr(0, rest.find_first_of("/?#"));
  };
  std::string_view host = hostAfter("https://");
  if (!host.empty()) return host.find_first_of(" @\\") == std::string_view::npos;
  if (!allowLoopbackHttp) return false;
  host = hostAfter("http://");
  host = host.substr(0, host.find(':'));
  return host == "127.0.0.1" || host == "localhost";
}

std::string RXUtils::StorePageAddress(std::string_view packageIdentifier) {
  return "market://details?id=" + sdk::UrlEncode(packageIdentifier);
}

std::string RXUtils::MailtoAddress(std::string_view to, std::string_view subject, std::string_view body) {
  return "mailto:" + sdk::UrlEncode(to) + "?subject=" + sdk::UrlEncode(subject) + "&body=" + sdk::UrlEncode(body);
}

}  // namespace game
