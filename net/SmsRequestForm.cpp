// Builds the body that the SMS gateway's send page receives.
#include "net/SmsRequestForm.h"

#include <algorithm>

#include "platform/AsciiText.h"
#include "platform/TextCodec.h"

namespace tarn::net {

namespace {

// Blank as the platform's trim sees it: nothing but spaces and control characters.
bool isBlank(std::u16string_view text) {
    return platform::trimmed(text).empty();
}

// The set left unescaped: ASCII letters, digits and * - . _, tested per UTF-8 byte, so each byte
// of a multi-byte character falls through to %XX.
bool keptAsIs(unsigned char byte) {
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
           (byte >= '0' && byte <= '9') || byte == '*' || byte == '-' || byte == '.' || byte == '_';
}

void appendEncoded(std::string& out, std::u16string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // Encoding runs over UTF-8 bytes, so one character such as U+00E9 becomes two escapes, %C3%A9.
    for (const char c : platform::utf16ToUtf8(text)) {
        const auto byte = static_cast<unsigned char>(c);
        if (keptAsIs(byte)) {
            out += c;
        } else if (byte == ' ') {
            out += '+';
        } else {
            out += '%';
            // High nibble first, upper-case hex: byte 0x2F gives %2F.
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
}

}  // namespace

std::vector<std::u16string> smsFormLines(const SmsMessage& message) {
    // Only the blank test trims; a non-blank body is sent with its surrounding spaces, and a blank
    // one as a single dot so the field is never empty.
    const std::u16string messageLine = isBlank(message.body)
                                           ? std::u16string(u"message=.")
                                           : u"message=" + std::u16string(message.body);
    // Values go in raw; an '=' or '&' inside them is escaped later, because urlEncodeFormLines
    // splits each line only at its first '='.
    return {
        u"password=" + std::u16string(message.password),
        u"smsNumber=" + std::u16string(message.lineNumber),
        u"destination=" + std::u16string(message.receiver),
        u"username=" + std::u16string(message.userName),
        messageLine,
        u"min1=" + std::u16string(message.min1Text),
        message.isFlash ? u"isFlash=true" : u"isFlash=false",
    };
}

std::string urlEncodeFormLines(const std::vector<std::u16string>& lines) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::u16string& line = lines[i];
        // '&' goes only between pairs, so the body has no leading or trailing separator.
        if (i > 0) {
            out += '&';
        }
        // Only the first '=' splits, so u"password=a=b" encodes as password=a%3Db.
        const std::size_t eq = line.find(u'=');
        const std::u16string_view whole(line);
        // With no '=', substr(0, npos) takes the whole line as the name and no '=' is written.
        appendEncoded(out, whole.substr(0, eq));
        if (eq != std::u16string::npos) {
            out += '=';
            appendEncoded(out, whole.substr(eq + 1));
        }
    }
    return out;
}

}  // namespace tarn::net
