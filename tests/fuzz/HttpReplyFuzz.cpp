// libFuzzer target: an arbitrary Content-Type (the first line) and body (the rest) through the
// HTTP client's reply decoding by character set, XML declaration and line joining.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "net/CharsetDecoder.h"
#include "net/ReplyText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = input.find('\n');
    const std::string_view contentType = input.substr(0, newline);
    const std::string_view body =
        newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1);
    (void)tarn::net::decodeReplyBody(contentType, body);
    (void)tarn::net::joinLinesCrLf(body);
    if (const auto charset = tarn::net::charsetOf(contentType)) {
        (void)tarn::net::decodeCharset(*charset, body);
    }
    (void)tarn::net::xmlDeclaredEncoding(body);
    for (const char* charset : {"utf-8", "windows-1256", "utf-16", "iso-8859-1"}) {
        (void)tarn::net::decodeCharset(charset, body);
    }
    return 0;
}
