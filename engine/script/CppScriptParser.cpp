// The C++Script parser: one function per grammar rule, each named after the rule it accepts.
#include "engine/script/CppScriptParser.h"

#include <array>
#include <optional>

#include "engine/script/CppScriptLexer.h"
#include "engine/script/TypeNames.h"
#include "engine/value/ScriptObject.h"
#include "platform/TextCodec.h"

namespace tarn::script {
namespace {

using namespace ast;

// The right-hand side of the Assign that `x++`, `++x`, `x--` and `--x` become, so that `i++` is `i
// += 1`.
ExprPtr oneLiteral(Position at) {
    return std::make_unique<Literal>(at, Value(std::int32_t{1}));
}

}  // namespace

// Loads the first token into m_tok, which every parse function inspects first. program and
// inclusion are null when only an expression is parsed; depth counts include nesting.
CppScriptParser::CppScriptParser(Lexer& lexer, Program* program, Inclusion* inclusion, int depth)
    : ParserBase(lexer, cppScriptTraits(), inclusion, depth), m_program(program) {
    advance();
}

Program CppScriptParser::parseProgram(std::u16string_view text, const std::string& fileName,
                                      const std::filesystem::path& folder,
                                      const SourceLoader& loader) {
    Program program;
    // The main file takes index 0 in files, matching the index given to its lexer. Included files
    // are appended after it.
    program.files.push_back(fileName);
    Inclusion inclusion{&folder, &loader, {}};
    CppScriptLexer lexer(text, 0, fileName);
    CppScriptParser parser(lexer, &program, &inclusion, 0);
    parser.parseTopLevel();
    if (!program.main) {
        program.main = std::make_unique<Block>(Position{1, 1, 0});
    }
    return program;
}

ExprPtr CppScriptParser::parseExpression(std::u16string_view text) {
    CppScriptLexer lexer(text, 0, {});
    CppScriptParser parser(lexer, nullptr, nullptr, 0);
    ExprPtr expr = parser.parseExpr();
    // The whole text must be a single expression. Text such as "1 2" fails at the second token.
    if (parser.m_tok.kind != TokenKind::End) {
        parser.failExpected("end of expression");
    }
    return expr;
}

// program := { directive | declaration | routine | block }
void CppScriptParser::parseTopLevel() {
    while (m_tok.kind != TokenKind::End) {
        if (m_tok.kind == TokenKind::Directive) {
            parseDirective();
        } else if (m_tok.is(u"{")) {
            // A second main block fails, including one that comes from an included file, since
            // nested parsers share the same program.
            if (m_program->main) {
                fail("The main block is already defined", m_tok.pos);
            }
            m_program->main = parseBlock();
        } else if (accept(u";")) {
            continue;
        } else {
            parseDeclarationOrRoutine();
        }
    }
}

// directive := '#language' words | '#define' NAME [expr] | '#include' STRING {[','] STRING}
void CppScriptParser::parseDirective() {
    // The directive token is copied before advance() replaces m_tok. The #language branch skips
    // tokens until End, so in line mode End marks the end of the directive's line.
    const Token directive = m_tok;
    beginLineMode();
    advance();
    if (sameName(directive.text, u"define")) {
        parseDefine();
    } else if (sameName(directive.text, u"include")) {
        parseInclude();
    } else if (sameName(directive.text, u"language")) {
        while (m_tok.kind != TokenKind::End) {
            advance();
        }
    } else {
        fail("Unknown directive '#" + platform::utf16ToUtf8(directive.text) + "'", directive.pos);
    }
    endLineMode();
}

void CppScriptParser::parseDefine() {
    // `#define NAME expr` becomes a constant declaration among the globals. With nothing after the
    // name, as in `#define DEBUG`, the constant is true.
    auto decl = std::make_unique<VarDecl>(m_tok.pos);
    VarSpec varSpec;
    varSpec.pos = m_tok.pos;
    varSpec.name = expectIdentifier();
    varSpec.isConstant = true;
    varSpec.init = m_tok.kind == TokenKind::End
                       ? std::make_unique<Literal>(varSpec.pos, Value(true))
                       : parseExpr();
    decl->vars.push_back(std::move(varSpec));
    m_program->declarations.push_back(std::move(decl));
}

void CppScriptParser::parseInclude() {
    do {
        if (m_tok.kind != TokenKind::String) {
            failExpected("file name");
        }
        const Token name = m_tok;
        advance();
        includeFile(name.text, name.pos);
    } while (accept(u",") || m_tok.kind == TokenKind::String);
}

// Each file is read once: a circle of includes ends at once and a file named again adds
// nothing.
void CppScriptParser::includeFile(const std::u16string& name, Position at) {
    std::optional<std::u16string> text = readIncludedFile(name, at, "Includes", "include");
    if (!text) {
        return;
    }
    const std::string utf8 = platform::utf16ToUtf8(name);
    // The new file's index is the size of files before the push, so its lexer's file index matches
    // its entry.
    const int index = static_cast<int>(m_program->files.size());
    m_program->files.push_back(utf8);
    CppScriptLexer lexer(*text, index, utf8);
    // The nested parser shares the program and the inclusion state at one level deeper. Its
    // declarations, routines and main block go into the same program.
    CppScriptParser nested(lexer, m_program, m_inclusion, m_depth + 1);
    nested.parseTopLevel();
}

// declaration := type NAME ['(' params ')' block] | type var {',' var} ';'
void CppScriptParser::parseDeclarationOrRoutine() {
    const Position at = m_tok.pos;
    // `void` is accepted only before a routine; `void x;` fails expecting '('.
    const bool isVoid = accept(Keyword::Void);
    TypeSpec type = isVoid ? TypeSpec{} : parseType();
    const Position namePos = m_tok.pos;
    std::u16string name = expectIdentifier();
    if (m_tok.is(u"(")) {
        std::unique_ptr<Routine> routine =
            parseRoutine(std::move(type), isVoid, std::move(name), at);
        // A null routine is a prototype, and nothing is added for it.
        if (routine) {
            m_program->routines.push_back(std::move(routine));
        }
        return;
    }
    if (isVoid) {
        failExpected("'('");
    }
    m_program->declarations.push_back(parseVarDecl(std::move(type), std::move(name), namePos));
}

std::unique_ptr<Routine> CppScriptParser::parseRoutine(TypeSpec result, bool isVoid,
                                                       std::u16string name, Position at) {
    auto routine = std::make_unique<Routine>();
    routine->pos = at;
    routine->name = std::move(name);
    routine->result = std::move(result);
    routine->isProcedure = isVoid;
    parseParameters(*routine);
    // For a prototype such as `int f(int a);`, the parsed parameters are dropped with the routine.
    if (accept(u";")) {
        return nullptr;  // a prototype: the definition follows elsewhere
    }
    if (!m_tok.is(u"{")) {
        failExpected("'{'");
    }
    routine->body = parseBlock();
    return routine;
}

// params := '(' [ 'void' | param {',' param} ] ')';  param := type ['&'] NAME ['=' constant]
void CppScriptParser::parseParameters(Routine& routine) {
    expect(u"(");
    // `(void)` means no parameters. The lookahead makes sure `void` is followed directly by ')'.
    if (m_tok.is(Keyword::Void) && peekToken().is(u")")) {
        advance();
    }
    if (!m_tok.is(u")")) {
        do {
            Parameter param;
            param.type = parseType();
            // A '&' after the type marks a by-reference parameter, as in `int& n`.
            param.byReference = accept(u"&");
            param.pos = m_tok.pos;
            param.name = expectIdentifier();
            param.defaultValue = parseDefaultValue();
            routine.params.push_back(std::move(param));
        } while (accept(u","));
    }
    expect(u")");
}

TypeSpec CppScriptParser::parseType() {
    if (m_tok.kind != TokenKind::Identifier) {
        failExpected("type name");
    }
    TypeSpec type;
    type.name = m_tok.text;
    // A name that is not a builtin type becomes DeclaredType::Object. The written name is kept in
    // type.name.
    type.type = builtinTypeFromName(m_tok.text).value_or(DeclaredType::Object);
    advance();
    return type;
}

bool CppScriptParser::atDeclaration() {
    // `delete x` looks like two identifiers, so it is excluded here and left to
    // parseKeywordStatement.
    if (m_tok.kind != TokenKind::Identifier || m_tok.isName(u"delete")) {
        return false;
    }
    if (builtinTypeFromName(m_tok.text)) {
        return true;
    }
    // Any identifier followed by another identifier, as in `Foo bar`, is a declaration. `x = 1`
    // and `f(x)` are not, because their second token is a symbol.
    const Token& next = peekToken();
    return next.kind == TokenKind::Identifier;
}

// vardecl := type var {',' var} ';'   (the type and first name already read)
std::unique_ptr<VarDecl> CppScriptParser::parseVarDecl(TypeSpec type, std::u16string firstName,
                                                       Position at) {
    auto decl = std::make_unique<VarDecl>(at);
    VarSpec first;
    first.pos = at;
    first.name = std::move(firstName);
    // Every variable in the list gets its own copy of the shared type.
    first.type = type;
    parseVarSpec(first);
    decl->vars.push_back(std::move(first));
    while (accept(u",")) {
        VarSpec varSpec;
        varSpec.pos = m_tok.pos;
        varSpec.name = expectIdentifier();
        varSpec.type = type;
        parseVarSpec(varSpec);
        decl->vars.push_back(std::move(varSpec));
    }
    expect(u";");
    return decl;
}

// var := NAME { '[' expr ']' } [ '=' expr ]
void CppScriptParser::parseVarSpec(VarSpec& varSpec) {
    // `int a[3][4]` gives two dimensions in written order, each holding its count expression.
    while (accept(u"[")) {
        VarSpec::Dimension dim;
        dim.count = parseExpr();
        expect(u"]");
        varSpec.dimensions.push_back(std::move(dim));
    }
    if (accept(u"=")) {
        varSpec.init = parseExpr();
    }
}

// block := '{' { statement } '}'
std::unique_ptr<Block> CppScriptParser::parseBlock() {
    Nesting nesting(*this);
    auto block = std::make_unique<Block>(m_tok.pos);
    expect(u"{");
    while (!accept(u"}")) {
        if (m_tok.kind == TokenKind::End) {
            failExpected("'}'");
        }
        // Reaching End before the closing '}' fails above, so an unclosed block cannot loop
        // forever.
        block->statements.push_back(parseStatement());
    }
    return block;
}

// statement := block | declaration | keyword-statement | simple ';' | ';'
StmtPtr CppScriptParser::parseStatement() {
    Nesting nesting(*this);
    if (m_tok.is(u"{")) {
        return parseBlock();
    }
    if (m_tok.is(u";")) {
        const Position at = m_tok.pos;
        advance();
        // A bare ';' becomes an Empty statement.
        return std::make_unique<Stmt>(StmtKind::Empty, at);
    }
    if (atDeclaration()) {
        const Position at = m_tok.pos;
        TypeSpec type = parseType();
        const Position namePos = m_tok.pos;
        std::u16string name = expectIdentifier();
        (void)at;
        return parseVarDecl(std::move(type), std::move(name), namePos);
    }
    // A null result means the statement starts with no keyword. It is then parsed as a simple
    // statement that needs its own ';'.
    if (StmtPtr statement = parseKeywordStatement()) {
        return statement;
    }
    StmtPtr statement = parseSimpleStatement();
    expect(u";");
    return statement;
}

StmtPtr CppScriptParser::parseKeywordStatement() {
    const Position at = m_tok.pos;
    if (m_tok.is(Keyword::If)) {
        return parseIf();
    }
    if (m_tok.is(Keyword::Switch)) {
        return parseSwitch();
    }
    if (m_tok.is(Keyword::While)) {
        return parseWhile();
    }
    if (m_tok.is(Keyword::Do)) {
        return parseDoWhile();
    }
    if (m_tok.is(Keyword::For)) {
        return parseFor();
    }
    if (m_tok.is(Keyword::Try)) {
        return parseTry();
    }
    if (m_tok.is(Keyword::Return)) {
        return parseReturn();
    }
    StmtKind jump = StmtKind::Empty;
    if (accept(Keyword::Break)) {
        jump = StmtKind::Break;
    } else if (accept(Keyword::Continue)) {
        jump = StmtKind::Continue;
    } else if (accept(Keyword::Exit)) {
        jump = StmtKind::Exit;
        // `exit()` is accepted with empty parentheses; anything inside them fails at expect(")").
        if (accept(u"(")) {
            expect(u")");
        }
    } else if (m_tok.isName(u"delete") && !peekToken().is(u"(")) {
        // `delete obj;`; Delete(s, i, n) is the text function of the same name.
        advance();
        auto statement = std::make_unique<Delete>(at, parseExpr());
        // A delete statement consumes its own ';' and returns early, skipping the shared expect
        // below.
        expect(u";");
        return statement;
    } else {
        return nullptr;
    }
    // The ';' that ends break, continue and exit.
    expect(u";");
    return std::make_unique<Jump>(jump, at);
}

ExprPtr CppScriptParser::parseCondition() {
    expect(u"(");
    ExprPtr condition = parseExpr();
    expect(u")");
    return condition;
}

// if := 'if' '(' expr ')' statement [ 'else' statement ]
StmtPtr CppScriptParser::parseIf() {
    const Position at = m_tok.pos;
    advance();
    ExprPtr condition = parseCondition();
    StmtPtr then = parseStatement();
    // An `else` binds to the nearest `if`, because the inner parseStatement call reaches it first.
    StmtPtr otherwise = accept(Keyword::Else) ? parseStatement() : nullptr;
    return std::make_unique<If>(at, std::move(condition), std::move(then), std::move(otherwise));
}

// switch := 'switch' '(' expr ')' '{' { ('case' expr | 'default') ':' { statement } } '}'
StmtPtr CppScriptParser::parseSwitch() {
    const Position at = m_tok.pos;
    advance();
    auto statement = std::make_unique<Switch>(at, parseCondition(), true);
    expect(u"{");
    while (!accept(u"}")) {
        SwitchArm arm;
        arm.pos = m_tok.pos;
        if (accept(Keyword::Case)) {
            // Each `case` carries one label. `case 1: case 2:` gives an arm with an empty body
            // followed by a second arm.
            arm.labels.push_back(parseExpr());
        } else if (accept(Keyword::Default)) {
            arm.isDefault = true;
        } else {
            failExpected("'case'");
        }
        expect(u":");
        // An arm's body runs up to the next `case`, `default` or closing '}'.
        while (!m_tok.is(Keyword::Case) && !m_tok.is(Keyword::Default) && !m_tok.is(u"}")) {
            if (m_tok.kind == TokenKind::End) {
                failExpected("'}'");
            }
            arm.body.push_back(parseStatement());
        }
        statement->arms.push_back(std::move(arm));
    }
    return statement;
}

// while := 'while' '(' expr ')' statement
StmtPtr CppScriptParser::parseWhile() {
    const Position at = m_tok.pos;
    advance();
    ExprPtr condition = parseCondition();
    return std::make_unique<While>(at, std::move(condition), parseStatement());
}

// do := 'do' statement 'while' '(' expr ')' ';'
StmtPtr CppScriptParser::parseDoWhile() {
    const Position at = m_tok.pos;
    advance();
    StmtPtr body = parseStatement();
    expect(Keyword::While);
    ExprPtr condition = parseCondition();
    expect(u";");
    return std::make_unique<DoWhile>(at, std::move(body), std::move(condition), false);
}

// for := 'for' '(' [decl | simple {',' simple}] ';' [expr] ';' [simple {',' simple}] ')' stmt
StmtPtr CppScriptParser::parseFor() {
    auto loop = std::make_unique<For>(m_tok.pos);
    advance();
    expect(u"(");
    // In `for (int i = 0; ...)`, parseVarDecl consumes the first ';' itself, so only the list
    // branch expects it.
    if (atDeclaration()) {
        TypeSpec type = parseType();
        const Position namePos = m_tok.pos;
        std::u16string name = expectIdentifier();
        loop->init.push_back(parseVarDecl(std::move(type), std::move(name), namePos));
    } else {
        loop->init = parseSimpleList(u";");
        expect(u";");
    }
    // The condition may be empty, as in `for (;;)`, which leaves loop->condition unset.
    if (!m_tok.is(u";")) {
        loop->condition = parseExpr();
    }
    expect(u";");
    loop->step = parseSimpleList(u")");
    expect(u")");
    loop->body = parseStatement();
    return loop;
}

std::vector<StmtPtr> CppScriptParser::parseSimpleList(std::u16string_view end) {
    std::vector<StmtPtr> list;
    // An empty list is returned when the end token comes at once, as in `for (;;)`.
    if (m_tok.is(end)) {
        return list;
    }
    do {
        list.push_back(parseSimpleStatement());
    } while (accept(u","));
    return list;
}

// try := 'try' block ( 'catch' ['(' ... ')'] block ['finally' block] | 'finally' block )
StmtPtr CppScriptParser::parseTry() {
    const Position at = m_tok.pos;
    advance();
    StmtPtr body = parseBlock();
    bool handled = false;
    if (m_tok.is(Keyword::Catch)) {
        advance();
        // Everything inside the parentheses is skipped token by token, up to the first ')'.
        if (accept(u"(")) {  // catch (...) or catch (Exception e): nothing to bind
            while (!accept(u")")) {
                if (m_tok.kind == TokenKind::End) {
                    failExpected("')'");
                }
                advance();
            }
        }
        // With both clauses, the TryCatch node becomes the body of the TryFinally node, so
        // `finally` wraps `try`/`catch`.
        body = std::make_unique<TryStmt>(StmtKind::TryCatch, at, std::move(body), parseBlock());
        handled = true;
    }
    if (accept(Keyword::Finally)) {
        return std::make_unique<TryStmt>(StmtKind::TryFinally, at, std::move(body), parseBlock());
    }
    // A `try` with neither `catch` nor `finally` fails.
    if (!handled) {
        failExpected("'catch' or 'finally'");
    }
    return body;
}

// return := 'return' [expr] ';'
StmtPtr CppScriptParser::parseReturn() {
    const Position at = m_tok.pos;
    advance();
    // `return;` leaves the value null.
    ExprPtr value = m_tok.is(u";") ? nullptr : parseExpr();
    expect(u";");
    return std::make_unique<Return>(at, std::move(value));
}

// simple := ('++' | '--') target | target ('=' | '+=' | '-=' | '*=' | '/=') expr
//         | target ('++' | '--') | expr
StmtPtr CppScriptParser::parseSimpleStatement() {
    const Position at = m_tok.pos;
    if (m_tok.is(u"++") || m_tok.is(u"--")) {
        const AssignOp op = m_tok.is(u"++") ? AssignOp::Add : AssignOp::Subtract;
        advance();
        // Prefix increment and decrement parse their operand with parseUnary, so the target is
        // only a unary-level expression.
        return std::make_unique<Assign>(at, parseUnary(), op, oneLiteral(at));
    }
    // The left side is parsed as an ordinary expression first; the symbol after it decides whether
    // this is an assignment.
    ExprPtr target = parseExpr();
    static constexpr std::array<std::pair<std::u16string_view, AssignOp>, 5> kAssignments = {{
        {u"=", AssignOp::Set},
        {u"+=", AssignOp::Add},
        {u"-=", AssignOp::Subtract},
        {u"*=", AssignOp::Multiply},
        {u"/=", AssignOp::Divide},
    }};
    for (const auto& [symbol, op] : kAssignments) {
        // Only these five assignment symbols are tried, in the order listed.
        if (accept(symbol)) {
            return std::make_unique<Assign>(at, std::move(target), op, parseExpr());
        }
    }
    if (m_tok.is(u"++") || m_tok.is(u"--")) {
        const AssignOp op = m_tok.is(u"++") ? AssignOp::Add : AssignOp::Subtract;
        advance();
        return std::make_unique<Assign>(at, std::move(target), op, oneLiteral(at));
    }
    // Any other expression, such as a call, becomes an expression statement.
    return std::make_unique<ExpressionStmt>(at, std::move(target));
}

// expr := binary [ '?' expr ':' expr ]
ExprPtr CppScriptParser::parseExpr() {
    Nesting nesting(*this);
    ExprPtr condition = parseBinary(0);
    if (!m_tok.is(u"?")) {
        return condition;
    }
    const Position at = m_tok.pos;
    advance();
    // Both branches call parseExpr again, so `a ? b : c ? d : e` groups as `a ? b : (c ? d : e)`.
    ExprPtr whenTrue = parseExpr();
    expect(u":");
    ExprPtr whenFalse = parseExpr();
    // The raw pointers are read before the moves below, which leave the three unique_ptrs null.
    const Expr* a = condition.get();
    const Expr* b = whenTrue.get();
    const Expr* c = whenFalse.get();
    return finish(std::make_unique<Conditional>(at, std::move(condition), std::move(whenTrue),
                                                std::move(whenFalse)),
                  {a, b, c});
}

}  // namespace tarn::script
