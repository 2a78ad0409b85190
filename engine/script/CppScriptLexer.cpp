// The C++Script lexer: one token per call, `//` and `/* */` comments, case kept in names.
#include "engine/script/CppScriptLexer.h"

#include <array>

#include "engine/script/LanguageTraits.h"

namespace tarn::script {
namespace {

// Longest first, so that "+=" wins over "+".
constexpr std::array<std::u16string_view, 17> kLongSymbols = {
    u"<<=", u">>=", u"++", u"--", u"+=", u"-=", u"*=", u"/=", u"%=",
    u"==",  u"!=",  u"<=", u">=", u"&&", u"||", u"<<", u">>"};
// Single-character symbols, tried only when no entry of kLongSymbols matched. Any character
// outside both lists fails as unexpected; '#' is one of them unless it opens a directive.
constexpr std::u16string_view kShortSymbols = u"+-*/%=<>!&|^~?:;,.()[]{}";

}  // namespace

// m_lineStart starts true, so a '#' on the very first line can open a directive.
CppScriptLexer::CppScriptLexer(std::u16string_view text, int fileIndex, std::string fileName)
    : m_cursor(text, fileIndex, std::move(fileName)) {}

// Loops until the next character can start a token. Every newline that is passed, including those
// inside block comments, sets m_lineStart, so next() knows the coming token is the first on its
// line.
void CppScriptLexer::skipBlanksAndComments() {
    for (;;) {
        const char16_t c = m_cursor.peek();
        if (c == u'\n') {
            m_lineStart = true;
            m_cursor.advance();
        } else if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\f' || c == u'\v' ||
                   c == 0xFEFF) {
            m_cursor.advance();
        } else if (c == u'/' && m_cursor.peek(1) == u'/') {
            // The newline that ends a `//` comment is left in place, so the next pass through the
            // loop still records the line start.
            while (!m_cursor.atEnd() && m_cursor.peek() != u'\n') {
                m_cursor.advance();
            }
        } else if (c == u'/' && m_cursor.peek(1) == u'*') {
            // The opening position is kept so that an unterminated comment is reported where it
            // began, not at the end of the text.
            const ast::Position start = m_cursor.position();
            m_cursor.advance();
            m_cursor.advance();
            while (!(m_cursor.peek() == u'*' && m_cursor.peek(1) == u'/')) {
                if (m_cursor.atEnd()) {
                    m_cursor.fail("Unterminated comment", start);
                }
                if (m_cursor.advance() == u'\n') {
                    m_lineStart = true;
                }
            }
            m_cursor.advance();
            m_cursor.advance();
        } else {
            return;
        }
    }
}

Token CppScriptLexer::next() {
    // Blanks are skipped first, so the token's position and offset point at its first character.
    skipBlanksAndComments();
    Token token;
    token.pos = m_cursor.position();
    token.start = m_cursor.offset();
    token.lineStart = m_lineStart;
    // Only the first token after a newline carries lineStart; the flag is cleared for every later
    // token on the same line.
    m_lineStart = false;
    const char16_t c = m_cursor.peek();
    if (m_cursor.atEnd()) {
        token.kind = TokenKind::End;
    } else if (SourceCursor::isIdentStart(c)) {
        scanIdentifier(token);
    } else if (SourceCursor::isDigit(c) || (c == u'.' && SourceCursor::isDigit(m_cursor.peek(1)))) {
        scanNumber(token);
    } else if (c == u'"' || c == u'\'') {
        scanString(token, c);
    } else if (c == u'#' && token.lineStart && SourceCursor::isIdentStart(m_cursor.peek(1))) {
        m_cursor.advance();
        scanIdentifier(token);
        token.kind = TokenKind::Directive;
    } else {
        scanSymbol(token);
    }
    classifyToken(token, cppScriptTraits());
    m_cursor.finish(token);
    return token;
}

void CppScriptLexer::scanIdentifier(Token& token) {
    const std::size_t start = m_cursor.offset();
    while (SourceCursor::isIdentPart(m_cursor.peek())) {
        m_cursor.advance();
    }
    // System variables of memo expressions end in '#': Page#, TotalPages#, Line#.
    if (m_cursor.peek() == u'#') {
        m_cursor.advance();
    }
    token.kind = TokenKind::Identifier;
    token.text = std::u16string(m_cursor.slice(start));
}

