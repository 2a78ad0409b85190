// Token handling shared by the C++Script and PascalScript parsers: one token of lookahead,
// expectations with messages, and the limits that keep deep nesting from exhausting the stack.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/script/Ast.h"
#include "engine/script/Lexer.h"

namespace tarn::script {

class ParserBase {
public:
    // Nesting of statements and parenthesised expressions, and the height of one expression
    // tree: beyond these a script is rejected rather than risking the stack.
    static constexpr int kMaxNesting = 200;
    static constexpr int kMaxExpressionDepth = 1000;

protected:
    explicit ParserBase(Lexer& lexer) : m_lexer(&lexer) {}

    void advance();
    const Token& peekToken();
    bool accept(std::u16string_view symbol);
    bool acceptWord(std::u16string_view word);
    void expect(std::u16string_view symbol);
    void expectWord(std::u16string_view word);
    std::u16string expectIdentifier();

    // Directive lines: tokens of the next line show as End until endLineMode(), which fails
    // when the line has tokens left.
    void beginLineMode();
    void endLineMode();

    [[noreturn]] void fail(const std::string& message, ast::Position at) const;
    // "Expected WHAT but found 'x'" at the current token.
    [[noreturn]] void failExpected(const std::string& what) const;

    // The value of a literal token (number, text, true, false and the language's `nullWord`),
    // or nullopt for any other token; does not advance.
    std::optional<Value> literalValue(std::u16string_view nullWord) const;

    // reportVariable := '<' name '>', the name read raw (it may hold blanks and dots).
    ast::ExprPtr parseReportVariable();

    // args := [ item { ',' item } ] close, growing the owner's height by each item.
    template <typename ParseItem>
    void parseArgumentList(std::vector<ast::ExprPtr>& args, ast::Expr& owner,
                           std::u16string_view close, ParseItem parseItem) {
        if (accept(close)) {
            return;
        }
        do {
            args.push_back(parseItem());
            grow(owner, args.back().get());
        } while (accept(u","));
        expect(close);
    }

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
    Token m_tok;
    std::optional<Token> m_peek;
    int m_nesting = 0;
    // C++Script directives end at the end of their line: while set, the first token of a new
    // line shows as End and waits in m_held.
    bool m_lineMode = false;
    std::optional<Token> m_held;
};

}  // namespace tarn::script
