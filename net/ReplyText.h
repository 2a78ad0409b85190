// How the HTTP client turns reply bytes into text: GET bodies as UTF-8 lines, POST bodies by
// their declared character set.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarn::net {

// A GET body: UTF-8 (a leading byte-order mark dropped), split at CR LF, CR or LF, each line
// followed by CR LF; an empty body gives the empty text.
std::u16string joinLinesCrLf(std::string_view body);

// A POST reply: the charset parameter of contentType; for XML media types without one, the
// encoding of the XML declaration; for JSON without one, UTF-8; else each byte as Latin-1.
std::u16string decodeReplyBody(std::string_view contentType, std::string_view body);

// The charset parameter of a Content-Type value, unquoted; nothing when absent.
std::optional<std::string> charsetOf(std::string_view contentType);

// The encoding named by a leading XML declaration; nothing when there is none.
std::optional<std::string> xmlDeclaredEncoding(std::string_view body);

}  // namespace tarn::net
