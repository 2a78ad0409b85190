// The tokens both lexers produce. Reserved words and operators are classified once, when a
// token is read, so the parsers compare small enums instead of texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/script/Ast.h"

namespace tarn::script {

enum class TokenKind : std::uint8_t {
    End,
    Identifier,  // names that are not reserved in the token's language
    Integer,
    Float,
    String,
    Symbol,     // operators and punctuation: "+=", "(", "..", ...
    Directive,  // C++Script `#define`, `#include`, `#language`: text is the directive's name
    Keyword,    // a reserved word of the token's language; `keyword` says which
};

// Every reserved word of either language; each language's traits list the ones it reserves.
// Keep in step with the keyword tables in LanguageTraits.cpp.
enum class Keyword : std::uint8_t {
    None,
    And,
    Array,
    Begin,
    Break,
    Case,
    Catch,
    Class,
    Const,
    Continue,
    Default,
    Div,
    Do,
    Downto,
    Else,
    End,
    Except,
    Exit,
    False,
    Finally,
    For,
    Function,
    Goto,
    If,
    In,
    Mod,
    New,
    Nil,
    Not,
    Null,
    Of,
    Or,
    Procedure,
    Program,
    Raise,
    Record,
    Repeat,
    Return,
    Shl,
    Shr,
    Switch,
    Then,
    To,
    True,
    Try,
    Type,
    Until,
    Uses,
    Var,
    Void,
    While,
    With,
    Xor,
};

// The binary operators of either language; a language's priority table (LanguageTraits) is
// indexed by it. `Or`/`And` are Pascal's (logical on booleans, bitwise on integers),
// `LogicalOr`/`LogicalAnd` C's.
enum class Operator : std::uint8_t {
    None,
    LogicalOr,
    LogicalAnd,
    Or,
    And,
    BitOr,
    BitXor,
    BitAnd,
    Equal,
    NotEqual,
    Less,
    Greater,
    LessEqual,
    GreaterEqual,
    In,
    ShiftLeft,
    ShiftRight,
    Add,
    Subtract,
    Multiply,
    Divide,
    IntDivide,
    Modulo,
    Count  // the number of operators, for tables indexed by Operator
};

struct Token {
    TokenKind kind = TokenKind::End;
    Keyword keyword = Keyword::None;   // for TokenKind::Keyword
    Operator binary = Operator::None;  // when the token spells a binary operator
    std::optional<UnaryOp> prefix;     // when the token spells a prefix operator
    std::u16string text;  // identifier, keyword or symbol as written, or the decoded literal
    std::int64_t intValue = 0;
    double floatValue = 0.0;
    ast::Position pos;
    std::size_t start = 0;  // offset of the token's first character in the source
    std::size_t end = 0;    // offset just after the token in the source
    int endLine = 1;        // line and column just after the token
    int endColumn = 1;
    bool lineStart = false;  // first token on its line

    bool is(std::u16string_view symbol) const {
        return kind == TokenKind::Symbol && text == symbol;
    }
    bool is(Keyword word) const { return kind == TokenKind::Keyword && keyword == word; }
    // An unreserved name compared without regard to case (`forward`, `delete`).
    bool isName(std::u16string_view name) const;
};

// How a token is shown in messages: 'x' for names and symbols, "end of file" at the end.
std::string describeToken(const Token& token);

}  // namespace tarn::script
