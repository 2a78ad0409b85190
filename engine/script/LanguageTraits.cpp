// The reserved words, operator spellings and precedence of C++Script and PascalScript.
#include "engine/script/LanguageTraits.h"

#include <initializer_list>

namespace tarn::script {
namespace {

using K = Keyword;
using O = Operator;

// Keep in step with the Keyword enum in Token.h.
constexpr KeywordSpelling kCppKeywords[] = {
    {u"if", K::If},           {u"else", K::Else},
    {u"switch", K::Switch},   {u"case", K::Case},
    {u"default", K::Default}, {u"while", K::While},
    {u"do", K::Do},           {u"for", K::For},
    {u"break", K::Break},     {u"continue", K::Continue},
    {u"return", K::Return},   {u"exit", K::Exit},
    {u"try", K::Try},         {u"catch", K::Catch},
    {u"finally", K::Finally}, {u"new", K::New},
    {u"true", K::True},       {u"false", K::False},
    {u"null", K::Null},       {u"void", K::Void},
    {u"in", K::In},
};

// A linear scan with case-insensitive matching in classifyToken reads this table.
constexpr KeywordSpelling kPascalKeywords[] = {
    {u"and", K::And},
    {u"array", K::Array},
    {u"begin", K::Begin},
    {u"break", K::Break},
    {u"case", K::Case},
    {u"class", K::Class},
    {u"const", K::Const},
    {u"continue", K::Continue},
    {u"div", K::Div},
    {u"do", K::Do},
    {u"downto", K::Downto},
    {u"else", K::Else},
    {u"end", K::End},
    {u"except", K::Except},
    {u"exit", K::Exit},
    {u"false", K::False},
    {u"finally", K::Finally},
    {u"for", K::For},
    {u"function", K::Function},
    {u"goto", K::Goto},
    {u"if", K::If},
    {u"in", K::In},
    {u"mod", K::Mod},
    {u"nil", K::Nil},
    {u"not", K::Not},
    {u"of", K::Of},
    {u"or", K::Or},
    {u"procedure", K::Procedure},
    {u"program", K::Program},
    {u"raise", K::Raise},
    {u"record", K::Record},
    {u"repeat", K::Repeat},
    {u"shl", K::Shl},
    {u"shr", K::Shr},
    {u"then", K::Then},
    {u"to", K::To},
    {u"true", K::True},
    {u"try", K::Try},
    {u"type", K::Type},
    {u"until", K::Until},
    {u"uses", K::Uses},
    {u"var", K::Var},
    {u"while", K::While},
    {u"with", K::With},
    {u"xor", K::Xor},
};

// '+' and '-' carry both a binary and a prefix form; '!' and '~' are prefix only, with O::None as
// their binary operator.
constexpr OperatorSpelling kCppOperators[] = {
    {u"||", O::LogicalOr, {}},     {u"&&", O::LogicalAnd, {}},
    {u"|", O::BitOr, {}},          {u"^", O::BitXor, {}},
    {u"&", O::BitAnd, {}},         {u"==", O::Equal, {}},
    {u"!=", O::NotEqual, {}},      {u"<", O::Less, {}},
    {u">", O::Greater, {}},        {u"<=", O::LessEqual, {}},
    {u">=", O::GreaterEqual, {}},  {u"in", O::In, {}},
    {u"<<", O::ShiftLeft, {}},     {u">>", O::ShiftRight, {}},
    {u"+", O::Add, UnaryOp::Plus}, {u"-", O::Subtract, UnaryOp::Negate},
    {u"*", O::Multiply, {}},       {u"/", O::Divide, {}},
    {u"%", O::Modulo, {}},         {u"!", O::None, UnaryOp::LogicalNot},
    {u"~", O::None, UnaryOp::Not},
};

// Pascal 'and' and 'or' map to And and Or, 'xor' to BitXor and 'not' to the prefix Not, so one
// word serves the logical and bitwise meanings.
constexpr OperatorSpelling kPascalOperators[] = {
    {u"=", O::Equal, {}},
    {u"<>", O::NotEqual, {}},
    {u"<", O::Less, {}},
    {u">", O::Greater, {}},
    {u"<=", O::LessEqual, {}},
    {u">=", O::GreaterEqual, {}},
    {u"in", O::In, {}},
    {u"+", O::Add, UnaryOp::Plus},
    {u"-", O::Subtract, UnaryOp::Negate},
    {u"or", O::Or, {}},
    {u"xor", O::BitXor, {}},
    {u"*", O::Multiply, {}},
    {u"/", O::Divide, {}},
    {u"div", O::IntDivide, {}},
    {u"mod", O::Modulo, {}},
    {u"and", O::And, {}},
    {u"shl", O::ShiftLeft, {}},
    {u"shr", O::ShiftRight, {}},
    {u"not", O::None, UnaryOp::Not},
};

// One precedence level: every operator in the list gets the same priority.
struct Level {
    std::uint8_t priority;
    std::initializer_list<Operator> operators;
};

// The table starts at zero, so an operator not listed keeps priority 0 and is not a binary
// operator of that language; an operator listed twice keeps the priority of its last level.
constexpr std::array<std::uint8_t, static_cast<std::size_t>(O::Count)> priorities(
    std::initializer_list<Level> levels) {
    std::array<std::uint8_t, static_cast<std::size_t>(O::Count)> table{};
    for (const Level& level : levels) {
        for (Operator op : level.operators) {
            table[static_cast<std::size_t>(op)] = level.priority;
        }
    }
    return table;
}

// C precedence, loosest first.
constexpr LanguageTraits kCppTraits{
    kCppKeywords,
    K::Null,
    kCppOperators,
    priorities({{1, {O::LogicalOr}},
                {2, {O::LogicalAnd}},
                {3, {O::BitOr}},
                {4, {O::BitXor}},
                {5, {O::BitAnd}},
                {6, {O::Equal, O::NotEqual}},
                {7, {O::Less, O::Greater, O::LessEqual, O::GreaterEqual, O::In}},
                {8, {O::ShiftLeft, O::ShiftRight}},
                {9, {O::Add, O::Subtract}},
                {10, {O::Multiply, O::Divide, O::Modulo}}}),
};

// Pascal precedence: relational, then additive, then multiplicative.
constexpr LanguageTraits kPascalTraits{
    kPascalKeywords,
    K::Nil,
    kPascalOperators,
    priorities(
        {{1, {O::Equal, O::NotEqual, O::Less, O::Greater, O::LessEqual, O::GreaterEqual, O::In}},
         {2, {O::Add, O::Subtract, O::Or, O::BitXor}},
         {3,
          {O::Multiply, O::Divide, O::IntDivide, O::Modulo, O::And, O::ShiftLeft, O::ShiftRight}}}),
};

// Case-insensitive comparison against a lower-case ASCII word.
bool sameWord(std::u16string_view text, std::u16string_view lowerWord) {
    // Texts of different lengths can never match, which spares the character loop.
    if (text.size() != lowerWord.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        // Only ASCII capitals are folded; any other character must match exactly.
        if (c >= u'A' && c <= u'Z') {
            c = static_cast<char16_t>(c - u'A' + u'a');
        }
        if (c != lowerWord[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Both tables are constexpr objects with static storage, so the returned references stay valid for
// the whole program.
const LanguageTraits& cppScriptTraits() {
    return kCppTraits;
}

const LanguageTraits& pascalScriptTraits() {
    return kPascalTraits;
}

// The keyword pass runs first, so a Pascal word such as 'div' becomes a Keyword and then also
// finds its operator spelling through sameWord. A keyword without an operator spelling, such as
// 'begin', keeps binary and prefix unchanged. The first matching spelling wins.
void classifyToken(Token& token, const LanguageTraits& traits) {
    if (token.kind == TokenKind::Identifier) {
        for (const KeywordSpelling& spelling : traits.keywords) {
            if (sameWord(token.text, spelling.text)) {
                token.kind = TokenKind::Keyword;
                token.keyword = spelling.keyword;
                break;
            }
        }
    }
    // Identifiers that are not reserved words, and literals, have no operator spelling and return
    // here.
    if (token.kind != TokenKind::Symbol && token.kind != TokenKind::Keyword) {
        return;
    }
    for (const OperatorSpelling& spelling : traits.operators) {
        // Symbols compare by exact text; keywords compare without regard to case.
        if (token.kind == TokenKind::Symbol ? token.text == spelling.text
                                            : sameWord(token.text, spelling.text)) {
            token.binary = spelling.binary;
            token.prefix = spelling.prefix;
            return;
        }
    }
}

}  // namespace tarn::script
