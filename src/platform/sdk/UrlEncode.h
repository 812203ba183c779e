#pragma once
// Percent-encoding for one URL component (a query value, a mailto subject or body): every byte but
// the unreserved letters, digits and "-._~" becomes %XX with upper-case hex, space included ("%20",
// never "+"). Works on bytes, so UTF-8 text comes out as its encoded bytes.
#include <string>
#include <string_view>

namespace sdk {

std::string UrlEncode(std::string_view text);

}  // namespace sdk
