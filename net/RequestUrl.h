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

}  // namespace tarn::net
