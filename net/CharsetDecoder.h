// Decoding reply bytes in a character set named by a server.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarn::net {

// The bytes decoded from the named character set (names compare without regard to case);
// nothing when the set is unknown. Bytes that do not decode become U+FFFD.
std::optional<std::u16string> decodeCharset(std::string_view charset, std::string_view bytes);

}  // namespace tarn::net
