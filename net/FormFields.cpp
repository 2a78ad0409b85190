// Builds the multipart/form-data body part by part, so its size is known before it is sent.
#include "net/FormFields.h"

#include <cstdio>
#include <random>
#include <utility>

#include "platform/TextCodec.h"

namespace tarn::net {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";
constexpr std::size_t kMaxQpLine = 76;  // encoded line length, soft-break '=' included

// Four random 32-bit values in eight hex digits each follow the 24-character prefix, giving a
// 56-character boundary; chunk holds eight digits plus the terminator.
std::string randomBoundary() {
    std::random_device source;
    std::string boundary = "--------TarnFormBoundary";
    for (int i = 0; i < 4; ++i) {
        char chunk[9];
        std::snprintf(chunk, sizeof chunk, "%08X", static_cast<unsigned>(source()));
        boundary += chunk;
    }
    return boundary;
}

// A quote or line break in a name would end the header early; they are written as %22, %0D,
// %0A, as browsers do.
std::string escapedName(std::u16string_view name) {
    // Works on the UTF-8 bytes: a name a"b becomes a%22b, and every other byte, multi-byte
    // sequences included, passes through unchanged.
    std::string out;
    for (const char c : platform::utf16ToUtf8(name)) {
        if (c == '"' || c == '\r' || c == '\n') {
            out += '%';
            out += kHex[static_cast<unsigned char>(c) >> 4];
            out += kHex[static_cast<unsigned char>(c) & 0x0F];
        } else {
            out += c;
        }
    }
    return out;
}

// Printable ASCII other than '=' stays literal, and so does a blank that is not the last byte;
// everything else becomes =XX, so the Latin-1 byte 0xE9 becomes =E9.
std::string quotedPrintable(std::string_view bytes) {
    std::string out;
    std::size_t lineLength = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        const bool blank = byte == ' ' || byte == '\t';
        const bool literal = (byte >= 33 && byte <= 126 && byte != '=') ||
                             (blank && i + 1 < bytes.size());  // a blank may not end the value
        std::string token(1, static_cast<char>(byte));
        if (!literal) {
            token = {'=', kHex[byte >> 4], kHex[byte & 0x0F]};
        }
        // A soft break comes before any token that would take the line past 75 characters, which
        // leaves room for the '=': at length 72 a 3-character token still fits (75), at 73 it
        // breaks (76).
        if (lineLength + token.size() > kMaxQpLine - 1) {
            out += "=\r\n";
            lineLength = 0;
        }
        out += token;
        lineLength += token.size();
    }
    return out;
}

}  // namespace

FormFields::FormFields() : m_boundary(randomBoundary()) {}

// A boundary given by the caller makes the body predictable; either way it stays fixed for the
// object's life.
FormFields::FormFields(std::string boundary) : m_boundary(std::move(boundary)) {}

// Each part is complete on its own: boundary line, headers, blank line, value, CRLF. Only body()
// adds the closing line, so parts can keep being appended.
void FormFields::AddFormField(std::u16string_view name, std::u16string_view value, bool utf8Mode) {
    std::string part = "--" + m_boundary + "\r\n";
    part += "Content-Disposition: form-data; name=\"" + escapedName(name) + "\"\r\n";
    if (utf8Mode) {
        part += "Content-Type: text/plain; charset=utf-8\r\n";
        part += "Content-Transfer-Encoding: 8bit\r\n\r\n";
        part += platform::utf16ToUtf8(value);
    } else {
        part += "Content-Type: text/plain\r\n";
        part += "Content-Transfer-Encoding: quoted-printable\r\n\r\n";
        part += quotedPrintable(platform::utf16ToLatin1(value));
    }
    part += "\r\n";
    m_parts += part;
}

void FormFields::clear() noexcept {
    m_parts.clear();
}

std::string FormFields::closingLine() const {
    return "--" + m_boundary + "--\r\n";
}

// The 6 counts the two leading and two trailing dashes and the CRLF of closingLine, so a
// 56-character boundary adds 62 bytes.
std::int64_t FormFields::size() const noexcept {
    if (m_parts.empty()) {
        return 0;
    }
    return static_cast<std::int64_t>(m_parts.size() + m_boundary.size() + 6);
}

std::string FormFields::contentType() const {
    return "multipart/form-data; boundary=" + m_boundary;
}

std::string FormFields::body() const {
    // Without fields the body is empty rather than a lone closing line, which matches size()
    // returning 0.
    return m_parts.empty() ? std::string() : m_parts + closingLine();
}

}  // namespace tarn::net
