// Text helpers of the report scripts.
#include "report/HostTextFunctions.h"

#include <cstdint>

namespace tarn::report {

namespace {

// Printable ASCII characters that are still escaped; isCopied tests membership with find, so
// adding a character here is enough to have it escaped.
constexpr std::u16string_view kEscapedAscii = u"*<>#%\"{}|\\^[]`";
constexpr char16_t kHexDigits[] = u"0123456789ABCDEF";
constexpr char32_t kReplacementCharacter = 0xFFFD;

bool isCopied(char16_t c) {
    return c >= 33 && c <= 127 && kEscapedAscii.find(c) == kEscapedAscii.npos;
}

bool isHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool isLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Writes one byte as % and two upper-case hex digits, high nibble first, so 0xE9 becomes %E9.
void appendEscapedByte(std::u16string& out, unsigned byte) {
    out += u'%';
    out += kHexDigits[(byte >> 4) & 0xF];
    out += kHexDigits[byte & 0xF];
}

// UTF-8 encoding of one code point with every byte escaped: U+00E9 is below 0x800, so it gives
// 0xC3 (0xC0 | 0xE9 >> 6) and 0xA9 (0x80 | 0x29), written %C3%A9.
void appendEscapedCodePoint(std::u16string& out, char32_t cp) {
    if (cp < 0x80) {
        appendEscapedByte(out, cp);
    } else if (cp < 0x800) {
        appendEscapedByte(out, 0xC0 | (cp >> 6));
        appendEscapedByte(out, 0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        appendEscapedByte(out, 0xE0 | (cp >> 12));
        appendEscapedByte(out, 0x80 | ((cp >> 6) & 0x3F));
        appendEscapedByte(out, 0x80 | (cp & 0x3F));
    } else {
        appendEscapedByte(out, 0xF0 | (cp >> 18));
        appendEscapedByte(out, 0x80 | ((cp >> 12) & 0x3F));
        appendEscapedByte(out, 0x80 | ((cp >> 6) & 0x3F));
        appendEscapedByte(out, 0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::u16string StringReplace(std::u16string_view base, std::u16string_view anyStr,
                             std::u16string_view toStr) {
    // Without this return the loop would never end: an empty pattern is found again at from, and
    // from never advances.
    if (anyStr.empty()) {
        return std::u16string(base);
    }
    std::u16string result;
    result.reserve(base.size());
    std::size_t from = 0;
    // Searching resumes after each match, so matches do not overlap and the inserted toStr is
    // never searched again: "aaa" with "aa" replaced by "X" gives "Xa".
    for (std::size_t at = base.find(anyStr); at != base.npos; at = base.find(anyStr, from)) {
        result.append(base.substr(from, at - from));
        result.append(toStr);
        from = at + anyStr.size();
    }
    result.append(base.substr(from));
    return result;
}

std::u16string Encoding_UTF8(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (isCopied(c)) {
            out += c;
        } else if (isHighSurrogate(c) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            // Combines the pair: U+D83D U+DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600,
            // which is written %F0%9F%98%80.
            const char32_t cp = 0x10000 + ((char32_t{c} - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            appendEscapedCodePoint(out, cp);
            ++i;
        } else if (isHighSurrogate(c) || isLowSurrogate(c)) {
            appendEscapedCodePoint(out, kReplacementCharacter);
        } else {
            // Space, control characters and every other character outside 33..127 end here; space
            // becomes %20.
            appendEscapedCodePoint(out, c);
        }
    }
    return out;
}

}  // namespace tarn::report
