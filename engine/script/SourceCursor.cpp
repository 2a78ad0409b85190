// Position tracking and number scanning common to the C++Script and PascalScript lexers.
#include "engine/script/SourceCursor.h"

#include <charconv>
#include <cstdio>
#include <limits>
#include <system_error>

namespace tarn::script {

// Printable ASCII, space through tilde, is quoted as itself. Any other code unit, control or above
// 0x7E, is shown as U+ and four uppercase hex digits, so a tab gives "Unexpected character
// U+0009".
std::string unexpectedCharacter(char16_t c) {
    if (c >= 0x20 && c < 0x7F) {
        return "Unexpected character '" + std::string(1, static_cast<char>(c)) + "'";
    }
    char code[8];
    std::snprintf(code, sizeof code, "%04X", static_cast<unsigned>(c));
    return std::string("Unexpected character U+") + code;
}

// Indexes m_text without a bounds check, so callers test atEnd() or peek() first. Columns count
// UTF-16 code units, and only '\n' starts a line, so a '\r' before it takes a column.
char16_t SourceCursor::advance() {
    const char16_t c = m_text[m_offset++];
    if (c == u'\n') {
        ++m_line;
        m_column = 1;
    } else {
        ++m_column;
    }
    return c;
}

// Restores a place saved from offset() and position(); the line and column are taken as given, not
// recounted from the text.
void SourceCursor::seek(std::size_t offset, int line, int column) {
    m_offset = offset;
    m_line = line;
    m_column = column;
}

void SourceCursor::finish(Token& token) const {
    token.end = m_offset;
    token.endLine = m_line;
    token.endColumn = m_column;
}

// The file index inside `at` is dropped; the error names this cursor's file.
void SourceCursor::fail(const std::string& message, ast::Position at) const {
    throw ScriptError(message, SourcePosition{m_fileName, at.line, at.column});
}

int SourceCursor::hexDigit(char16_t c) {
    if (isDigit(c)) {
        return c - u'0';
    }
    if (c >= u'a' && c <= u'f') {
        return c - u'a' + 10;
    }
    if (c >= u'A' && c <= u'F') {
        return c - u'A' + 10;
    }
    return -1;
}

void SourceCursor::scanDecimal(Token& token, bool fraction) {
    const std::size_t start = m_offset;
    while (isDigit(peek())) {
        advance();
    }
    bool isFloat = false;
    // A fraction needs a digit after the dot, so in "1.x" the dot is left for the caller.
    if (fraction && peek() == u'.' && isDigit(peek(1))) {
        isFloat = true;
        advance();
        while (isDigit(peek())) {
            advance();
        }
    }
    if (fraction && (peek() == u'e' || peek() == u'E') &&
        (isDigit(peek(1)) || ((peek(1) == u'+' || peek(1) == u'-') && isDigit(peek(2))))) {
        isFloat = true;
        // Takes the e and then either the sign or the first exponent digit; the loop takes the
        // rest. "2e" without digits stops before the e.
        advance();
        advance();
        while (isDigit(peek())) {
            advance();
        }
    }
    // The literal is ASCII: narrow it for the standard conversions.
    std::string digits;
    for (char16_t c : slice(start)) {
        digits.push_back(static_cast<char>(c));
    }
    std::uint64_t whole = 0;
    const char* first = digits.data();
    const char* last = first + digits.size();
    const auto [end, error] = std::from_chars(first, last, whole);
    // Any other case goes to the double conversion: a float form, or digits beyond INT64_MAX, such
    // as 9223372036854775808.
    if (!isFloat && end == last && error == std::errc{} &&
        whole <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        token.kind = TokenKind::Integer;
        token.intValue = static_cast<std::int64_t>(whole);
        return;
    }
    token.kind = TokenKind::Float;
    std::from_chars(first, last, token.floatValue);
}

void SourceCursor::scanHex(Token& token, ast::Position start) {
    std::uint64_t value = 0;
    int count = 0;
    // A seventeenth digit fails, so at most 64 bits are kept. Sixteen digits with the top bit set
    // cast to a negative integer: sixteen F's give -1.
    while (hexDigit(peek()) >= 0) {
        value = value * 16 + static_cast<std::uint64_t>(hexDigit(advance()));
        if (++count > 16) {
            fail("Invalid number", start);
        }
    }
    if (count == 0) {
        fail("Invalid number", start);
    }
    token.kind = TokenKind::Integer;
    token.intValue = static_cast<std::int64_t>(value);
}

}  // namespace tarn::script
