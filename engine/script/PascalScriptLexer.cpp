// The PascalScript lexer: one token per call; `//`, `{ }` and `(* *)` comments; a string token
// is every quoted part and #code that follow each other without a blank ('a'#13#10'b').
#include "engine/script/PascalScriptLexer.h"

#include <array>

#include "engine/script/LanguageTraits.h"

namespace tarn::script {
namespace {

// Longest first, so that ":=" wins over ":".
constexpr std::array<std::u16string_view, 5> kLongSymbols = {u":=", u"<>", u"<=", u">=", u".."};
// Single characters tried only after no entry of kLongSymbols matched; any character outside this
// set makes scanSymbol fail as unexpected.
constexpr std::u16string_view kShortSymbols = u"+-*/=<>:;,.()[]";
// The largest UTF-16 unit, so that every accepted #code fits one char16_t.
constexpr std::int64_t kMaxCharCode = 0xFFFF;

}  // namespace

PascalScriptLexer::PascalScriptLexer(std::u16string_view text, int fileIndex, std::string fileName)
    : m_cursor(text, fileIndex, std::move(fileName)) {}

// Each pass removes one blank, one line comment or one block comment, so blanks and comments may
// alternate in any order; a byte order mark (U+FEFF) counts as a blank wherever it stands.
void PascalScriptLexer::skipBlanksAndComments() {
    for (;;) {
        const char16_t c = m_cursor.peek();
        if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f' || c == u'\v' ||
            c == 0xFEFF) {
            m_cursor.advance();
        } else if (c == u'/' && m_cursor.peek(1) == u'/') {
            // The line comment stops before its newline, which the next pass then skips as a
            // blank; at the end of the text it just stops.
            while (!m_cursor.atEnd() && m_cursor.peek() != u'\n') {
                m_cursor.advance();
            }
        } else if (c == u'{') {
            skipComment(u"}");
        } else if (c == u'(' && m_cursor.peek(1) == u'*') {
            skipComment(u"*)");
        } else {
            return;
        }
    }
}

// A comment from its opening to `close`; compiler directives {$...} are comments too.
void PascalScriptLexer::skipComment(std::u16string_view close) {
    const ast::Position start = m_cursor.position();
    // The opening marker is skipped with close.size() advances: one for "{", two for "(*".
    const std::size_t openLength = close.size();  // "{" and "(*" are as long as their ends
    for (std::size_t i = 0; i < openLength; ++i) {
        m_cursor.advance();
    }
    // Comments do not nest: the first closing marker ends the comment, so "{ a { b }" ends at the
    // first "}". For "*)" both characters must match.
    while (!(m_cursor.peek() == close[0] && (close.size() == 1 || m_cursor.peek(1) == close[1]))) {
        if (m_cursor.atEnd()) {
            // The error points at the comment's opening, not at the end of the text.
            m_cursor.fail("Unterminated comment", start);
        }
        m_cursor.advance();
    }
    for (std::size_t i = 0; i < close.size(); ++i) {
        m_cursor.advance();
    }
}

Token PascalScriptLexer::next() {
    skipBlanksAndComments();
    Token token;
    token.pos = m_cursor.position();
    token.start = m_cursor.offset();
    const char16_t c = m_cursor.peek();
    if (m_cursor.atEnd()) {
        token.kind = TokenKind::End;
    } else if (SourceCursor::isIdentStart(c)) {
        scanIdentifier(token);
    } else if (SourceCursor::isDigit(c) ||
               (c == u'$' && SourceCursor::hexDigit(m_cursor.peek(1)) >= 0)) {
        scanNumber(token);
    } else if (c == u'\'' || c == u'#') {
        scanString(token);
    } else if (c == u'"' && m_afterDot) {
        scanFieldName(token);
    } else {
        scanSymbol(token);
    }
    // Set after scanning, so the flag describes this token when the next call looks at it.
    m_afterDot = token.is(u".");
    classifyToken(token, pascalScriptTraits());
    m_cursor.finish(token);
    return token;
}

void PascalScriptLexer::scanIdentifier(Token& token) {
    const std::size_t start = m_cursor.offset();
    while (SourceCursor::isIdentPart(m_cursor.peek())) {
        m_cursor.advance();
    }
    // System variables of memo expressions end in '#' (Page#, Line#); '#' with a code after
    // it starts a character instead.
    if (m_cursor.peek() == u'#' && !SourceCursor::isDigit(m_cursor.peek(1)) &&
        m_cursor.peek(1) != u'$') {
        m_cursor.advance();
    }
    token.kind = TokenKind::Identifier;
    token.text = std::u16string(m_cursor.slice(start));
}

