// Reply decoding rules of the HTTP client; pure functions, tested without a network.
#include "net/ReplyText.h"

#include <algorithm>

#include "net/CharsetDecoder.h"
#include "platform/AsciiText.h"
#include "platform/TextCodec.h"

namespace tarn::net {

namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view trimBlanks(std::string_view text) {
    return platform::trimmed(text, kBlanks);
}

// The text before the first ';', trimmed and lower-cased: " Text/XML ; charset=x" gives
// "text/xml". Without a ';', find gives npos and the whole value is used.
std::string mediaTypeOf(std::string_view contentType) {
    return platform::asciiLower(trimBlanks(contentType.substr(0, contentType.find(';'))));
}

bool endsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// The suffix test also accepts types such as application/atom+xml; isJsonMediaType does the same
// for +json.
bool isXmlMediaType(const std::string& type) {
    return type == "text/xml" || type == "application/xml" || endsWith(type, "+xml");
}

bool isJsonMediaType(const std::string& type) {
    return type == "application/json" || endsWith(type, "+json");
}

}  // namespace

// Line breaks are normalised: "a\nb\r\nc" gives "a\r\nb\r\nc\r\n". A trailing break adds no extra
// empty line, because the loop stops at the end of the text.
std::u16string joinLinesCrLf(std::string_view body) {
    std::u16string text = platform::utf8ToUtf16(body);
    // The mark is removed after decoding, as the single UTF-16 unit U+FEFF.
    if (!text.empty() && text.front() == u'\xFEFF') {
        text.erase(0, 1);
    }
    std::u16string out;
    out.reserve(text.size() + text.size() / 16 + 2);
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t end = text.find_first_of(u"\r\n", i);
        const std::size_t stop = end == std::u16string::npos ? text.size() : end;
        out.append(text, i, stop - i);
        out += u"\r\n";
        i = stop;
        if (i < text.size()) {
            // CR LF counts as one break, and each lone CR or LF counts as one, so CR CR gives two
            // lines.
            i += (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ? 2 : 1;
        }
    }
    return out;
}

// Walks the ';'-separated parameters: 'text/html; Charset="UTF-8"' gives UTF-8. A charset with an
// empty value is skipped, and the search goes on.
std::optional<std::string> charsetOf(std::string_view contentType) {
    std::size_t pos = contentType.find(';');
    while (pos != std::string_view::npos) {
        const std::size_t next = contentType.find(';', pos + 1);
        // For the last parameter next is npos, and the length wraps to a huge number, so substr
        // takes the rest of the value.
        const std::string_view param = contentType.substr(pos + 1, next - pos - 1);
        const std::size_t eq = param.find('=');
        if (eq != std::string_view::npos &&
            platform::asciiLower(trimBlanks(param.substr(0, eq))) == "charset") {
            const std::string_view value = platform::unquoted(trimBlanks(param.substr(eq + 1)));
            if (!value.empty()) {
                return std::string(value);
            }
        }
        pos = next;
    }
    return std::nullopt;
}

std::optional<std::string> xmlDeclaredEncoding(std::string_view body) {
    if (body.starts_with("\xEF\xBB\xBF")) {
        body.remove_prefix(3);
    }
    // The declaration must be followed by whitespace, so "<?xml-stylesheet" does not count.
    if (!body.starts_with("<?xml") || body.size() < 6 ||
        std::string_view(" \t\r\n").find(body[5]) == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view decl = body.substr(0, body.find("?>"));
    std::size_t pos = decl.find("encoding");
    if (pos == std::string_view::npos) {
        return std::nullopt;
    }
    pos = decl.find_first_not_of(" \t\r\n", pos + 8);
    if (pos == std::string_view::npos || decl[pos] != '=') {
        return std::nullopt;
    }
    pos = decl.find_first_not_of(" \t\r\n", pos + 1);
    if (pos == std::string_view::npos || (decl[pos] != '"' && decl[pos] != '\'')) {
        return std::nullopt;
    }
    // The closing quote must match the opening one; encoding="" gives nothing.
    const std::size_t close = decl.find(decl[pos], pos + 1);
    if (close == std::string_view::npos || close == pos + 1) {
        return std::nullopt;
    }
    return std::string(decl.substr(pos + 1, close - pos - 1));
}

// An unknown charset name falls back to Latin-1 instead of failing; application/json without a
// charset decodes as UTF-8, and text/plain without one as Latin-1.
std::u16string decodeReplyBody(std::string_view contentType, std::string_view body) {
    const std::string type = mediaTypeOf(contentType);
    std::optional<std::string> charset = charsetOf(contentType);
    if (!charset && isXmlMediaType(type)) {
        charset = xmlDeclaredEncoding(body);
    }
    if (!charset && isJsonMediaType(type)) {
        charset = "utf-8";  // JSON is UTF-8 by definition; servers seldom say so
    }
    if (charset) {
        if (auto text = decodeCharset(*charset, body)) {
            return std::move(*text);
        }
    }
    return platform::latin1ToUtf16(body);
}

}  // namespace tarn::net
