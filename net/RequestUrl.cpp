// URL clean-up before a transfer and host extraction for messages that must not carry secrets.
#include "net/RequestUrl.h"

#include "platform/AsciiText.h"
#include "platform/TextCodec.h"

namespace tarn::net {

namespace {

// Control bytes, space, DEL and every non-ASCII byte; '%' and the reserved characters are kept.
bool needsEscape(unsigned char byte) {
    return byte <= 0x20 || byte >= 0x7F;
}

}  // namespace

// Escapes after conversion to UTF-8, so 'ä' becomes %C3%A4 and a space becomes %20, while an
// existing %20 stays as it is.
std::string requestUrl(std::u16string_view url) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const std::string utf8 = platform::utf16ToUtf8(url);
    std::string out;
    out.reserve(utf8.size());
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (needsEscape(byte)) {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        } else {
            out += c;
        }
    }
    return out;
}

std::string hostOfUrl(std::string_view url) {
    const auto scheme = url.find("://");
    std::string_view rest = scheme == std::string_view::npos ? url : url.substr(scheme + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    // Credentials written into the URL must never reach a message.
    if (const auto at = rest.rfind('@'); at != std::string_view::npos) {
        rest = rest.substr(at + 1);
    }
    if (!rest.empty() && rest.front() == '[') {
        rest = rest.substr(0, rest.find(']') + 1);
    } else {
        rest = rest.substr(0, rest.find(':'));
    }
    return rest.empty() ? std::string("(no host)") : std::string(rest);
}

bool isHttpsUrl(std::string_view url) noexcept {
    constexpr std::string_view kPrefix = "https://";
    return url.size() >= kPrefix.size() &&
           platform::equalsIgnoringAsciiCase(url.substr(0, kPrefix.size()), kPrefix);
}

}  // namespace tarn::net
