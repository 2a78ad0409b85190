// What the C++Script and PascalScript parsers share: one token of lookahead, expectations with
// messages, the limits that keep deep nesting from exhausting the stack, the expression
// grammar below the statements (operators climbed by one precedence table, postfix chains,
// primaries, literals) and the reading of included files. Each language supplies its traits
// and the few rules only it has.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/script/Ast.h"
#include "engine/script/DeclaredShape.h"
#include "engine/script/LanguageTraits.h"
#include "engine/script/Lexer.h"
#include "engine/script/SourceLoader.h"

namespace tarn::script {

class ParserBase {
public:
    // Nesting of statements and parenthesised expressions, and the height of one expression
    // tree: beyond these a script is rejected rather than risking the stack.
    static constexpr int kMaxNesting = 200;
    static constexpr int kMaxExpressionDepth = 1000;
    // Included files within included files; each file is read once, so only a long chain of
    // distinct files reaches this.
    static constexpr int kMaxIncludeDepth = 16;

    virtual ~ParserBase() = default;
    ParserBase(const ParserBase&) = delete;
    ParserBase& operator=(const ParserBase&) = delete;

protected:
    // Shared by the parsers of a program and of the files it includes.
    struct Inclusion {
        const std::filesystem::path* folder = nullptr;
        const SourceLoader* loader = nullptr;
        std::set<std::filesystem::path> readFiles;
    };

    ParserBase(Lexer& lexer, const LanguageTraits& traits, Inclusion* inclusion, int depth)
        : m_lexer(&lexer), m_traits(&traits), m_inclusion(inclusion), m_depth(depth) {}

    void advance();
    const Token& peekToken();
    bool accept(std::u16string_view symbol);
    bool accept(Keyword word);
    // An unreserved word with a meaning in one place (`forward`, `out`).
    bool acceptName(std::u16string_view name);
    void expect(std::u16string_view symbol);
    void expect(Keyword word);
    std::u16string expectIdentifier();
    // A reserved word as the language spells it, for messages.
    std::string keywordText(Keyword word) const;

    // Directive lines: tokens of the next line show as End until endLineMode(), which fails
    // when the line has tokens left.
    void beginLineMode();
    void endLineMode();

    [[noreturn]] void fail(const std::string& message, ast::Position at) const;
    // "Expected WHAT but found 'x'" at the current token.
    [[noreturn]] void failExpected(const std::string& what) const;

    // The text of the file `name` beside the script, or nullopt when it was read before (so
    // circles end at once and repeated inclusions cost nothing). Errors name the directive:
    // `plural` starts "... nested too deep", `adjective` fills "Cannot read ... file".
    std::optional<std::u16string> readIncludedFile(const std::u16string& name, ast::Position at,
                                                   const char* plural, const char* adjective);

    // Expressions. parseExpr is the language's whole expression (C++Script adds `?:`).
    virtual ast::ExprPtr parseExpr() = 0;
    // binary := unary { op unary } for the operators binding tighter than `limit`.
    ast::ExprPtr parseBinary(int limit);
    ast::ExprPtr parseUnary();
    ast::ExprPtr parsePostfix(ast::ExprPtr base);
    ast::ExprPtr parsePrimary();
    ast::ExprPtr parseNameOrLiteral();
    // default := '=' constant, after a parameter; ScriptError when the value is not constant.
    std::optional<Value> parseDefaultValue();
    std::optional<Value> foldConstant(const ast::Expr& expr) const;
    // The value of a named constant the language knows while parsing, or nullopt.
    virtual std::optional<Value> constantOfName(const std::u16string& name) const;
    // item := expr ['..' expr]  (set items and case labels)
    ast::ExprPtr parseSetItem();
    void parseArguments(std::vector<ast::ExprPtr>& args, ast::Expr& owner,
                        std::u16string_view close);
    // What the declarations say of the value a postfix chain starts from (array low bounds,
    // record); the language may also replace `base` (a field named inside Pascal `with`).
    virtual DeclaredShape shapeOfPrimary(ast::ExprPtr& base);
    // The language's own meaning of a binary operator on these operands (Pascal's set
    // operations), or null; `left` and `right` are taken only when it gives one.
    virtual ast::ExprPtr setOperation(const Token& op, ast::ExprPtr& left, ast::ExprPtr& right);
    // What the declarations say of the value a call returns (a Pascal record result).
    virtual DeclaredShape shapeOfResult(const ast::Call& call);
    // A call the language works out while parsing (Pascal Low/High of a declared array), or
    // null; it may also complete the call's arguments.
    virtual ast::ExprPtr foldCall(ast::Call& call) const;
    int priorityOf(Operator op) const { return m_traits->priority[static_cast<std::size_t>(op)]; }

    // Sets the node's height from its children and rejects trees that grow too tall.
    ast::ExprPtr finish(ast::ExprPtr node, std::initializer_list<const ast::Expr*> children);
    void grow(ast::Expr& node, const ast::Expr* child);

    class Nesting {
    public:
        explicit Nesting(ParserBase& parser);
        ~Nesting() { --m_parser.m_nesting; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

    private:
        ParserBase& m_parser;
    };

    Lexer* m_lexer;
    const LanguageTraits* m_traits;
    Inclusion* m_inclusion;  // null when parsing a lone expression
    int m_depth;             // how deep in included files this parser reads
    Token m_tok;
    std::optional<Token> m_peek;
    int m_nesting = 0;
    // C++Script directives end at the end of their line: while set, the first token of a new
    // line shows as End and waits in m_held.
    bool m_lineMode = false;
    std::optional<Token> m_held;
    // The last postfix chain parsed and its shape: an expression that is only that chain
    // (`with a[i] do`, an assignment's target) has that shape.
    const ast::Expr* m_lastPostfix = nullptr;
    DeclaredShape m_lastShape;
    std::vector<DeclaredShape> m_argumentShapes;  // of the arguments parseArguments just read

private:
    ast::ExprPtr makeBinary(const Token& op, ast::ExprPtr left, ast::ExprPtr right);
    ast::ExprPtr parseIndex(ast::ExprPtr base, DeclaredShape& shape);
    ast::ExprPtr parseMember(ast::ExprPtr base, DeclaredShape& shape);
    ast::ExprPtr parseConstructor();
    ast::ExprPtr parseNew();
    // reportVariable := '<' name '>', the name read raw (it may hold blanks and dots).
    ast::ExprPtr parseReportVariable();
    // The value of a literal token (number, text, true, false and the null word), or nullopt.
    std::optional<Value> literalValue() const;
};

}  // namespace tarn::script
