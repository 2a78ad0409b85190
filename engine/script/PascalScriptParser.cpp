// The PascalScript parser: one function per grammar rule, each named after the rule it accepts.
#include "engine/script/PascalScriptParser.h"

#include <array>
#include <limits>

#include "engine/script/PascalScriptLexer.h"
#include "engine/script/Resolver.h"
#include "engine/script/TypeNames.h"
#include "engine/value/ScriptObject.h"
#include "platform/TextCodec.h"

namespace tarn::script {
namespace {

using namespace ast;

constexpr int kMaxUsesDepth = 16;
// All elements of one array together; the bounds are constants, so the parser can tell.
constexpr std::int64_t kMaxArrayElements = std::int64_t{1} << 24;

constexpr std::u16string_view kReserved[] = {
    u"and",     u"array", u"begin",    u"break",     u"case",    u"class",  u"const",  u"continue",
    u"div",     u"do",    u"downto",   u"else",      u"end",     u"except", u"exit",   u"false",
    u"finally", u"for",   u"function", u"goto",      u"if",      u"in",     u"mod",    u"nil",
    u"not",     u"of",    u"or",       u"procedure", u"program", u"raise",  u"record", u"repeat",
    u"shl",     u"shr",   u"then",     u"to",        u"true",    u"try",    u"type",   u"until",
    u"uses",    u"var",   u"while",    u"with",      u"xor"};

bool isReserved(const Token& token) {
    if (token.kind != TokenKind::Identifier) {
        return false;
    }
    for (std::u16string_view word : kReserved) {
        if (sameName(token.text, word)) {
            return true;
        }
    }
    return false;
}

ExprPtr integerLiteral(Position at, std::int64_t value) {
    if (value >= std::numeric_limits<std::int32_t>::min() &&
        value <= std::numeric_limits<std::int32_t>::max()) {
        return std::make_unique<Literal>(at, Value(static_cast<std::int32_t>(value)));
    }
    return std::make_unique<Literal>(at, Value(value));
}

}  // namespace

PascalScriptParser::PascalScriptParser(Lexer& lexer, Program* program, Unit* unit,
                                       const std::filesystem::path* folder,
                                       const SourceLoader* loader, int usesDepth)
    : ParserBase(lexer),
      m_program(program),
      m_unit(unit),
      m_folder(folder),
      m_loader(loader),
      m_usesDepth(usesDepth) {
    advance();
}

Program PascalScriptParser::parseProgram(std::u16string_view text, const std::string& fileName,
                                         const std::filesystem::path& folder,
                                         const SourceLoader& loader) {
    Program program;
    program.files.push_back(fileName);
    Unit unit;
    unit.scopes.emplace_back();
    PascalScriptLexer lexer(text, 0, fileName);
    PascalScriptParser parser(lexer, &program, &unit, &folder, &loader, 0);
    std::unique_ptr<Block> main = parser.parseUnit();
    if (!main) {
        main = std::make_unique<Block>(Position{1, 1, 0});
    }
    if (!unit.usedMainBlocks.empty()) {
        // The main blocks of used files run first, in the order of their `uses`.
        auto whole = std::make_unique<Block>(main->pos);
        whole->statements = std::move(unit.usedMainBlocks);
        whole->statements.push_back(std::move(main));
        main = std::move(whole);
    }
    program.main = std::move(main);
    return program;
}

ExprPtr PascalScriptParser::parseExpression(std::u16string_view text) {
    PascalScriptLexer lexer(text, 0, {});
    PascalScriptParser parser(lexer, nullptr, nullptr, nullptr, nullptr, 0);
    ExprPtr expr = parser.parseExpr();
    if (parser.m_tok.kind != TokenKind::End) {
        parser.failExpected("end of expression");
    }
    return expr;
}

// ---------------------------------------------------------------------------------------------
// Program structure

// unit := ['program' NAME ';'] {'uses' names ';'} {section} ['begin' statements 'end' '.']
std::unique_ptr<Block> PascalScriptParser::parseUnit() {
    if (acceptWord(u"program")) {
        expectIdentifier();
        expect(u";");
    }
    while (m_tok.isWord(u"uses")) {
        parseUses();
    }
    while (m_tok.kind != TokenKind::End) {
        if (accept(u";") || parseSection(m_program->declarations, m_program->routines)) {
            continue;
        }
        if (!m_tok.isWord(u"begin")) {
            failExpected("'begin'");
        }
        std::unique_ptr<Block> main = parseCompound();
        if (m_tok.kind != TokenKind::End) {
            expect(u".");  // whatever follows the final "end." is not read, as in Pascal
        }
        return main;
    }
    return nullptr;
}

// uses := 'uses' (STRING | NAME) {',' (STRING | NAME)} ';'
// Quoted names are script files beside the report; bare unit names (SysUtils) need nothing.
void PascalScriptParser::parseUses() {
    advance();
    do {
        if (m_tok.kind == TokenKind::String) {
            const Token name = m_tok;
            advance();
            useFile(name.text, name.pos);
        } else {
            expectIdentifier();
        }
    } while (accept(u","));
    expect(u";");
}

void PascalScriptParser::useFile(const std::u16string& name, Position at) {
    const std::string utf8 = platform::utf16ToUtf8(name);
    if (m_usesDepth >= kMaxUsesDepth) {
        fail("Uses nested too deep at '" + utf8 + "'", at);
    }
    const std::filesystem::path path =
        (*m_folder / std::filesystem::path(std::u8string(utf8.begin(), utf8.end())))
            .lexically_normal();
    if (!m_unit->usedFiles.insert(path).second) {
        return;  // a unit is read once, however many files name it (and circles end here)
    }
    std::optional<std::u16string> text = (*m_loader)(path);
    if (!text) {
        fail("Cannot read used file '" + utf8 + "'", at);
    }
    const int index = static_cast<int>(m_program->files.size());
    m_program->files.push_back(utf8);
    PascalScriptLexer lexer(*text, index, utf8);
    PascalScriptParser used(lexer, m_program, m_unit, m_folder, m_loader, m_usesDepth + 1);
    if (std::unique_ptr<Block> main = used.parseUnit()) {
        m_unit->usedMainBlocks.push_back(std::move(main));
    }
}

// section := var-section | const-section | routine
bool PascalScriptParser::parseSection(std::vector<StmtPtr>& declarations,
                                      std::vector<std::unique_ptr<Routine>>& routines) {
    if (acceptWord(u"var")) {
        parseVarSection(declarations);
    } else if (acceptWord(u"const")) {
        parseConstSection(declarations);
    } else if (m_tok.isWord(u"procedure") || m_tok.isWord(u"function")) {
        if (std::unique_ptr<Routine> routine = parseRoutine()) {
            routines.push_back(std::move(routine));
        }
    } else {
        return false;
    }
    return true;
}

// var-section := { NAME {',' NAME} ':' type ['=' expr] ';' }+
void PascalScriptParser::parseVarSection(std::vector<StmtPtr>& declarations) {
    do {
        auto decl = std::make_unique<VarDecl>(m_tok.pos);
        std::vector<std::pair<std::u16string, Position>> names;
        do {
            const Position at = m_tok.pos;
            names.emplace_back(expectIdentifier(), at);
        } while (accept(u","));
        expect(u":");
        const ParsedType type = parseType();
        for (auto& [name, at] : names) {
            VarSpec varSpec;
            varSpec.pos = at;
            varSpec.name = name;
            varSpec.type = type.typeSpec;
            Symbol symbol;
            for (const auto& [low, high] : type.bounds) {
                varSpec.dimensions.push_back(
                    {integerLiteral(at, low), nullptr, integerLiteral(at, high)});
                symbol.lows.push_back(low);
            }
            declareName(name, std::move(symbol));
            decl->vars.push_back(std::move(varSpec));
        }
        if (names.size() == 1 && type.bounds.empty() && accept(u"=")) {
            decl->vars.front().init = parseExpr();
        }
        expect(u";");
        declarations.push_back(std::move(decl));
    } while (m_tok.kind == TokenKind::Identifier && !isReserved(m_tok));
}

// const-section := { NAME [':' type] '=' expr ';' }+
void PascalScriptParser::parseConstSection(std::vector<StmtPtr>& declarations) {
    do {
        auto decl = std::make_unique<VarDecl>(m_tok.pos);
        VarSpec varSpec;
        varSpec.pos = m_tok.pos;
        varSpec.name = expectIdentifier();
        varSpec.isConstant = true;
        if (accept(u":")) {
            varSpec.type = parseType().typeSpec;
        }
        expect(u"=");
        varSpec.init = parseExpr();
        Symbol symbol;
        symbol.integer = foldInteger(*varSpec.init);  // for array bounds that name it
        declareName(varSpec.name, symbol);
        expect(u";");
        decl->vars.push_back(std::move(varSpec));
        declarations.push_back(std::move(decl));
    } while (m_tok.kind == TokenKind::Identifier && !isReserved(m_tok));
}

// routine := ('procedure' | 'function') NAME [params] [':' type] ';'
//            ('forward' ';' | {section} compound ';')
std::unique_ptr<Routine> PascalScriptParser::parseRoutine() {
    auto routine = std::make_unique<Routine>();
    routine->pos = m_tok.pos;
    routine->isProcedure = m_tok.isWord(u"procedure");
    advance();
    routine->name = expectIdentifier();
    declareName(routine->name, Symbol{});
    m_unit->scopes.emplace_back();
    parseParameters(*routine);
    if (!routine->isProcedure && accept(u":")) {
        routine->result = parseType().typeSpec;
    }
    expect(u";");
    if (acceptWord(u"forward")) {
        expect(u";");
        m_unit->scopes.pop_back();
        return nullptr;  // the definition follows; every routine is known before any body
    }
    declareName(u"Result", Symbol{});
    while (parseSection(routine->declarations, routine->nested)) {
    }
    if (!m_tok.isWord(u"begin")) {
        failExpected("'begin'");
    }
    routine->body = parseCompound();
    expect(u";");
    m_unit->scopes.pop_back();
    return routine;
}

// params := '(' [group {';' group} [';']] ')'
void PascalScriptParser::parseParameters(Routine& routine) {
    if (!accept(u"(")) {
        return;
    }
    while (!accept(u")")) {
        parseParameterGroup(routine);
        if (!accept(u";") && !m_tok.is(u")")) {
            failExpected("')'");
        }
    }
}

// group := ['var' | 'const' | 'out'] NAME {',' NAME} [':' type]
void PascalScriptParser::parseParameterGroup(Routine& routine) {
    const bool byReference = acceptWord(u"var") || acceptWord(u"out");
    if (!byReference) {
        acceptWord(u"const");
    }
    const std::size_t first = routine.params.size();
    do {
        Parameter param;
        param.pos = m_tok.pos;
        param.name = expectIdentifier();
        param.byReference = byReference;
        declareName(param.name, Symbol{});
        routine.params.push_back(std::move(param));
    } while (accept(u","));
    if (accept(u":")) {
        const TypeSpec type = parseType().typeSpec;
        for (std::size_t i = first; i < routine.params.size(); ++i) {
            routine.params[i].type = type;
        }
    }
}

// type := 'array' ['[' bounds {',' bounds} ']'] 'of' type | NAME ['[' expr ']']
PascalScriptParser::ParsedType PascalScriptParser::parseType() {
    Nesting nesting(*this);
    ParsedType parsed;
    const Position at = m_tok.pos;
    if (acceptWord(u"array")) {
        const bool sized = accept(u"[");
        if (sized) {
            do {
                parsed.bounds.push_back(parseBounds());
            } while (accept(u","));
            expect(u"]");
        }
        expectWord(u"of");
        ParsedType element = parseType();
        if (!sized) {  // array of T: a dynamic array, held in a variant
            parsed.typeSpec = TypeSpec{DeclaredType::Variant, u"array"};
            return parsed;
        }
        parsed.typeSpec = element.typeSpec;
        parsed.bounds.insert(parsed.bounds.end(), element.bounds.begin(), element.bounds.end());
        std::int64_t elements = 1;
        for (const auto& [low, high] : parsed.bounds) {
            elements *= high - low + 1;
            if (elements > kMaxArrayElements) {
                fail("Array too large", at);
            }
        }
        return parsed;
    }
    if (m_tok.kind != TokenKind::Identifier || isReserved(m_tok)) {
        failExpected("type name");
    }
    parsed.typeSpec.name = m_tok.text;
    parsed.typeSpec.type = builtinTypeFromName(m_tok.text).value_or(DeclaredType::Object);
    advance();
    if (accept(u"[")) {  // string[20]: the length limit is not kept
        parseExpr();
        expect(u"]");
    }
    return parsed;
}

// bounds := const-expr '..' const-expr
std::pair<std::int64_t, std::int64_t> PascalScriptParser::parseBounds() {
    ExprPtr low = parseSimpleExpr();
    expect(u"..");
    ExprPtr high = parseSimpleExpr();
    const std::int64_t lowValue = constantInteger(*low);
    const std::int64_t highValue = constantInteger(*high);
    if (highValue < lowValue) {
        fail("The upper bound is below the lower bound", high->pos);
    }
    return {lowValue, highValue};
}

// The value of an integer constant expression (literals, integer constants, + - * div), or
// nullopt. Values stay far below 64 bits so the arithmetic is exact.
std::optional<std::int64_t> PascalScriptParser::foldInteger(const Expr& expr) const {
    constexpr std::int64_t kLimit = std::int64_t{1} << 30;
    std::optional<std::int64_t> value;
    if (expr.kind == ExprKind::Literal) {
        const Value& literal = static_cast<const Literal&>(expr).value;
        if (literal.type() == ValueType::Int32 || literal.type() == ValueType::Int64) {
            value = literal.toInt64();
        }
    } else if (expr.kind == ExprKind::Name) {
        if (const Symbol* symbol = findName(static_cast<const Name&>(expr).name)) {
            value = symbol->integer;
        }
    } else if (expr.kind == ExprKind::Unary) {
        const auto& unary = static_cast<const Unary&>(expr);
        value = foldInteger(*unary.operand);
        if (value && unary.op == UnaryOp::Negate) {
            value = -*value;
        } else if (unary.op != UnaryOp::Plus) {
            value.reset();
        }
    } else if (expr.kind == ExprKind::Binary) {
        value = foldBinary(static_cast<const Binary&>(expr));
    }
    if (value && (*value > kLimit || *value < -kLimit)) {
        value.reset();
    }
    return value;
}

std::optional<std::int64_t> PascalScriptParser::foldBinary(const Binary& binary) const {
    const std::optional<std::int64_t> left = foldInteger(*binary.left);
    const std::optional<std::int64_t> right = foldInteger(*binary.right);
    if (!left || !right) {
        return std::nullopt;
    }
    switch (binary.op) {
        case BinaryOp::Add:
            return *left + *right;
        case BinaryOp::Subtract:
            return *left - *right;
        case BinaryOp::Multiply:
            return *left * *right;
        case BinaryOp::IntDivide:
            return *right != 0 ? std::optional<std::int64_t>(*left / *right) : std::nullopt;
        default:
            return std::nullopt;
    }
}

std::int64_t PascalScriptParser::constantInteger(const Expr& expr) const {
    const std::optional<std::int64_t> value = foldInteger(expr);
    if (!value) {
        fail("Integer constant expected", expr.pos);
    }
    return *value;
}

void PascalScriptParser::declareName(const std::u16string& name, Symbol symbol) {
    if (m_unit != nullptr) {
        m_unit->scopes.back()[foldName(name)] = std::move(symbol);
    }
}

const PascalScriptParser::Symbol* PascalScriptParser::findName(const std::u16string& name) const {
    if (m_unit == nullptr) {
        return nullptr;
    }
    const std::u16string key = foldName(name);
    for (auto scope = m_unit->scopes.rbegin(); scope != m_unit->scopes.rend(); ++scope) {
        if (const auto found = scope->find(key); found != scope->end()) {
            return &found->second;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Statements

// compound := 'begin' statements 'end'
std::unique_ptr<Block> PascalScriptParser::parseCompound() {
    Nesting nesting(*this);
    auto block = std::make_unique<Block>(m_tok.pos);
    expectWord(u"begin");
    parseStatementList(block->statements, {u"end"});
    expectWord(u"end");
    return block;
}

// statements := statement {';' statement}, up to one of `ends` (not consumed)
void PascalScriptParser::parseStatementList(std::vector<StmtPtr>& list,
                                            std::initializer_list<std::u16string_view> ends) {
    for (;;) {
        StmtPtr statement = parseStatement();
        if (statement->kind != StmtKind::Empty) {
            list.push_back(std::move(statement));
        }
        if (accept(u";")) {
            continue;
        }
        for (std::u16string_view end : ends) {
            if (m_tok.isWord(end)) {
                return;
            }
        }
        if (m_tok.kind == TokenKind::End) {
            failExpected("'" + platform::utf16ToUtf8(*ends.begin()) + "'");
        }
        failExpected("';'");
    }
}

// Where an empty statement stands: before ';' or a word that closes a statement.
bool PascalScriptParser::atStatementEnd() {
    static constexpr std::array<std::u16string_view, 5> kClosers = {u"end", u"else", u"until",
                                                                    u"finally", u"except"};
    if (m_tok.is(u";") || m_tok.kind == TokenKind::End) {
        return true;
    }
    for (std::u16string_view word : kClosers) {
        if (m_tok.isWord(word)) {
            return true;
        }
    }
    return false;
}

// statement := [compound | keyword-statement | simple]
StmtPtr PascalScriptParser::parseStatement() {
    Nesting nesting(*this);
    if (atStatementEnd()) {
        return std::make_unique<Stmt>(StmtKind::Empty, m_tok.pos);
    }
    if (m_tok.isWord(u"begin")) {
        return parseCompound();
    }
    if (StmtPtr statement = parseKeywordStatement()) {
        return statement;
    }
    if (m_tok.kind != TokenKind::Identifier || isReserved(m_tok)) {
        failExpected("statement");
    }
    return parseSimpleStatement();
}

StmtPtr PascalScriptParser::parseKeywordStatement() {
    if (m_tok.isWord(u"if"))
        return parseIf();
    if (m_tok.isWord(u"case"))
        return parseCase();
    if (m_tok.isWord(u"while"))
        return parseWhile();
    if (m_tok.isWord(u"repeat"))
        return parseRepeat();
    if (m_tok.isWord(u"for"))
        return parseFor();
    if (m_tok.isWord(u"try"))
        return parseTry();
    if (m_tok.isWord(u"with"))
        return parseWith();
    if (m_tok.isWord(u"exit"))
        return parseExit();
    const Position at = m_tok.pos;
    if (acceptWord(u"break")) {
        return std::make_unique<Jump>(StmtKind::Break, at);
    }
    if (acceptWord(u"continue")) {
        return std::make_unique<Jump>(StmtKind::Continue, at);
    }
    return nullptr;
}

// if := 'if' expr 'then' statement ['else' statement]
StmtPtr PascalScriptParser::parseIf() {
    const Position at = m_tok.pos;
    advance();
    ExprPtr condition = parseExpr();
    expectWord(u"then");
    StmtPtr then = parseStatement();
    StmtPtr otherwise = acceptWord(u"else") ? parseStatement() : nullptr;
    return std::make_unique<If>(at, std::move(condition), std::move(then), std::move(otherwise));
}

// case := 'case' expr 'of' arm {';' arm} [';'] ['else' statements] 'end'
StmtPtr PascalScriptParser::parseCase() {
    const Position at = m_tok.pos;
    advance();
    auto statement = std::make_unique<Switch>(at, parseExpr(), false);
    expectWord(u"of");
    while (!m_tok.isWord(u"else") && !m_tok.isWord(u"end")) {
        parseCaseArm(*statement);
        if (!accept(u";")) {
            break;
        }
    }
    if (m_tok.isWord(u"else")) {
        SwitchArm arm;
        arm.pos = m_tok.pos;
        arm.isDefault = true;
        advance();
        parseStatementList(arm.body, {u"end"});
        statement->arms.push_back(std::move(arm));
    }
    expectWord(u"end");
    return statement;
}

// arm := label {',' label} ':' statement;  label := expr ['..' expr]
void PascalScriptParser::parseCaseArm(Switch& statement) {
    SwitchArm arm;
    arm.pos = m_tok.pos;
    do {
        arm.labels.push_back(parseSetItem());
    } while (accept(u","));
    expect(u":");
    StmtPtr body = parseStatement();
    if (body->kind != StmtKind::Empty) {
        arm.body.push_back(std::move(body));
    }
    statement.arms.push_back(std::move(arm));
}

// while := 'while' expr 'do' statement
StmtPtr PascalScriptParser::parseWhile() {
    const Position at = m_tok.pos;
    advance();
    ExprPtr condition = parseExpr();
    expectWord(u"do");
    return std::make_unique<While>(at, std::move(condition), parseStatement());
}

// repeat := 'repeat' statements 'until' expr
StmtPtr PascalScriptParser::parseRepeat() {
    const Position at = m_tok.pos;
    advance();
    auto body = std::make_unique<Block>(at);
    parseStatementList(body->statements, {u"until"});
    expectWord(u"until");
    return std::make_unique<DoWhile>(at, std::move(body), parseExpr(), true);
}

// for := 'for' NAME ':=' expr ('to' | 'downto') expr 'do' statement
StmtPtr PascalScriptParser::parseFor() {
    const Position at = m_tok.pos;
    advance();
    const Position namePos = m_tok.pos;
    ExprPtr counter = std::make_unique<Name>(namePos, expectIdentifier());
    expect(u":=");
    ExprPtr from = parseExpr();
    bool down = false;
    if (acceptWord(u"downto")) {
        down = true;
    } else {
        expectWord(u"to");
    }
    ExprPtr to = parseExpr();
    expectWord(u"do");
    return std::make_unique<ForRange>(at, std::move(counter), std::move(from), std::move(to), down,
                                      parseStatement());
}

// try := 'try' statements ('finally' | 'except') statements 'end'
StmtPtr PascalScriptParser::parseTry() {
    const Position at = m_tok.pos;
    advance();
    auto body = std::make_unique<Block>(at);
    parseStatementList(body->statements, {u"finally", u"except"});
    const StmtKind kind = m_tok.isWord(u"finally") ? StmtKind::TryFinally : StmtKind::TryCatch;
    auto handler = std::make_unique<Block>(m_tok.pos);
    advance();
    parseStatementList(handler->statements, {u"end"});
    expectWord(u"end");
    return std::make_unique<TryStmt>(kind, at, std::move(body), std::move(handler));
}

// with := 'with' expr {',' expr} 'do' statement;  with a, b do s  is  with a do with b do s
StmtPtr PascalScriptParser::parseWith() {
    const Position at = m_tok.pos;
    advance();
    std::vector<ExprPtr> objects;
    do {
        objects.push_back(parseExpr());
    } while (accept(u","));
    expectWord(u"do");
    StmtPtr body = parseStatement();
    while (!objects.empty()) {
        body = std::make_unique<With>(at, std::move(objects.back()), std::move(body));
        objects.pop_back();
    }
    return body;
}

// exit := 'exit' ['(' [expr] ')']; Exit(value) sets the function's result first
StmtPtr PascalScriptParser::parseExit() {
    const Position at = m_tok.pos;
    advance();
    if (accept(u"(")) {
        if (!accept(u")")) {
            ExprPtr value = parseExpr();
            expect(u")");
            return std::make_unique<Return>(at, std::move(value));
        }
    }
    return std::make_unique<Jump>(StmtKind::Exit, at);
}

// simple := designator ':=' expr | designator   (a call, with or without brackets)
StmtPtr PascalScriptParser::parseSimpleStatement() {
    const Position at = m_tok.pos;
    ExprPtr target = parsePostfix(parseNameOrLiteral());
    if (accept(u":=")) {
        return std::make_unique<Assign>(at, std::move(target), AssignOp::Set, parseExpr());
    }
    if (target->kind == ExprKind::Index || m_tok.is(u"=")) {
        failExpected("':='");  // `x = 1;` is a comparison, not an assignment, in Pascal
    }
    return std::make_unique<ExpressionStmt>(at, std::move(target));
}

// ---------------------------------------------------------------------------------------------
// Expressions

namespace {

enum class Level : std::uint8_t { None, Relational, Additive, Multiplicative };

struct OperatorEntry {
    std::u16string_view text;  // a symbol or, for words, the keyword
    Level level;
    BinaryOp op;
};

// Pascal precedence: relational < additive (+ - or xor) < multiplicative (* / div mod and shl
// shr); `in` is relational and handled apart.
constexpr std::array<OperatorEntry, 17> kOperators = {{
    {u"=", Level::Relational, BinaryOp::Equal},
    {u"<>", Level::Relational, BinaryOp::NotEqual},
    {u"<", Level::Relational, BinaryOp::Less},
    {u">", Level::Relational, BinaryOp::Greater},
    {u"<=", Level::Relational, BinaryOp::LessEqual},
    {u">=", Level::Relational, BinaryOp::GreaterEqual},
    {u"+", Level::Additive, BinaryOp::Add},
    {u"-", Level::Additive, BinaryOp::Subtract},
    {u"or", Level::Additive, BinaryOp::BitOr},
    {u"xor", Level::Additive, BinaryOp::BitXor},
    {u"*", Level::Multiplicative, BinaryOp::Multiply},
    {u"/", Level::Multiplicative, BinaryOp::Divide},
    {u"div", Level::Multiplicative, BinaryOp::IntDivide},
    {u"mod", Level::Multiplicative, BinaryOp::Modulo},
    {u"and", Level::Multiplicative, BinaryOp::BitAnd},
    {u"shl", Level::Multiplicative, BinaryOp::ShiftLeft},
    {u"shr", Level::Multiplicative, BinaryOp::ShiftRight},
}};

const OperatorEntry* operatorOf(const Token& token) {
    for (const OperatorEntry& entry : kOperators) {
        if (token.kind == TokenKind::Symbol ? token.text == entry.text : token.isWord(entry.text)) {
            return &entry;
        }
    }
    return nullptr;
}

Level levelOf(const Token& token) {
    if (token.isWord(u"in")) {
        return Level::Relational;
    }
    const OperatorEntry* entry = operatorOf(token);
    return entry != nullptr ? entry->level : Level::None;
}

}  // namespace

// expr := simple {relop simple}
ExprPtr PascalScriptParser::parseExpr() {
    Nesting nesting(*this);
    ExprPtr left = parseSimpleExpr();
    while (levelOf(m_tok) == Level::Relational) {
        const Token op = m_tok;
        advance();
        left = makeBinary(op, std::move(left), parseSimpleExpr());
    }
    return left;
}

// simple := term {('+' | '-' | 'or' | 'xor') term}
ExprPtr PascalScriptParser::parseSimpleExpr() {
    ExprPtr left = parseTerm();
    while (levelOf(m_tok) == Level::Additive) {
        const Token op = m_tok;
        advance();
        left = makeBinary(op, std::move(left), parseTerm());
    }
    return left;
}

// term := factor {('*' | '/' | 'div' | 'mod' | 'and' | 'shl' | 'shr') factor}
ExprPtr PascalScriptParser::parseTerm() {
    ExprPtr left = parseFactor();
    while (levelOf(m_tok) == Level::Multiplicative) {
        const Token op = m_tok;
        advance();
        left = makeBinary(op, std::move(left), parseFactor());
    }
    return left;
}

ExprPtr PascalScriptParser::makeBinary(const Token& op, ExprPtr left, ExprPtr right) {
    const Expr* l = left.get();
    const Expr* r = right.get();
    if (op.isWord(u"in")) {
        return finish(std::make_unique<In>(op.pos, std::move(left), std::move(right)), {l, r});
    }
    if (op.isWord(u"and") || op.isWord(u"or")) {
        auto logical =
            std::make_unique<Logical>(op.pos, op.isWord(u"and"), std::move(left), std::move(right));
        logical->bitwiseOnIntegers = true;
        return finish(std::move(logical), {l, r});
    }
    return finish(
        std::make_unique<Binary>(op.pos, operatorOf(op)->op, std::move(left), std::move(right)),
        {l, r});
}

// factor := ('not' | '-' | '+') factor | postfix
ExprPtr PascalScriptParser::parseFactor() {
    const Position at = m_tok.pos;
    UnaryOp op = UnaryOp::Negate;
    if (m_tok.isWord(u"not")) {
        op = UnaryOp::Not;
    } else if (m_tok.is(u"-")) {
        op = UnaryOp::Negate;
    } else if (m_tok.is(u"+")) {
        op = UnaryOp::Plus;
    } else {
        return parsePostfix(parsePrimary());
    }
    advance();
    Nesting nesting(*this);
    ExprPtr operand = parseFactor();
    const Expr* child = operand.get();
    return finish(std::make_unique<Unary>(at, op, std::move(operand)), {child});
}

// postfix := primary { '(' args ')' | '.' (NAME | "FIELD") | '[' args ']' }
ExprPtr PascalScriptParser::parsePostfix(ExprPtr base) {
    const Symbol* array =
        base->kind == ExprKind::Name ? findName(static_cast<const Name&>(*base).name) : nullptr;
    std::size_t dimension = 0;
    for (;;) {
        const Position at = m_tok.pos;
        const Expr* child = base.get();
        if (m_tok.is(u"(")) {
            if (base->kind != ExprKind::Name && base->kind != ExprKind::Member) {
                fail("Only functions and methods can be called", at);
            }
            advance();
            auto call = std::make_unique<Call>(base->pos, std::move(base));
            grow(*call, child);
            parseArguments(call->args, *call, u")");
            base = withDeclaredLowBound(std::move(call));
            array = nullptr;
        } else if (accept(u".")) {
            if (m_tok.kind == TokenKind::String && child->kind == ExprKind::Name) {
                base = std::make_unique<DataField>(
                    child->pos, static_cast<const Name*>(child)->name, m_tok.text);
                advance();
            } else {
                std::u16string name = expectIdentifier();
                base =
                    finish(std::make_unique<Member>(at, std::move(base), std::move(name)), {child});
            }
            array = nullptr;
        } else if (m_tok.is(u"[")) {
            base = parseIndex(std::move(base), array, dimension);
        } else {
            return base;
        }
    }
}

// index := '[' expr {',' expr} ']'; an array declared array[low..high] counts from low
ExprPtr PascalScriptParser::parseIndex(ExprPtr base, const Symbol* array, std::size_t& dimension) {
    const Position at = m_tok.pos;
    const Expr* child = base.get();
    advance();
    auto index = std::make_unique<Index>(at, std::move(base));
    grow(*index, child);
    parseArguments(index->indices, *index, u"]");
    if (index->indices.empty()) {
        fail("Expected index", at);
    }
    for (ExprPtr& item : index->indices) {
        const std::int64_t low =
            array != nullptr && dimension < array->lows.size() ? array->lows[dimension] : 0;
        ++dimension;
        if (low != 0) {
            const Position itemPos = item->pos;
            const Expr* inner = item.get();
            item = finish(std::make_unique<Binary>(itemPos, BinaryOp::Subtract, std::move(item),
                                                   integerLiteral(itemPos, low)),
                          {inner});
            grow(*index, item.get());
        }
    }
    return index;
}

// High(a) and Low(a) of an array declared array[low..high]: the tree's arrays count from 0,
// so the declared low bound is added back here, where it is known.
ExprPtr PascalScriptParser::withDeclaredLowBound(std::unique_ptr<Call> call) {
    if (call->callee->kind != ExprKind::Name || call->args.size() != 1 ||
        call->args[0]->kind != ExprKind::Name) {
        return call;
    }
    const std::u16string& callee = static_cast<const Name&>(*call->callee).name;
    const bool high = sameName(callee, u"High");
    const Symbol* array = findName(static_cast<const Name&>(*call->args[0]).name);
    if ((!high && !sameName(callee, u"Low")) || array == nullptr || array->lows.empty() ||
        array->lows[0] == 0) {
        return call;
    }
    const Position at = call->pos;
    if (!high) {
        return integerLiteral(at, array->lows[0]);
    }
    const Expr* inner = call.get();
    return finish(std::make_unique<Binary>(at, BinaryOp::Add, std::move(call),
                                           integerLiteral(at, array->lows[0])),
                  {inner});
}

void PascalScriptParser::parseArguments(std::vector<ExprPtr>& args, Expr& owner,
                                        std::u16string_view close) {
    parseArgumentList(args, owner, close, [this] { return parseExpr(); });
}

// primary := NUMBER | STRING | NAME | 'true' | 'false' | 'nil' | '(' expr ')' | set
//          | '<' name '>'
ExprPtr PascalScriptParser::parsePrimary() {
    if (accept(u"(")) {
        ExprPtr inner = parseExpr();
        expect(u")");
        return inner;
    }
    if (m_tok.is(u"[")) {
        return parseSetConstructor();
    }
    if (m_tok.is(u"<")) {
        return parseReportVariable();
    }
    return parseNameOrLiteral();
}

ExprPtr PascalScriptParser::parseNameOrLiteral() {
    const Position at = m_tok.pos;
    if (auto value = literalValue(u"nil")) {
        advance();
        return std::make_unique<Literal>(at, std::move(*value));
    }
    if (m_tok.kind != TokenKind::Identifier || isReserved(m_tok)) {
        failExpected("expression");
    }
    auto name = std::make_unique<Name>(at, m_tok.text);
    advance();
    return name;
}

// set := '[' [item {',' item}] ']'   (also the array constructor of Format)
ExprPtr PascalScriptParser::parseSetConstructor() {
    auto set = std::make_unique<ArrayConstructor>(m_tok.pos);
    advance();
    if (accept(u"]")) {
        return set;
    }
    do {
        set->items.push_back(parseSetItem());
        grow(*set, set->items.back().get());
    } while (accept(u","));
    expect(u"]");
    return set;
}

// item := expr ['..' expr]
ExprPtr PascalScriptParser::parseSetItem() {
    ExprPtr low = parseExpr();
    if (!m_tok.is(u"..")) {
        return low;
    }
    const Position at = m_tok.pos;
    advance();
    ExprPtr high = parseExpr();
    const Expr* l = low.get();
    const Expr* h = high.get();
    return finish(std::make_unique<Range>(at, std::move(low), std::move(high)), {l, h});
}

}  // namespace tarn::script
