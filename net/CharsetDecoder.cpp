// UTF-8 and Latin-1 directly; every other character set a server may name through iconv.
#include "net/CharsetDecoder.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "platform/AsciiText.h"
#include "platform/TextCodec.h"

namespace tarn::net {

namespace {

bool isUtf8Name(const std::string& name) {
    return name == "utf-8" || name == "utf8";
}

bool isLatin1Name(const std::string& name) {
    return name == "iso-8859-1" || name == "iso8859-1" || name == "iso_8859-1" ||
           name == "latin1" || name == "l1" || name == "us-ascii" || name == "ascii";
}

struct IconvClose {
    void operator()(iconv_t cd) const noexcept { iconv_close(cd); }
};
using Iconv = std::unique_ptr<std::remove_pointer_t<iconv_t>, IconvClose>;

// Converts to UTF-8; an undecodable byte becomes U+FFFD and decoding goes on after it.
std::string iconvToUtf8(iconv_t cd, std::string_view bytes) {
    static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    std::string out;
    char buffer[4096];
    char* in = const_cast<char*>(bytes.data());  // iconv's interface is not const-correct
    std::size_t inLeft = bytes.size();
    while (inLeft > 0) {
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
        if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) {
            out += kReplacement;
            // EILSEQ skips one byte; EINVAL is a sequence cut off at the end.
            const std::size_t skip = errno == EILSEQ ? 1 : inLeft;
            in += skip;
            inLeft -= skip;
        }
    }
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    iconv(cd, nullptr, nullptr, &outPtr, &outLeft);  // ends a shift state of stateful sets
    out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
    return out;
}

}  // namespace

std::optional<std::u16string> decodeCharset(std::string_view charset, std::string_view bytes) {
    const std::string name = platform::asciiLower(charset);
    if (isUtf8Name(name)) {
        return platform::utf8ToUtf16(bytes);
    }
    if (isLatin1Name(name)) {
        return platform::latin1ToUtf16(bytes);
    }
    if (name.empty()) {
        return std::nullopt;
    }
    const iconv_t raw = iconv_open("UTF-8", name.c_str());
    if (raw == reinterpret_cast<iconv_t>(-1)) {
        return std::nullopt;
    }
    const Iconv cd(raw);
    return platform::utf8ToUtf16(iconvToUtf8(cd.get(), bytes));
}

}  // namespace tarn::net
