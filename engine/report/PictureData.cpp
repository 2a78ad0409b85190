// The image inside a picture view's Picture.PropData.
#include "engine/report/PictureData.h"

#include <cstdint>

namespace tarn::engine {
namespace {

// Maps one hex digit in either case to 0–15; any other character gives -1, which decodeHex treats
// as not hex.
int hexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') {
        return c - u'0';
    }
    if (c >= u'A' && c <= u'F') {
        return c - u'A' + 10;
    }
    if (c >= u'a' && c <= u'f') {
        return c - u'a' + 10;
    }
    return -1;
}

// Pairs digits high then low, skipping blanks and line breaks anywhere, even between the two
// digits of a byte: "4 1 4A" gives 4*16+1 = 65 and 4*16+10 = 74. A non-hex character or a digit
// left over without a partner makes the whole result empty, not a partial one.
std::string decodeHex(std::u16string_view hex) {
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    int high = -1;
    for (char16_t c : hex) {
        if (c == u' ' || c == u'\r' || c == u'\n' || c == u'\t') {
            continue;
        }
        int digit = hexDigit(c);
        if (digit < 0) {
            return {};
        }
        if (high < 0) {
            high = digit;
        } else {
            bytes.push_back(static_cast<char>(high * 16 + digit));
            high = -1;
        }
    }
    return high < 0 ? bytes : std::string();
}

// Length of the leading class name record ("\x09TPngImage"), 0 when there is none.
std::size_t classNameLength(std::string_view bytes) {
    if (bytes.empty()) {
        return 0;
    }
    // The first byte is read unsigned so that a byte of 0x80 or more counts as a length above 63
    // rather than a negative one.
    auto length = static_cast<std::uint8_t>(bytes[0]);
    if (length < 2 || length > 63 || bytes.size() <= length || bytes[1] != 'T') {
        return 0;
    }
    // The check covers the length byte's whole count, starting with the 'T'. For a length of 9
    // followed by "TPngImage", bytes 1..9 are letters and digits, so 10 bytes are skipped.
    for (std::size_t i = 1; i <= length; ++i) {
        char c = bytes[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) {
            return 0;
        }
    }
    return 1 + length;
}

// The picture class a report file names for the image's format; empty for another format.
std::string_view pictureClassOf(std::string_view bytes) {
    if (bytes.starts_with("\x89PNG\r\n\x1a\n")) {
        return "TPngImage";
    }
    if (bytes.starts_with("\xff\xd8\xff")) {
        return "TJPEGImage";
    }
    // A bitmap also needs more than 14 bytes, so a short text that merely starts with "BM" is not
    // taken for one.
    if (bytes.size() > 14 && bytes.starts_with("BM")) {
        return "TBitmap";
    }
    return {};
}

void appendHex(std::u16string& out, std::uint8_t byte) {
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    out.push_back(kDigits[byte >> 4]);
    out.push_back(kDigits[byte & 0x0f]);
}

}  // namespace

std::u16string propDataFromPictureBytes(std::string_view bytes) {
    const std::string_view className = pictureClassOf(bytes);
    if (className.empty()) {
        return {};
    }
    // The record is the name's length as one byte, then the name, the same shape that
    // classNameLength recognises when reading.
    std::string record(1, static_cast<char>(className.size()));
    record += className;
    if (className == "TBitmap") {  // a bitmap's size leads it, least significant byte first
        // Four bytes of the file's size, lowest first: 300 bytes give 0x2C, 0x01, 0x00, 0x00.
        for (int shift = 0; shift < 32; shift += 8) {
            record.push_back(static_cast<char>((bytes.size() >> shift) & 0xff));
        }
    }
    std::u16string hex;
    hex.reserve(2 * (record.size() + bytes.size()));
    for (char c : record) {
        appendHex(hex, static_cast<std::uint8_t>(c));
    }
    for (char c : bytes) {
        appendHex(hex, static_cast<std::uint8_t>(c));
    }
    return hex;
}

std::string bytesFromHex(std::u16string_view hex) {
    return decodeHex(hex);
}

std::string pictureBytesFromPropData(std::u16string_view hex) {
    auto bytes = decodeHex(hex);
    auto skip = classNameLength(bytes);
    if (skip == 0) {
        return bytes;
    }
    std::string_view rest(bytes);
    rest.remove_prefix(skip);
    // Bitmaps carry their size before the file itself.
    if (rest.size() > 4 && rest.substr(4).starts_with("BM")) {
        rest.remove_prefix(4);
    }
    return std::string(rest);
}

}  // namespace tarn::engine
