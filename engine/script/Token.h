// The tokens both lexers produce; the parsers tell keywords and symbols apart by their text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/script/Ast.h"

namespace tarn::script {

enum class TokenKind : std::uint8_t {
    End,
    Identifier,  // names and keywords (the parser compares keywords without regard to case)
    Integer,
    Float,
    String,
    Symbol,     // operators and punctuation: "+=", "(", "..", ...
    Directive,  // C++Script `#define`, `#include`, `#language`: text is the directive's name
};

struct Token {
    TokenKind kind = TokenKind::End;
    std::u16string text;  // identifier, symbol or the decoded string literal
    std::int64_t intValue = 0;
    double floatValue = 0.0;
    ast::Position pos;
    std::size_t end = 0;  // offset just after the token in the source
    int endLine = 1;      // line and column just after the token
    int endColumn = 1;
    bool lineStart = false;  // first token on its line

    bool is(std::u16string_view symbol) const {
        return kind == TokenKind::Symbol && text == symbol;
    }
    // Keywords are matched without regard to case, as names are.
    bool isWord(std::u16string_view word) const;
};

// How a token is shown in messages: 'x' for names and symbols, "end of file" at the end.
std::string describeToken(const Token& token);

}  // namespace tarn::script
