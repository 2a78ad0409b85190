// The C++Script parser: the tree's shape for expressions (precedence, postfix forms) and
// statements, written as S-expressions.
#include <gtest/gtest.h>

#include "engine/script/CppScriptParser.h"
#include "platform/TextCodec.h"

namespace tarn::script {
namespace {

using namespace ast;

// Declared ahead because dump and dumpList call each other for nested argument, index and item
// lists.
std::string dump(const Expr& e);

// Each item is prefixed with a space, so an empty list adds nothing and a call with no arguments
// prints as (new TStringList).
std::string dumpList(const std::vector<ExprPtr>& list) {
    std::string out;
    for (const ExprPtr& item : list) {
        out += " " + dump(*item);
    }
    return out;
}

std::string dump(const Expr& e) {
    // Unary and binary operators print as u or b followed by the operator's enum number. A literal
    // prints its value as text, so the string 'x' shows as x. A kind not listed here prints ?,
    // which no expected tree holds.
    switch (e.kind) {
        case ExprKind::Literal:
            return platform::utf16ToUtf8(static_cast<const Literal&>(e).value.toText());
        case ExprKind::Name:
            return platform::utf16ToUtf8(static_cast<const Name&>(e).name);
        case ExprKind::ReportVariable:
            return "<" + platform::utf16ToUtf8(static_cast<const ReportVariable&>(e).name) + ">";
        case ExprKind::Unary:
            return "(u" + std::to_string(static_cast<int>(static_cast<const Unary&>(e).op)) + " " +
                   dump(*static_cast<const Unary&>(e).operand) + ")";
        case ExprKind::Binary: {
            const auto& b = static_cast<const Binary&>(e);
            return "(b" + std::to_string(static_cast<int>(b.op)) + " " + dump(*b.left) + " " +
                   dump(*b.right) + ")";
        }
        case ExprKind::Logical: {
            const auto& l = static_cast<const Logical&>(e);
            return std::string(l.isAnd ? "(and " : "(or ") + dump(*l.left) + " " + dump(*l.right) +
                   ")";
        }
        case ExprKind::Conditional: {
            const auto& c = static_cast<const Conditional&>(e);
            return "(? " + dump(*c.condition) + " " + dump(*c.whenTrue) + " " + dump(*c.whenFalse) +
                   ")";
        }
        case ExprKind::In:
            return "(in " + dump(*static_cast<const In&>(e).value) + " " +
                   dump(*static_cast<const In&>(e).set) + ")";
        case ExprKind::Call:
            return "(call " + dump(*static_cast<const Call&>(e).callee) +
                   dumpList(static_cast<const Call&>(e).args) + ")";
        case ExprKind::Member:
            return "(. " + dump(*static_cast<const Member&>(e).object) + " " +
                   platform::utf16ToUtf8(static_cast<const Member&>(e).name) + ")";
        case ExprKind::Index:
            return "([] " + dump(*static_cast<const Index&>(e).object) +
                   dumpList(static_cast<const Index&>(e).indices) + ")";
        case ExprKind::ArrayConstructor:
            return "[" + dumpList(static_cast<const ArrayConstructor&>(e).items) + " ]";
        case ExprKind::New:
            return "(new " + platform::utf16ToUtf8(static_cast<const New&>(e).className) +
                   dumpList(static_cast<const New&>(e).args) + ")";
        default:
            return "?";
    }
}

struct ExprCase {
    const char16_t* text;
    const char* tree;
};

// BinaryOp numbers: Add 0, Subtract 1, Multiply 2, Divide 3, Modulo 5, BitAnd 6, BitOr 7,
// BitXor 8, ShiftLeft 9, Equal 11, Less 13.
const ExprCase kExpressions[] = {
    {u"1 + 2 * 3", "(b0 1 (b2 2 3))"},
    {u"a - b - c", "(b1 (b1 a b) c)"},
    {u"a || b && c", "(or a (and b c))"},
    {u"a & b == c", "(b6 a (b11 b c))"},
    {u"a | b ^ c & d", "(b7 a (b8 b (b6 c d)))"},
    {u"1 << 2 + 3", "(b9 1 (b0 2 3))"},
    {u"a < b ? x : y ? 1 : 2", "(? (b13 a b) x (? y 1 2))"},
    {u"-a * !b", "(b2 (u0 a) (u3 b))"},
    {u"x in [1, 2]", "(in x [ 1 2 ])"},
    {u"obj.Lines.Strings[i + 1]", "([] (. (. obj Lines) Strings) (b0 i 1))"},
    {u"f(a, g(b))[0]", "([] (call f a (call g b)) 0)"},
    {u"new TStringList()", "(new TStringList)"},
    {u"<Company> + 'x'", "(b0 <Company> x)"},
    {u"a % b / c", "(b3 (b5 a b) c)"},
};

// The table shows that * binds tighter than +, and that minus, and % followed by /, associate to
// the left. It also shows && tighter than ||, == tighter than &, ^ between | and &, and + tighter
// than <<. Finally, ?: nests to the right, so the second condition becomes the first one's false
// branch.
TEST(CppScriptParser, ExpressionTrees) {
    for (const ExprCase& c : kExpressions) {
        EXPECT_EQ(dump(*CppScriptParser::parseExpression(c.text)), c.tree)
            << platform::utf16ToUtf8(c.text);
    }
}

TEST(CppScriptParser, ProgramParts) {
    // The last argument is asked for a file's text by path and here finds none. The #define of
    // LIMIT lets a[LIMIT] parse with one dimension.
    const Program program = CppScriptParser::parseProgram(
        u"#language C++Script\n#define LIMIT 10\nint a[LIMIT], b = 2;\n"
        u"void P(int x, string &s) { s = s + x; }\nint F(void);\n{ P(1, s); }",
        "r.fr3", {}, [](const std::filesystem::path&) { return std::nullopt; });
    // Index 1 holds the declaration line int a[LIMIT], b = 2, whose two names each get an entry in
    // vars.
    ASSERT_EQ(program.declarations.size(), 2u);
    const auto& vars = static_cast<const VarDecl&>(*program.declarations[1]).vars;
    ASSERT_EQ(vars.size(), 2u);
    EXPECT_EQ(vars[0].dimensions.size(), 1u);
    EXPECT_EQ(vars[1].type.type, DeclaredType::Integer);
    ASSERT_EQ(program.routines.size(), 1u);  // the prototype adds none
    // P returns void, so it is a procedure, and its string &s parameter is taken by reference with
    // type Text.
    EXPECT_TRUE(program.routines[0]->isProcedure);
    EXPECT_TRUE(program.routines[0]->params[1].byReference);
    EXPECT_EQ(program.routines[0]->params[1].type.type, DeclaredType::Text);
    // The trailing braces become the main block, holding the one call to P, and its position is
    // the line where that block starts.
    EXPECT_EQ(program.main->statements.size(), 1u);
    EXPECT_EQ(program.main->pos.line, 6);
}

}  // namespace
}  // namespace tarn::script
