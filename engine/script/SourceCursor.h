// A read position in script text with its line and column, shared by both lexers.
#pragma once

#include <string>
#include <string_view>

#include "engine/script/Token.h"
#include "engine/value/ScriptError.h"

namespace tarn::script {

// "Unexpected character 'x'", with control characters shown by their code.
std::string unexpectedCharacter(char16_t c);

class SourceCursor {
public:
    SourceCursor(std::u16string_view text, int fileIndex, std::string fileName)
        : m_text(text), m_file(fileIndex), m_fileName(std::move(fileName)) {}

    bool atEnd() const { return m_offset >= m_text.size(); }
    char16_t peek(std::size_t ahead = 0) const {
        return m_offset + ahead < m_text.size() ? m_text[m_offset + ahead] : u'\0';
    }
    char16_t advance();
    std::size_t offset() const { return m_offset; }
    ast::Position position() const { return {m_line, m_column, m_file}; }
    void seek(std::size_t offset, int line, int column);
    std::u16string_view slice(std::size_t from) const {
        return m_text.substr(from, m_offset - from);
    }
    std::u16string_view text(std::size_t from, std::size_t to) const {
        return m_text.substr(from, to - from);
    }
    const std::string& fileName() const { return m_fileName; }

    // Ends the token: records where it stops.
    void finish(Token& token) const;
    [[noreturn]] void fail(const std::string& message, ast::Position at) const;

    static bool isIdentStart(char16_t c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c >= 0x80;
    }
    static bool isIdentPart(char16_t c) { return isIdentStart(c) || isDigit(c); }
    static bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
    static int hexDigit(char16_t c);  // -1 when not a hex digit

    // Scans digits (and a fraction and exponent when `fraction`) into an Integer or Float
    // token; integers beyond 64 bits become floats.
    void scanDecimal(Token& token, bool fraction);
    // Scans hex digits after the prefix; ScriptError when there are none or too many.
    void scanHex(Token& token, ast::Position start);

private:
    std::u16string_view m_text;
    std::size_t m_offset = 0;
    int m_line = 1;
    int m_column = 1;
    int m_file;
    std::string m_fileName;
};

}  // namespace tarn::script
