// PascalScript text to tokens: names, numbers ($hex too), quoted strings joined with #char
// codes, operators, and the three comment forms.
#pragma once

#include <string>
#include <string_view>

#include "engine/script/Lexer.h"
#include "engine/script/SourceCursor.h"
#include "engine/script/Token.h"

namespace tarn::script {

class PascalScriptLexer final : public Lexer {
public:
    PascalScriptLexer(std::u16string_view text, int fileIndex, std::string fileName);

    // The next token; ScriptError with position on a character or literal that is not
    // PascalScript.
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
    void skipComment(std::u16string_view close);
    void scanIdentifier(Token& token);
    void scanNumber(Token& token);
    void scanString(Token& token);
    void scanQuoted(Token& token, ast::Position start);
    void scanCharCode(Token& token);
    void scanFieldName(Token& token);
    void scanSymbol(Token& token);

    SourceCursor m_cursor;
    bool m_afterDot = false;  // the previous token was '.': a "quoted" data field may follow
};

}  // namespace tarn::script
