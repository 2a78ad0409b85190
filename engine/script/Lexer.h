// What a parser asks of a lexer; one implementation per script language.
#pragma once

#include <string>

#include "engine/script/Token.h"

namespace tarn::script {

class Lexer {
public:
    virtual ~Lexer() = default;
    // The next token; ScriptError with position on text that is not of the language.
    virtual Token next() = 0;
    // The raw text from just after `after` up to `stop` (for `<Name>`); lexing resumes after
    // `stop`.
    virtual std::u16string rawUntil(const Token& after, char16_t stop) = 0;
    // The source as written between two offsets of tokens (a call's arguments).
    virtual std::u16string_view sourceText(std::size_t from, std::size_t to) const = 0;
    virtual const std::string& fileName() const = 0;
};

}  // namespace tarn::script