void CppScriptLexer::scanNumber(Token& token) {
    // The start position is kept so that any error points at the first character of the number.
    const ast::Position start = m_cursor.position();
    if (m_cursor.peek() == u'0' && (m_cursor.peek(1) == u'x' || m_cursor.peek(1) == u'X')) {
        m_cursor.advance();
        m_cursor.advance();
        m_cursor.scanHex(token, start);
    } else {
        m_cursor.scanDecimal(token, true);
    }
    // A letter, digit or underscore right after the number, as in "12abc", fails instead of
    // splitting into two tokens.
    if (SourceCursor::isIdentPart(m_cursor.peek())) {
        m_cursor.fail("Invalid number", start);
    }
}

char16_t CppScriptLexer::scanEscape(ast::Position stringStart) {
    // Invalid escapes are reported at the backslash. Text that ends right after the backslash is
    // reported at the string's opening quote.
    const ast::Position at = m_cursor.position();
    m_cursor.advance();  // the backslash
    if (m_cursor.atEnd()) {
        m_cursor.fail("Unterminated string", stringStart);
    }
    const char16_t c = m_cursor.advance();
    switch (c) {
        case u'n':
            return u'\n';
        case u'r':
            return u'\r';
        case u't':
            return u'\t';
        case u'0':
            return u'\0';
        case u'a':
            return u'\a';
        case u'b':
            return u'\b';
        case u'f':
            return u'\f';
        case u'v':
            return u'\v';
        case u'\\':
        case u'\'':
        case u'"':
        case u'?':
            return c;
        case u'x': {
            int value = 0;
            int count = 0;
            // Takes up to four hex digits. "\x41" yields 0x41, while "\x12345" yields 0x1234 and
            // leaves '5' as an ordinary character. Four digits at most keep the value within
            // 0xFFFF, so the cast loses nothing.
            while (count < 4 && SourceCursor::hexDigit(m_cursor.peek()) >= 0) {
                value = value * 16 + SourceCursor::hexDigit(m_cursor.advance());
                ++count;
            }
            if (count == 0) {
                m_cursor.fail("Invalid escape sequence", at);
            }
            return static_cast<char16_t>(value);
        }
        default:
            m_cursor.fail("Invalid escape sequence", at);
    }
}

// Both quote kinds produce a String token, so 'ab' is text, not a character. A string cannot span
// lines: a raw newline or carriage return before the closing quote fails.
void CppScriptLexer::scanString(Token& token, char16_t quote) {
    const ast::Position start = m_cursor.position();
    m_cursor.advance();
    token.kind = TokenKind::String;
    for (;;) {
        const char16_t c = m_cursor.peek();
        if (m_cursor.atEnd() || c == u'\n' || c == u'\r') {
            m_cursor.fail("Unterminated string", start);
        }
        if (c == quote) {
            m_cursor.advance();
            return;
        }
        // Escapes are decoded into token.text. Every other character is copied as is, and the
        // quotes are left out.
        token.text.push_back(c == u'\\' ? scanEscape(start) : m_cursor.advance());
    }
}

void CppScriptLexer::scanSymbol(Token& token) {
    token.kind = TokenKind::Symbol;
    // Entries are tried in array order and the first full match wins, which is why longer symbols
    // must come before their prefixes.
    for (std::u16string_view symbol : kLongSymbols) {
        bool match = true;
        for (std::size_t i = 0; i < symbol.size() && match; ++i) {
            match = m_cursor.peek(i) == symbol[i];
        }
        if (match) {
            for (std::size_t i = 0; i < symbol.size(); ++i) {
                m_cursor.advance();
            }
            token.text = std::u16string(symbol);
            return;
        }
    }
    const char16_t c = m_cursor.peek();
    if (kShortSymbols.find(c) == std::u16string_view::npos) {
        m_cursor.fail(unexpectedCharacter(c), m_cursor.position());
    }
    token.text = std::u16string(1, m_cursor.advance());
}

std::u16string CppScriptLexer::rawUntil(const Token& after, char16_t stop) {
    // Moves the cursor back to the end of `after`, which discards any token already read past it.
    // The raw text therefore starts right after that token.
    m_cursor.seek(after.end, after.endLine, after.endColumn);
    const std::size_t start = m_cursor.offset();
    while (m_cursor.peek() != stop) {
        if (m_cursor.atEnd() || m_cursor.peek() == u'\n') {
            m_cursor.fail("Missing '>' after report variable name", after.pos);
        }
        m_cursor.advance();
    }
    std::u16string text(m_cursor.slice(start));
    m_cursor.advance();
    // The raw text continued the current line, so the token after `stop` is not at a line start.
    m_lineStart = false;
    return text;
}

}  // namespace tarn::script
