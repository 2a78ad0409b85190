// What tells the two script languages apart below their grammar: the words each reserves, the
// word for "no object", how each spells its operators and how tightly those bind.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "engine/script/Token.h"
#include "engine/value/Operators.h"

namespace tarn::script {

struct KeywordSpelling {
    std::u16string_view text;  // lower case; source text matches without regard to case
    Keyword keyword;
};

struct OperatorSpelling {
    std::u16string_view text;  // a symbol, or a reserved word in lower case
    Operator binary;
    std::optional<UnaryOp> prefix;
};

struct LanguageTraits {
    std::span<const KeywordSpelling> keywords;
    Keyword nullWord;
    std::span<const OperatorSpelling> operators;
    // How tightly each binary operator binds, indexed by Operator; 0: not an operator of the
    // language. Operators of equal priority group to the left.
    std::array<std::uint8_t, static_cast<std::size_t>(Operator::Count)> priority;
};

const LanguageTraits& cppScriptTraits();
const LanguageTraits& pascalScriptTraits();

// Turns a freshly scanned identifier into a keyword where the language reserves it, and marks
// the operator a symbol or keyword spells.
void classifyToken(Token& token, const LanguageTraits& traits);

}  // namespace tarn::script
