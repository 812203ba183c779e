#include "services/RXUtils.h"

#include "platform/sdk/UrlEncode.h"
#include "platform/sdk/UrlParts.h"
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
  // https may go to any host: it only needs one, and no credentials (an '@' before the path).
  // That is read from the text without loading the network stack, so the start-up check of the
  // configured addresses stays cheap.
  constexpr std::string_view kHttps = "https://";
  if (url.size() > kHttps.size() && url.substr(0, kHttps.size()) == kHttps) {
    const std::string_view authority = url.substr(kHttps.size(), url.substr(kHttps.size()).find_first_of("/?#"));
    return !authority.empty() && authority.front() != ':' && authority.find_first_of("@ \t\r\n\\") == std::string_view::npos;
  }
  // Plain http only to this machine, judged on the host libcurl's parser finds (the one the
  // request would reach), never on a hand cut of the text: in "http://127.0.0.1:1@example.net/"
  // the host is example.net.
  if (!allowLoopbackHttp) return false;
  const auto parts = sdk::ParseUrl(url);
  if (!parts || parts->hasCredentials) return false;
  return parts->scheme == "http" && (parts->host == "127.0.0.1" || parts->host == "localhost");
}

std::string RXUtils::StorePageAddress(std::string_view packageIdentifier) {
  return "market://details?id=" + sdk::UrlEncode(packageIdentifier);
}

std::string RXUtils::MailtoAddress(std::string_view to, std::string_view subject, std::string_view body) {
  return "mailto:" + sdk::UrlEncode(to) + "?subject=" + sdk::UrlEncode(subject) + "&body=" + sdk::UrlEncode(body);
}

}  // namespace game
