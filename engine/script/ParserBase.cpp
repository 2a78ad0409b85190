// The part of parsing both script languages share: tokens, limits, included files and the
// expression grammar below the statements.
#include "engine/script/ParserBase.h"

#include <algorithm>
#include <limits>

#include "engine/value/ScriptError.h"
#include "engine/value/ScriptObject.h"
#include "platform/AsciiText.h"
#include "platform/TextCodec.h"

namespace tarn::script {

using namespace ast;

namespace {

// Builds an integer literal in the narrowest form that holds it: a 32-bit Value when it fits, else
// a 64-bit one. A record field at position 3 becomes a 32-bit literal, while 3000000000 stays
// 64-bit. This matches how literalValue narrows integer tokens.
ExprPtr integerLiteral(Position at, std::int64_t value) {
    if (value >= std::numeric_limits<std::int32_t>::min() &&
        value <= std::numeric_limits<std::int32_t>::max()) {
        return std::make_unique<Literal>(at, Value(static_cast<std::int32_t>(value)));
    }
    return std::make_unique<Literal>(at, Value(value));
}

// Converts the text to UTF-8 and wraps it in single quotes for error messages, so expect(u")")
// reports "Expected ')' but found ...".
std::string quoted(std::u16string_view text) {
    return "'" + platform::utf16ToUtf8(text) + "'";
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Tokens

void ParserBase::advance() {
    // While a line-end token is held, advance does nothing. The parser keeps seeing the empty
    // token, so it cannot read past the end of a directive line until endLineMode releases the
    // held token.
    if (m_held) {
        return;  // still at the held end of a directive line
    }
    // A token already fetched by peekToken must be used first, or the lookahead would be lost.
    if (m_peek) {
        m_tok = std::move(*m_peek);
        m_peek.reset();
    } else {
        m_tok = m_lexer->next();
    }
    // In line mode the first token of a new line ends the directive. It is set aside in m_held,
    // and the current token becomes an empty token at the same position, so errors point at where
    // the next line begins.
    if (m_lineMode && m_tok.lineStart) {
        m_held = std::move(m_tok);
        m_tok = Token{};
        m_tok.pos = m_held->pos;
    }
}

// One token of lookahead. It reads from the lexer at most once until advance consumes it into
// m_tok.
const Token& ParserBase::peekToken() {
    if (!m_peek) {
        m_peek = m_lexer->next();
    }
    return *m_peek;
}

// Consumes the current token only when it is the given symbol. A mismatch leaves the position
// unchanged and reports false without raising an error.
bool ParserBase::accept(std::u16string_view symbol) {
    if (m_tok.is(symbol)) {
        advance();
        return true;
    }
    return false;
}

bool ParserBase::accept(Keyword word) {
    if (m_tok.is(word)) {
        advance();
        return true;
    }
    return false;
}

// Matches an identifier by name through isName rather than by symbol or keyword, and consumes it
// on success.
bool ParserBase::acceptName(std::u16string_view name) {
    if (m_tok.isName(name)) {
        advance();
        return true;
    }
    return false;
}

// Throws through failExpected when the symbol is absent, so code after the call may assume it was
// consumed.
void ParserBase::expect(std::u16string_view symbol) {
    if (!accept(symbol)) {
        failExpected(quoted(symbol));
    }
}

void ParserBase::expect(Keyword word) {
    if (!accept(word)) {
        failExpected("'" + keywordText(word) + "'");
    }
}

// Looks the keyword up in the language's spelling table and returns the first matching spelling as
// UTF-8. A keyword with no spelling in that language yields an empty text.
std::string ParserBase::keywordText(Keyword word) const {
    for (const KeywordSpelling& spelling : m_traits->keywords) {
        if (spelling.keyword == word) {
            return platform::utf16ToUtf8(spelling.text);
        }
    }
    return {};
}

// The text is moved out before advance because advance overwrites m_tok anyway.
std::u16string ParserBase::expectIdentifier() {
    if (m_tok.kind != TokenKind::Identifier) {
        failExpected("identifier");
    }
    std::u16string name = std::move(m_tok.text);
    advance();
    return name;
}

// Always throws a ScriptError carrying the lexer's file name with the given line and column, so it
// never returns to its caller.
void ParserBase::fail(const std::string& message, Position at) const {
    throw ScriptError(message, SourcePosition{m_lexer->fileName(), at.line, at.column});
}

// The message names the current token, and the position is the current token's position, not the
// position of the construct being parsed.
void ParserBase::failExpected(const std::string& what) const {
    fail("Expected " + what + " but found " + describeToken(m_tok), m_tok.pos);
}

// A node's depth is one more than its deepest child: children of depth 2 and 5 leave it at depth
// 6. The limit is checked on every call, even with a null child, so any node already deeper than
// kMaxExpressionDepth fails.
void ParserBase::grow(Expr& node, const Expr* child) {
    if (child != nullptr) {
        node.depth = std::max(node.depth, child->depth + 1);
    }
    if (node.depth > kMaxExpressionDepth) {
        fail("Expression too complex", node.pos);
    }
}

// Applies grow for each child. Callers must take the child pointers before moving the owning
// pointers into the node, which is why makeBinary and others save l and r first.
ExprPtr ParserBase::finish(ExprPtr node, std::initializer_list<const Expr*> children) {
    for (const Expr* child : children) {
        grow(*node, child);
    }
    return node;
}

// A scope guard for recursion depth. The check runs before the increment, so the guard that would
// take m_nesting up to kMaxNesting plus one is the one that fails.
ParserBase::Nesting::Nesting(ParserBase& parser) : m_parser(parser) {
    if (m_parser.m_nesting >= kMaxNesting) {
        m_parser.fail("Nesting too deep", m_parser.m_tok.pos);
    }
    ++m_parser.m_nesting;
}

// Makes advance hold back the first token of the next line (see advance).
void ParserBase::beginLineMode() {
    m_lineMode = true;
}

// The directive must have been read up to its line end, meaning the current token is the empty End
// token. The held token is then restored so parsing resumes at the next line's first token. If
// nothing was held, the current token is left as it is.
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

// ---------------------------------------------------------------------------------------------
// Included files

std::optional<std::u16string> ParserBase::readIncludedFile(const std::u16string& name, Position at,
                                                           const char* plural,
                                                           const char* adjective) {
    // The depth is checked before the path is resolved, so even an include of an already read file
    // fails when nested too deep.
    const std::string utf8 = platform::utf16ToUtf8(name);
    if (m_depth >= kMaxIncludeDepth) {
        fail(std::string(plural) + " nested too deep at '" + utf8 + "'", at);
    }
    // The name goes through std::u8string so the path treats the bytes as UTF-8. lexically_normal
    // makes spellings such as "a/../b.inc" and "b.inc" compare equal in readFiles.
    const std::filesystem::path path =
        (*m_inclusion->folder / std::filesystem::path(std::u8string(utf8.begin(), utf8.end())))
            .lexically_normal();
    // A file already read in this inclusion set is skipped silently by returning nullopt. This
    // blocks both repeated includes and include cycles.
    if (!m_inclusion->readFiles.insert(path).second) {
        return std::nullopt;
    }
    // The path was recorded before loading. A load that gives no text raises an error here.
    std::optional<std::u16string> text = (*m_inclusion->loader)(path);
    if (!text) {
        fail(std::string("Cannot read ") + adjective + " file '" + utf8 + "'", at);
    }
    return text;
}

// ---------------------------------------------------------------------------------------------
// Expressions

// binary := unary { op unary }, each operator taking as its right operand everything that
// binds tighter than itself, so equal priorities group to the left.
ExprPtr ParserBase::parseBinary(int limit) {
    // Precedence climbing. For a - b - c, the recursive call made with '-'s own priority stops at
    // the second '-', because that priority is not above its limit. The result groups as (a-b)-c.
    // The loop ends once the current token's priority is not above limit.
    ExprPtr left = parseUnary();
    for (int priority = priorityOf(m_tok.binary); priority > limit;
         priority = priorityOf(m_tok.binary)) {
        // The operator token is copied because advance replaces m_tok.
        const Token op = m_tok;
        advance();
        ExprPtr right = parseBinary(priority);
        left = makeBinary(op, std::move(left), std::move(right));
    }
    return left;
}

// Gives setOperation the first chance to build the node. If it declines, 'in' and the four logical
// spellings get their own node kinds, and every other operator maps through kOps to a Binary node.
ExprPtr ParserBase::makeBinary(const Token& op, ExprPtr left, ExprPtr right) {
    if (ExprPtr set = setOperation(op, left, right)) {
        return set;
    }
    const Expr* l = left.get();
    const Expr* r = right.get();
    switch (op.binary) {
        case Operator::In:
            return finish(std::make_unique<In>(op.pos, std::move(left), std::move(right)), {l, r});
        case Operator::LogicalAnd:
        case Operator::LogicalOr:
        case Operator::And:
        case Operator::Or: {
            // Both the symbolic and the Pascal spellings of "and" build an and-node. Only the
            // Pascal spellings set bitwiseOnIntegers.
            const bool isAnd = op.binary == Operator::LogicalAnd || op.binary == Operator::And;
            auto logical =
                std::make_unique<Logical>(op.pos, isAnd, std::move(left), std::move(right));
            // Pascal's `and`/`or` are bitwise on integers.
            logical->bitwiseOnIntegers = op.binary == Operator::And || op.binary == Operator::Or;
            return finish(std::move(logical), {l, r});
        }
        default:
            break;
    }
    static constexpr std::pair<Operator, BinaryOp> kOps[] = {
        {Operator::BitOr, BinaryOp::BitOr},
        {Operator::BitXor, BinaryOp::BitXor},
        {Operator::BitAnd, BinaryOp::BitAnd},
        {Operator::Equal, BinaryOp::Equal},
        {Operator::NotEqual, BinaryOp::NotEqual},
        {Operator::Less, BinaryOp::Less},
        {Operator::Greater, BinaryOp::Greater},
        {Operator::LessEqual, BinaryOp::LessEqual},
        {Operator::GreaterEqual, BinaryOp::GreaterEqual},
        {Operator::ShiftLeft, BinaryOp::ShiftLeft},
        {Operator::ShiftRight, BinaryOp::ShiftRight},
        {Operator::Add, BinaryOp::Add},
        {Operator::Subtract, BinaryOp::Subtract},
        {Operator::Multiply, BinaryOp::Multiply},
        {Operator::Divide, BinaryOp::Divide},
        {Operator::IntDivide, BinaryOp::IntDivide},
        {Operator::Modulo, BinaryOp::Modulo},
    };
    // The table is searched linearly. An operator missing from kOps is left as Add.
    BinaryOp kind = BinaryOp::Add;
    for (const auto& [spelled, binary] : kOps) {
        if (op.binary == spelled) {
            kind = binary;
        }
    }
    return finish(std::make_unique<Binary>(op.pos, kind, std::move(left), std::move(right)),
                  {l, r});
}

// unary := prefix-op unary | postfix
ExprPtr ParserBase::parseUnary() {
    // Without a prefix operator, the primary and its postfix chain are parsed. A prefix therefore
    // applies to the whole postfix chain, so -a.b negates a.b.
    if (!m_tok.prefix) {
        return parsePostfix(parsePrimary());
    }
    const Position at = m_tok.pos;
    const UnaryOp op = *m_tok.prefix;
    advance();
    // The guard bounds chains of prefix operators such as - - - x, which recurse once per
    // operator.
    Nesting nesting(*this);
    ExprPtr operand = parseUnary();
    const Expr* child = operand.get();
    return finish(std::make_unique<Unary>(at, op, std::move(operand)), {child});
}

// postfix := primary { '(' args ')' | '.' (NAME | STRING) | '[' args ']' }
ExprPtr ParserBase::parsePostfix(ExprPtr base) {
    // shape carries what the declarations say about the expression so far: record fields,
    // remaining array bounds and set-ness. It is updated as calls, members and indices are
    // applied.
    DeclaredShape shape = shapeOfPrimary(base);
    for (;;) {
        const Position at = m_tok.pos;
        const Expr* child = base.get();
        if (m_tok.is(u"(")) {
            if (base->kind != ExprKind::Name && base->kind != ExprKind::Member) {
                fail("Only functions and methods can be called", at);
            }
            advance();
            // The call takes the callee's position, not the position of the '('.
            auto call = std::make_unique<Call>(base->pos, std::move(base));
            grow(*call, child);
            parseArguments(call->args, *call, u")");
            // When foldCall replaces the call by a folded node, nothing is known of its shape.
            ExprPtr folded = foldCall(*call);
            shape = folded ? DeclaredShape{} : shapeOfResult(*call);
            base = folded ? std::move(folded) : std::move(call);
        } else if (accept(u".")) {
            base = parseMember(std::move(base), shape);
        } else if (m_tok.is(u"[")) {
            base = parseIndex(std::move(base), shape);
        } else {
            // At the end of the chain the last shape is recorded, so parseArguments can reuse it
            // when an argument is exactly this postfix expression.
            if (shape.set) {
                base->isSet = true;
            }
            m_lastPostfix = base.get();
            m_lastShape = std::move(shape);
            return base;
        }
    }
}

// member := '.' (NAME | STRING); a record's field is an index into the array it is held in
ExprPtr ParserBase::parseMember(ExprPtr base, DeclaredShape& shape) {
    const Position at = m_tok.pos;
    const Expr* child = base.get();
    // A string after '.' on a plain name builds a DataField from the name and the string, and it
    // carries no shape.
    if (m_tok.kind == TokenKind::String && child->kind == ExprKind::Name) {
        ExprPtr field = std::make_unique<DataField>(
            child->pos, static_cast<const Name*>(child)->name, m_tok.text);
        advance();
        shape = {};
        return field;
    }
    // A member may be spelled like a reserved word of the language.
    std::u16string name;
    if (m_tok.kind == TokenKind::Keyword) {
        name = m_tok.text;
        advance();
    } else {
        name = expectIdentifier();
    }
    // A member access stays a plain Member when the base is not a known record, or is an array of
    // records not yet fully indexed (lows left).
    if (!shape.record || !shape.lows.empty()) {
        shape = {};
        return finish(std::make_unique<Member>(at, std::move(base), std::move(name)), {child});
    }
    // A record field is turned into an index by its position. With fields (x, y), p.y becomes
    // Index(p, [1]) with low bound 0. A name that is not among the fields is an error.
    const auto& fields = shape.record->fields;
    const auto field = std::find_if(fields.begin(), fields.end(),
                                    [&](const RecordField& f) { return sameName(f.name, name); });
    if (field == fields.end()) {
        fail("Unknown field '" + platform::utf16ToUtf8(name) + "'", child->pos);
    }
    auto index = std::make_unique<Index>(at, std::move(base));
    index->indices.push_back(integerLiteral(at, field - fields.begin()));
    index->lows.push_back(0);
    // `field` points into the record that `shape` holds, so it must not be used after the
    // assignment.
    DeclaredShape fieldShape = field->shape;  // before `shape` lets go of the record
    shape = std::move(fieldShape);
    return finish(std::move(index), {child});
}

// index := '[' expr {',' expr} ']'; an array declared array[low..high] counts from low
ExprPtr ParserBase::parseIndex(ExprPtr base, DeclaredShape& shape) {
    // Each index consumes the front declared low bound. For array[5..9], a[7] becomes a[7 - 5],
    // which is a[2]. Once the declared dimensions run out, later indices count from 0 and the
    // shape is cleared.
    const Position at = m_tok.pos;
    const Expr* child = base.get();
    advance();
    auto index = std::make_unique<Index>(at, std::move(base));
    grow(*index, child);
    parseArguments(index->indices, *index, u"]");
    // Empty brackets, as in a[], are rejected.
    if (index->indices.empty()) {
        fail("Expected index", at);
    }
    for (ExprPtr& item : index->indices) {
        std::int64_t low = 0;
        if (shape.lows.empty()) {
            shape = {};  // indexing past what the declaration says: a text or a variant
        } else {
            low = shape.lows.front();
            shape.lows.erase(shape.lows.begin());
        }
        index->lows.push_back(low);
        if (low != 0) {
            const Position itemPos = item->pos;
            const Expr* inner = item.get();
            item = finish(std::make_unique<Binary>(itemPos, BinaryOp::Subtract, std::move(item),
                                                   integerLiteral(itemPos, low)),
                          {inner});
            // The rewritten item is one level deeper than the one parseArguments measured, so the
            // index's depth is grown again.
            grow(*index, item.get());
        }
    }
    return index;
}

// The hooks below give no shape, no set operation and no folded call, so this code alone treats
// every name as having no declared structure.
DeclaredShape ParserBase::shapeOfPrimary(ExprPtr&) {
    return {};
}

ExprPtr ParserBase::setOperation(const Token&, ExprPtr&, ExprPtr&) {
    return nullptr;
}

DeclaredShape ParserBase::shapeOfResult(const Call&) {
    return {};
}

ExprPtr ParserBase::foldCall(Call&) const {
    return nullptr;
}

// For calls on a plain name, each argument's source text is kept, trimmed, from its first token to
// the token after it. An argument's shape is known only when the whole argument is the last
// postfix parsed: f(a) keeps a's shape, but f(a + 1) does not.
void ParserBase::parseArguments(std::vector<ExprPtr>& args, Expr& owner,
                                std::u16string_view close) {
    std::vector<DeclaredShape> shapes;
    auto* call = owner.kind == ExprKind::Call ? static_cast<Call*>(&owner) : nullptr;
    if (call && call->callee->kind != ExprKind::Name) {
        call = nullptr;
    }
    if (!accept(close)) {
        do {
            const std::size_t start = m_tok.start;
            args.push_back(parseExpr());
            if (call) {
                call->argumentTexts.emplace_back(
                    platform::trimmed(m_lexer->sourceText(start, std::max(start, m_tok.start))));
            }
            grow(owner, args.back().get());
            shapes.push_back(args.back().get() == m_lastPostfix ? m_lastShape : DeclaredShape{});
        } while (accept(u","));
        expect(close);
    }
    // This is replaced on every list parsed, nested lists included, so it reflects the list that
    // finished last.
    m_argumentShapes = std::move(shapes);
}

// primary := literal | NAME | '(' expr ')' | '[' items ']' | 'new' NAME ['(' args ')']
//          | '<' name '>'
ExprPtr ParserBase::parsePrimary() {
    // Parentheses produce no node of their own. The postfix chain still applies to the result, so
    // (x).y is accepted.
    if (accept(u"(")) {
        ExprPtr inner = parseExpr();
        expect(u")");
        return inner;
    }
    if (m_tok.is(u"[")) {
        return parseConstructor();
    }
    // A '<' in operand position starts a report variable. In operator position, parseBinary treats
    // it as a comparison.
    if (m_tok.is(u"<")) {
        return parseReportVariable();
    }
    if (m_tok.is(Keyword::New)) {
        return parseNew();
    }
    return parseNameOrLiteral();
}

// Literals are tried before names, so true, false and the language's null word never become Name
// nodes.
ExprPtr ParserBase::parseNameOrLiteral() {
    const Position at = m_tok.pos;
    if (auto value = literalValue()) {
        advance();
        return std::make_unique<Literal>(at, std::move(*value));
    }
    if (m_tok.kind != TokenKind::Identifier) {
        failExpected("expression");
    }
    auto name = std::make_unique<Name>(at, m_tok.text);
    advance();
    return name;
}

// constructor := '[' [item {',' item}] ']'  (an array, or a Pascal set with ranges)
ExprPtr ParserBase::parseConstructor() {
    // An empty "[]" gives an empty constructor. Any item may be a range.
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

// No '=' means no default. An expression after '=' that does not fold to a constant is an error at
// its position.
std::optional<Value> ParserBase::parseDefaultValue() {
    if (!accept(u"=")) {
        return std::nullopt;
    }
    const ExprPtr value = parseExpr();
    std::optional<Value> constant = foldConstant(*value);
    if (!constant) {
        fail("A default value must be a constant", value->pos);
    }
    return constant;
}

// The value of a constant expression: literals, named constants and operators on them. An
// operation that fails (a division by zero) makes it no constant.
std::optional<Value> ParserBase::foldConstant(const Expr& expr) const {
    // Only literals, names, unary and binary nodes fold. Calls, logical operators and indices are
    // never constant. The right side is folded only when the left one is. Errors raised by unaryOp
    // or binaryOp are caught and turn the result into no constant, so 2 * 3 folds to 6.
    try {
        switch (expr.kind) {
            case ExprKind::Literal:
                return static_cast<const Literal&>(expr).value;
            case ExprKind::Name:
                return constantOfName(static_cast<const Name&>(expr).name);
            case ExprKind::Unary: {
                const auto& unary = static_cast<const Unary&>(expr);
                const std::optional<Value> operand = foldConstant(*unary.operand);
                return operand ? std::optional<Value>(unaryOp(unary.op, *operand)) : std::nullopt;
            }
            case ExprKind::Binary: {
                const auto& binary = static_cast<const Binary&>(expr);
                const std::optional<Value> left = foldConstant(*binary.left);
                const std::optional<Value> right =
                    left ? foldConstant(*binary.right) : std::nullopt;
                return right ? std::optional<Value>(binaryOp(binary.op, *left, *right))
                             : std::nullopt;
            }
            default:
                return std::nullopt;
        }
    } catch (const ScriptError&) {
        return std::nullopt;
    }
}

// Here no name is a constant. Folding a Name therefore gives no value.
std::optional<Value> ParserBase::constantOfName(const std::u16string&) const {
    return std::nullopt;
}

// A plain expression is returned as is. With "..", a Range is built at the position of the ".."
// token, and both bounds are full expressions.
ExprPtr ParserBase::parseSetItem() {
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

// new := 'new' NAME [ '(' args ')' ]
ExprPtr ParserBase::parseNew() {
    // Without parentheses the New node keeps an empty argument list.
    const Position at = m_tok.pos;
    advance();
    auto node = std::make_unique<New>(at, expectIdentifier());
    if (accept(u"(")) {
        parseArguments(node->args, *node, u")");
    }
    return node;
}

// The lexer reads the name raw from the '<' token up to '>'. A peeked token would have been lexed
// from that same text, so it is dropped first. advance then fetches the token after the raw text.
// An empty name is an error reported at the '<'.
ExprPtr ParserBase::parseReportVariable() {
    const Token open = m_tok;
    m_peek.reset();
    std::u16string name = m_lexer->rawUntil(open, u'>');
    advance();
    if (name.empty()) {
        fail("Expected report variable name", open.pos);
    }
    return std::make_unique<ReportVariable>(open.pos, std::move(name));
}

// Integers are narrowed the same way as in integerLiteral. Only the true and false keywords and
// the language's null word count as literal keywords.
std::optional<Value> ParserBase::literalValue() const {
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
        case TokenKind::Keyword:
            if (m_tok.keyword == Keyword::True || m_tok.keyword == Keyword::False) {
                return Value(m_tok.keyword == Keyword::True);
            }
            if (m_tok.keyword == m_traits->nullWord) {
                return Value::null();
            }
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

}  // namespace tarn::script
