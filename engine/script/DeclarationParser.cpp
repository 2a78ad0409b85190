// A small scanner and parser for one Pascal routine heading. Tolerates what registered
// declarations contain in practice: a ';' before ')', empty brackets, lower-case type names.
#include "engine/script/DeclarationParser.h"

#include "engine/script/SourceCursor.h"
#include "engine/script/TypeNames.h"
#include "engine/value/ScriptObject.h"

namespace tarn::script {
namespace {

class HeadingParser {
public:
    // The parser keeps one token of lookahead in m_tok; the constructor scans the first token so
    // that parse() can start by testing it.
    explicit HeadingParser(std::u16string_view text) : m_cursor(text, 0, {}) { next(); }

    FunctionInfo parse();

private:
    void next();
    bool accept(char16_t symbol);
    void expect(char16_t symbol, const char* what);
    std::u16string identifier(const char* what);
    [[noreturn]] void fail(const std::string& what) const;
    DeclaredType type();
    void parameterGroup(FunctionInfo& info);

    SourceCursor m_cursor;
    Token m_tok;
};

// A token is either a run of identifier characters or exactly one other character as a Symbol, so
// a two-character symbol such as ':=' arrives as two tokens. At the end of the text m_tok stays
// the default Token with only its position set, which parse() and parameterGroup() treat as
// TokenKind::End.
void HeadingParser::next() {
    while (!m_cursor.atEnd() && (m_cursor.peek() == u' ' || m_cursor.peek() == u'\t' ||
                                 m_cursor.peek() == u'\r' || m_cursor.peek() == u'\n')) {
        m_cursor.advance();
    }
    m_tok = Token{};
    m_tok.pos = m_cursor.position();
    if (m_cursor.atEnd()) {
        return;
    }
    const std::size_t start = m_cursor.offset();
    if (SourceCursor::isIdentStart(m_cursor.peek())) {
        while (SourceCursor::isIdentPart(m_cursor.peek())) {
            m_cursor.advance();
        }
        m_tok.kind = TokenKind::Identifier;
    } else {
        m_cursor.advance();
        m_tok.kind = TokenKind::Symbol;
    }
    m_tok.text = std::u16string(m_cursor.slice(start));
}

bool HeadingParser::accept(char16_t symbol) {
    // Symbol tokens are always one character long, so comparing the first character compares the
    // whole token.
    if (m_tok.kind == TokenKind::Symbol && m_tok.text[0] == symbol) {
        next();
        return true;
    }
    return false;
}

void HeadingParser::expect(char16_t symbol, const char* what) {
    if (!accept(symbol)) {
        fail(what);
    }
}

// The position carries only line and column from the offending token; the file part is left empty
// because a declaration is not read from a file.
void HeadingParser::fail(const std::string& what) const {
    throw ScriptError(
        "Invalid function declaration: expected " + what + " but found " + describeToken(m_tok),
        SourcePosition{{}, m_tok.pos.line, m_tok.pos.column});
}

std::u16string HeadingParser::identifier(const char* what) {
    if (m_tok.kind != TokenKind::Identifier) {
        fail(what);
    }
    std::u16string name = m_tok.text;
    next();
    return name;
}

// The scanner has no reserved words, so 'array of const' reaches here with 'const' as an ordinary
// identifier and is consumed as the element type name. Any name that is not a built-in type, for
// example 'TStringList', becomes Object.
DeclaredType HeadingParser::type() {
    const std::u16string name = identifier("type name");
    if (sameName(name, u"array")) {  // array of const / array of T: any value
        if (m_tok.kind == TokenKind::Identifier && sameName(m_tok.text, u"of")) {
            next();
            identifier("type name");
        }
        return DeclaredType::Variant;
    }
    return builtinTypeFromName(name).value_or(DeclaredType::Object);
}

// group := ['var' | 'const' | 'out'] NAME {',' NAME} [':' type] ['=' default]
void HeadingParser::parameterGroup(FunctionInfo& info) {
    if (m_tok.kind == TokenKind::Identifier &&
        (sameName(m_tok.text, u"var") || sameName(m_tok.text, u"const") ||
         sameName(m_tok.text, u"out"))) {
        next();
    }
    int count = 0;
    do {
        identifier("parameter name");
        ++count;
    } while (accept(u','));
    DeclaredType declared = DeclaredType::Variant;
    if (accept(u':')) {
        declared = type();
    }
    if (accept(u'=')) {  // a default value: skip it; every argument is still required
        // The loop stops at ';' or ')' without consuming it, so parse() still sees the separator
        // or the closing bracket.
        while (m_tok.kind != TokenKind::End &&
               !(m_tok.kind == TokenKind::Symbol &&
                 (m_tok.text[0] == u';' || m_tok.text[0] == u')'))) {
            next();
        }
    }
    for (int i = 0; i < count; ++i) {
        info.parameterTypes.push_back(declared);
    }
}

// heading := ('function' | 'procedure') NAME ['(' [group {';' group}] [';'] ')']
//            [':' type] [';']
FunctionInfo HeadingParser::parse() {
    // Trace of "function Get_Data(d,id:Integer): double;": 'function' sets isFunction, the name is
    // Get_Data, the group pushes Integer twice, ')' ends the list, ':' and 'double' give the
    // result type, the ';' is accepted, the end is reached, and parameterCount is 2.
    FunctionInfo info;
    const bool isFunction =
        m_tok.kind == TokenKind::Identifier && sameName(m_tok.text, u"function");
    if (!isFunction &&
        !(m_tok.kind == TokenKind::Identifier && sameName(m_tok.text, u"procedure"))) {
        fail("'function' or 'procedure'");
    }
    next();
    info.name = identifier("function name");
    if (accept(u'(')) {
        // The loop accepts empty brackets "()" and a ';' before ')' as in "(a: Integer;)": after
        // the group the ';' is accepted, then accept(')') ends the loop.
        while (!accept(u')')) {
            parameterGroup(info);
            if (!accept(u';') && !(m_tok.kind == TokenKind::Symbol && m_tok.text[0] == u')')) {
                fail("';' or ')'");
            }
        }
    }
    // A procedure leaves resultType at the value FunctionInfo starts with.
    if (isFunction) {
        expect(u':', "':'");
        info.resultType = type();
    }
    // The closing ';' is optional, but nothing else may follow it.
    accept(u';');
    if (m_tok.kind != TokenKind::End) {
        fail("end of declaration");
    }
    info.parameterCount = static_cast<int>(info.parameterTypes.size());
    return info;
}

}  // namespace

// The declaration text is stored as written, alongside the parsed parts.
FunctionInfo parseFunctionDeclaration(std::u16string_view declaration) {
    FunctionInfo info = HeadingParser(declaration).parse();
    info.declaration = std::u16string(declaration);
    return info;
}

}  // namespace tarn::script
