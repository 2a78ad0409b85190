// Shared token handling of the two parsers.
#include "engine/script/ParserBase.h"

#include <algorithm>

#include "engine/value/ScriptError.h"

namespace tarn::script {

void ParserBase::advance() {
    if (m_held) {
        return;  // still at the held end of a directive line
    }
    if (m_peek) {
        m_tok = std::move(*m_peek);
        m_peek.reset();
    } else {
        m_tok = m_lexer->next();
    }
    if (m_lineMode && m_tok.lineStart) {
        m_held = std::move(m_tok);
        m_tok = Token{};
        m_tok.pos = m_held->pos;
    }
}

const Token& ParserBase::peekToken() {
    if (!m_peek) {
        m_peek = m_lexer->next();
    }
    return *m_peek;
}

bool ParserBase::accept(std::u16string_view symbol) {
    if (m_tok.is(symbol)) {
        advance();
        return true;
    }
    return false;
}

bool ParserBase::acceptWord(std::u16string_view word) {
    if (m_tok.isWord(word)) {
        advance();
        return true;
    }
    return false;
}

void ParserBase::expect(std::u16string_view symbol) {
    if (!accept(symbol)) {
        std::string shown;
        for (char16_t c : symbol) {
            shown.push_back(static_cast<char>(c));
        }
        failExpected("'" + shown + "'");
    }
}

void ParserBase::expectWord(std::u16string_view word) {
    if (!acceptWord(word)) {
        std::string shown;
        for (char16_t c : word) {
            shown.push_back(static_cast<char>(c));
        }
        failExpected("'" + shown + "'");
    }
}

std::u16string ParserBase::expectIdentifier() {
    if (m_tok.kind != TokenKind::Identifier) {
        failExpected("identifier");
    }
    std::u16string name = std::move(m_tok.text);
    advance();
    return name;
}

void ParserBase::fail(const std::string& message, ast::Position at) const {
    throw ScriptError(message, SourcePosition{m_lexer->fileName(), at.line, at.column});
}

void ParserBase::failExpected(const std::string& what) const {
    fail("Expected " + what + " but found " + describeToken(m_tok), m_tok.pos);
}

void ParserBase::grow(ast::Expr& node, const ast::Expr* child) {
    if (child != nullptr) {
        node.depth = std::max(node.depth, child->depth + 1);
    }
    if (node.depth > kMaxExpressionDepth) {
        fail("Expression too complex", node.pos);
    }
}

ast::ExprPtr ParserBase::finish(ast::ExprPtr node,
                                std::initializer_list<const ast::Expr*> children) {
    for (const ast::Expr* child : children) {
        grow(*node, child);
    }
    return node;
}

ParserBase::Nesting::Nesting(ParserBase& parser) : m_parser(parser) {
    if (m_parser.m_nesting >= kMaxNesting) {
        m_parser.fail("Nesting too deep", m_parser.m_tok.pos);
    }
    ++m_parser.m_nesting;
}

void ParserBase::beginLineMode() {
    m_lineMode = true;
}

void ParserBase::endLineMode() {
    if (m_tok.kind != TokenKind::End) {
        failExpected("end of line");
    }
    m_lineMode = false;
    if (m_held) {
        m_tok = std::move(*m_held);
        m_held.reset();
    }
}

std::optional<Value> ParserBase::literalValue(std::u16string_view nullWord) const {
    switch (m_tok.kind) {
        case TokenKind::Integer:
            if (m_tok.intValue >= INT32_MIN && m_tok.intValue <= INT32_MAX) {
                return Value(static_cast<std::int32_t>(m_tok.intValue));
            }
            return Value(m_tok.intValue);
        case TokenKind::Float:
            return Value(m_tok.floatValue);
        case TokenKind::String:
            return Value(m_tok.text);
        case TokenKind::Identifier:
            if (m_tok.isWord(u"true") || m_tok.isWord(u"false")) {
                return Value(m_tok.isWord(u"true"));
            }
            if (m_tok.isWord(nullWord)) {
                return Value::null();
            }
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

ast::ExprPtr ParserBase::parseReportVariable() {
    const Token open = m_tok;
    m_peek.reset();
    std::u16string name = m_lexer->rawUntil(open, u'>');
    advance();
    if (name.empty()) {
        fail("Expected report variable name", open.pos);
    }
    return std::make_unique<ast::ReportVariable>(open.pos, std::move(name));
}

}  // namespace tarn::script
