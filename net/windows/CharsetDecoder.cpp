// Reply bytes in a server-named character set on Windows: UTF-8 and Latin-1 directly, UTF-16
// by hand, every other set through its Windows code page and MultiByteToWideChar.
#include "net/CharsetDecoder.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <string>

#include "platform/AsciiText.h"
#include "platform/TextCodec.h"

namespace tarn::net {

namespace {

// Exact matches on the already lower-cased name; ASCII is read as Latin-1, whose first 128 bytes
// it shares.
bool isLatin1Name(const std::string& name) {
    return name == "iso-8859-1" || name == "iso8859-1" || name == "iso_8859-1" ||
           name == "latin1" || name == "l1" || name == "us-ascii" || name == "ascii";
}

struct NamedCodePage {
    std::string_view name;
    UINT codePage;
};

// Names servers use for sets that have no number in their name.
constexpr std::array<NamedCodePage, 12> kNamedCodePages{{
    {"koi8-r", 20866},
    {"koi8-u", 21866},
    {"shift_jis", 932},
    {"windows-31j", 932},
    {"euc-jp", 20932},
    {"iso-2022-jp", 50220},
    {"gb2312", 936},
    {"gbk", 936},
    {"gb18030", 54936},
    {"big5", 950},
    {"euc-kr", 51949},
    {"tis-620", 874},
}};

// The number after a prefix ("windows-1256", "cp1256", "iso-8859-6"), 0 when there is none.
UINT numberAfter(const std::string& name, std::string_view prefix) {
    // The name must be longer than the prefix, so a bare "cp" or "windows-" gives 0 rather than an
    // empty number.
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) {
        return 0;
    }
    UINT value = 0;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        // Any non-digit after the prefix, as in "windows-1256x", rejects the name; stopping once
        // value passes 100000 keeps the next multiply far from overflowing UINT.
        if (name[i] < '0' || name[i] > '9' || value > 100000) {
            return 0;
        }
        value = value * 10 + static_cast<UINT>(name[i] - '0');
    }
    return value;
}

// Table names are tried first, then windows-N and cpN taken as the code page number itself, then
// the ISO parts mapped below.
UINT codePageOf(const std::string& name) {
    for (const auto& entry : kNamedCodePages) {
        if (entry.name == name) {
            return entry.codePage;
        }
    }
    if (const UINT n = numberAfter(name, "windows-"); n != 0) {
        return n;
    }
    if (const UINT n = numberAfter(name, "cp"); n != 0) {
        return n;
    }
    for (const std::string_view prefix : {"iso-8859-", "iso8859-", "iso_8859-"}) {
        // Only parts 2 to 16 map, e.g. iso-8859-6 to 28596; part 1 never gets here because
        // isLatin1Name catches all three spellings first.
        if (const UINT n = numberAfter(name, prefix); n >= 2 && n <= 16) {
            return 28590 + n;
        }
    }
    return 0;
}

std::u16string utf16Bytes(std::string_view bytes, bool bigEndian) {
    std::u16string out;
    // Bytes are taken in pairs, order chosen by endianness: little-endian 0x41 0x00 gives u'A'.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto hi = static_cast<unsigned char>(bytes[bigEndian ? i : i + 1]);
        const auto lo = static_cast<unsigned char>(bytes[bigEndian ? i + 1 : i]);
        out.push_back(static_cast<char16_t>(hi << 8 | lo));
    }
    // An odd trailing byte cannot form a unit and becomes one U+FFFD.
    if (bytes.size() % 2 != 0) {
        out.push_back(u'\xFFFD');
    }
    return out;
}

}  // namespace

std::optional<std::u16string> decodeCharset(std::string_view charset, std::string_view bytes) {
    // Names are compared lower-cased, so "UTF-8" and "Windows-1256" match the entries below.
    const std::string name = platform::asciiLower(charset);
    if (name == "utf-8" || name == "utf8") {
        return platform::utf8ToUtf16(bytes);
    }
    if (isLatin1Name(name)) {
        return platform::latin1ToUtf16(bytes);
    }
    // Plain "utf-16" is read as little-endian; a leading byte-order mark is neither interpreted
    // nor removed.
    if (name == "utf-16le" || name == "utf-16") {
        return utf16Bytes(bytes, false);
    }
    if (name == "utf-16be") {
        return utf16Bytes(bytes, true);
    }
    const UINT page = codePageOf(name);
    // A mapped name whose code page this system lacks is treated like an unknown name.
    if (page == 0 || !IsValidCodePage(page)) {
        return std::nullopt;
    }
    // Empty input returns early because MultiByteToWideChar reports a zero-length source as
    // failure, which the check below would turn into nullopt.
    if (bytes.empty()) {
        return std::u16string();
    }
    const int size = static_cast<int>(bytes.size());
    // The first call, with no buffer, only asks how many UTF-16 units are needed; the second fills
    // a buffer of exactly that size.
    const int length = MultiByteToWideChar(page, 0, bytes.data(), size, nullptr, 0);
    if (length <= 0) {
        return std::nullopt;
    }
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(page, 0, bytes.data(), size, wide.data(), length);
    // wchar_t is 16 bits on Windows, so each unit copies unchanged into char16_t.
    return std::u16string(wide.begin(), wide.end());
}

}  // namespace tarn::net
