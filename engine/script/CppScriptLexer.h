// C++Script text to tokens: names, numbers, strings with C escapes, operators, directives.
#pragma once

#include <string>
#include <string_view>

#include "engine/script/Lexer.h"
#include "engine/script/SourceCursor.h"
#include "engine/script/Token.h"

namespace tarn::script {

class CppScriptLexer final : public Lexer {
public:
    CppScriptLexer(std::u16string_view text, int fileIndex, std::string fileName);

    // The next token; ScriptError with position on a character or literal that is not C++Script.
    Token next() override;
    // The raw text from just after `after` up to (not including) `stop`, for `<Name>`; the
    // lexer continues after `stop`. ScriptError when the line ends first.
    std::u16string rawUntil(const Token& after, char16_t stop) override;
    std::u16string_view sourceText(std::size_t from, std::size_t to) const override {
        return m_cursor.text(from, to);
    }
    const std::string& fileName() const override { return m_cursor.fileName(); }

private:
    void skipBlanksAndComments();
    void scanIdentifier(Token& token);
    void scanNumber(Token& token);
    void scanString(Token& token, char16_t quote);
    char16_t scanEscape(ast::Position stringStart);
    void scanSymbol(Token& token);

    SourceCursor m_cursor;
    bool m_lineStart = true;  // no token yet on the current line
};

}  // namespace tarn::script
