// UTF-8, UTF-16 and Latin-1 conversions; the narrow code page lives in the OS folder.
#include "platform/TextCodec.h"

#include <cstdint>

namespace tarn::platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Code points from U+10000 up are split into a surrogate pair: U+1F600 less 0x10000 is 0xF600,
// giving 0xD83D from the high ten bits and 0xDE00 from the low ten bits.
void appendUtf16(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
}

// This writes the shortest UTF-8 form for each range: U+00E9 gives 0xC3 0xA9. Its only caller,
// utf16ToUtf8, replaces lone surrogates before they get here.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Length of the sequence a lead byte announces and the range its second byte must fall in
// (the Unicode table of well-formed sequences), so that ill-formed input is replaced per
// maximal subpart, as decoders commonly do.
struct LeadInfo {
    int length;
    std::uint8_t low;
    std::uint8_t high;
};

// E0 and F0 narrow the second byte to rule out overlong forms, ED rules out encoded surrogates,
// and F4 stops at U+10FFFF. C0, C1, F5 to FF and stray continuation bytes get length 0.
LeadInfo leadInfo(std::uint8_t b) {
    if (b >= 0xC2 && b <= 0xDF) {
        return {2, 0x80, 0xBF};
    }
    if (b == 0xE0) {
        return {3, 0xA0, 0xBF};
    }
    if ((b >= 0xE1 && b <= 0xEC) || b == 0xEE || b == 0xEF) {
        return {3, 0x80, 0xBF};
    }
    if (b == 0xED) {
        return {3, 0x80, 0x9F};
    }
    if (b == 0xF0) {
        return {4, 0x90, 0xBF};
    }
    if (b >= 0xF1 && b <= 0xF3) {
        return {4, 0x80, 0xBF};
    }
    if (b == 0xF4) {
        return {4, 0x80, 0x8F};
    }
    return {0, 0, 0};
}

}  // namespace

std::u16string utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    // No more UTF-16 units than input bytes are needed, since only a four-byte sequence makes two
    // units.
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto b = static_cast<std::uint8_t>(utf8[i]);
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        const LeadInfo lead = leadInfo(b);
        if (lead.length == 0) {
            out.push_back(static_cast<char16_t>(kReplacement));
            ++i;
            continue;
        }
        // These are the lead byte's payload bits: the mask is 0x1F, 0x0F or 0x07 for lengths 2, 3
        // and 4.
        char32_t cp = b & (0xFF >> (lead.length + 1));
        std::size_t j = i + 1;
        bool ok = true;
        for (int k = 1; k < lead.length; ++k, ++j) {
            const std::uint8_t lo = k == 1 ? lead.low : 0x80;
            const std::uint8_t hi = k == 1 ? lead.high : 0xBF;
            if (j >= utf8.size() || static_cast<std::uint8_t>(utf8[j]) < lo ||
                static_cast<std::uint8_t>(utf8[j]) > hi) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (static_cast<std::uint8_t>(utf8[j]) & 0x3F);
        }
        appendUtf16(out, ok ? cp : kReplacement);
        // On failure, j points at the byte that broke the sequence. That byte is not consumed but
        // read again as a new start, so E2 82 41 gives one U+FFFD followed by 'A'.
        i = j;
    }
    return out;
}

std::string pathToUtf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

std::string utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t cp = utf16[i];
        // A high surrogate followed by a low one is combined: D83D DE00 gives 0x10000 + (0x3D <<
        // 10) + 0x200 = 0x1F600. A surrogate without its partner becomes U+FFFD.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = kReplacement;
        }
        appendUtf8(out, cp);
    }
    return out;
}

std::u16string latin1ToUtf16(std::string_view bytes) {
    std::u16string out(bytes.size(), u'\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The cast to an unsigned byte keeps bytes from 0x80 up from sign-extending, so each byte
        // maps to the code point of the same value.
        out[i] = static_cast<std::uint8_t>(bytes[i]);
    }
    return out;
}

std::string utf16ToLatin1(std::u16string_view text) {
    std::string out(text.size(), '\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Characters beyond U+00FF become '?', one per UTF-16 unit, so a surrogate pair gives two.
        out[i] = text[i] <= 0xFF ? static_cast<char>(text[i]) : '?';
    }
    return out;
}

}  // namespace tarn::platform
