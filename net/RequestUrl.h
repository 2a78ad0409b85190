// Turning a script's URL text into what the transfer library accepts, and naming its host.
#pragma once

#include <string>
#include <string_view>

namespace tarn::net {

// The URL as UTF-8 with spaces, control characters and non-ASCII bytes percent-escaped
// (as browsers send them); every other character, '%' included, is kept as written.
std::string requestUrl(std::u16string_view url);

// The host part of a URL (no scheme, credentials, port, path or query), for error messages;
// "(no host)" when there is none.
std::string hostOfUrl(std::string_view url);

// Whether the URL names the https scheme (in any letter case). A request begun over TLS may be
// redirected only to https, so that nothing it carries goes on in clear text.
bool isHttpsUrl(std::string_view url) noexcept;

}  // namespace tarn::net