// number := digits ['.' digits] [('e'|'E') ['+'|'-'] digits] | '$' hexdigits
void PascalScriptLexer::scanNumber(Token& token) {
    const ast::Position start = m_cursor.position();
    if (m_cursor.peek() == u'$') {
        m_cursor.advance();
        m_cursor.scanHex(token, start);
    } else {
        m_cursor.scanDecimal(token, true);
    }
    // A letter or digit right after a number, as in "12abc" or "$FFg", is an error rather than two
    // tokens.
    if (SourceCursor::isIdentPart(m_cursor.peek())) {
        m_cursor.fail("Invalid number", start);
    }
}

// string := { quoted | '#' code }+
void PascalScriptLexer::scanString(Token& token) {
    token.kind = TokenKind::String;
    // Only the next character is looked at, so any blank between parts ends the token:
    // 'a'#13#10'b' is one token, 'a' #13 two.
    for (;;) {
        if (m_cursor.peek() == u'\'') {
            scanQuoted(token, m_cursor.position());
        } else if (m_cursor.peek() == u'#') {
            scanCharCode(token);
        } else {
            return;
        }
    }
}

// quoted := "'" { char | "''" } "'"; a string ends on its own line.
void PascalScriptLexer::scanQuoted(Token& token, ast::Position start) {
    m_cursor.advance();
    for (;;) {
        const char16_t c = m_cursor.peek();
        if (m_cursor.atEnd() || c == u'\n' || c == u'\r') {
            m_cursor.fail("Unterminated string", start);
        }
        m_cursor.advance();
        // A doubled quote stands for one quote and the part goes on; a single quote ends it, so
        // 'it''s' gives it's.
        if (c == u'\'') {
            if (m_cursor.peek() != u'\'') {
                return;
            }
            m_cursor.advance();
        }
        token.text.push_back(c);
    }
}

// code := '#' digits | '#$' hexdigits, one UTF-16 unit
void PascalScriptLexer::scanCharCode(Token& token) {
    const ast::Position at = m_cursor.position();
    m_cursor.advance();
    const bool hex = m_cursor.peek() == u'$';
    if (hex) {
        m_cursor.advance();
    }
    std::int64_t code = 0;
    int digits = 0;
    for (;;) {
        const int digit =
            hex ? SourceCursor::hexDigit(m_cursor.peek())
                : (SourceCursor::isDigit(m_cursor.peek()) ? m_cursor.peek() - u'0' : -1);
        if (digit < 0) {
            break;
        }
        m_cursor.advance();
        code = code * (hex ? 16 : 10) + digit;
        ++digits;
        // Checked after every digit, so a long run of digits fails before code can overflow;
        // #65536 fails at its fifth digit.
        if (code > kMaxCharCode) {
            m_cursor.fail("Invalid character code", at);
        }
    }
    // A '#' with no digits, or a code run into a name such as "#13x", is rejected.
    if (digits == 0 || SourceCursor::isIdentPart(m_cursor.peek())) {
        m_cursor.fail("Invalid character code", at);
    }
    token.text.push_back(static_cast<char16_t>(code));
}

// A data set's field after '.': Set."Field" (the quotes keep blanks and any case).
void PascalScriptLexer::scanFieldName(Token& token) {
    const ast::Position start = m_cursor.position();
    m_cursor.advance();
    token.kind = TokenKind::String;
    // No escapes here: the text runs raw to the next double quote, keeping blanks and case.
    while (m_cursor.peek() != u'"') {
        if (m_cursor.atEnd() || m_cursor.peek() == u'\n' || m_cursor.peek() == u'\r') {
            m_cursor.fail("Unterminated string", start);
        }
        token.text.push_back(m_cursor.advance());
    }
    m_cursor.advance();
}

void PascalScriptLexer::scanSymbol(Token& token) {
    token.kind = TokenKind::Symbol;
    // Each long symbol is matched on both characters before any single one is tried, so ":="
    // becomes one token, not ":" and "=".
    for (std::u16string_view symbol : kLongSymbols) {
        if (m_cursor.peek() == symbol[0] && m_cursor.peek(1) == symbol[1]) {
            m_cursor.advance();
            m_cursor.advance();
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

std::u16string PascalScriptLexer::rawUntil(const Token& after, char16_t stop) {
    // Seeking to the end of `after` drops any token the parser already read ahead; no blanks or
    // comments are skipped in the raw text.
    m_cursor.seek(after.end, after.endLine, after.endColumn);
    const std::size_t start = m_cursor.offset();
    while (m_cursor.peek() != stop) {
        // The name must close on its line: a newline or the end of the text before `stop` fails at
        // the position of `after`.
        if (m_cursor.atEnd() || m_cursor.peek() == u'\n') {
            m_cursor.fail("Missing '>' after report variable name", after.pos);
        }
        m_cursor.advance();
    }
    std::u16string text(m_cursor.slice(start));
    m_cursor.advance();
    // The last character passed is `stop`, not a '.' token, so a '"' that follows must not be read
    // as a field name.
    m_afterDot = false;
    return text;
}

}  // namespace tarn::script
