// Operators on values as a table: operand kinds, results with their types, and error texts.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/value/Operators.h"
#include "engine/value/ScriptError.h"
#include "engine/value/ScriptObject.h"
#include "platform/LocaleFormats.h"
#include "platform/TextCodec.h"

namespace tarn::script {
namespace {

// Default locale formats make texts such as 2.5 and the date independent of the machine.
class OperatorsTest : public ::testing::Test {
protected:
    void SetUp() override { platform::setLocaleFormatsForTesting(platform::LocaleFormats{}); }
    void TearDown() override { platform::resetLocaleFormats(); }
};

// "Type:text" of a result, or "error: message".
std::string describe(const std::function<Value()>& compute) {
    // A thrown ScriptError becomes "error: " plus its message, so error rows compare like results;
    // any other exception escapes and fails the test.
    try {
        const Value v = compute();
        // The result's type name and text, for example Int64 and 2147483648 for kMax + 1.
        return std::string(Value::typeName(v.type())) + ":" + platform::utf16ToUtf8(v.toText());
    } catch (const ScriptError& e) {
        return std::string("error: ") + e.what();
    }
}

struct BinaryCase {
    Value left;
    BinaryOp op;
    Value right;
    const char* expected;
};

// Integer results widen instead of wrapping: kMax + 1 is Int64 2147483648, Int64 overflow falls
// back to a Double shown with 15 digits, and int32 min div -1 widens too. / always gives a Double
// (6 / 3 is 2), while 1 / 0 and 0 / 0 raise different errors; div and mod truncate toward zero (-7
// div 2 is -3, -7 mod 2 is -1), 7.5 div 2 is 4 because 7.5 becomes 8 first, and shr shifts -16 as
// unsigned 32 bits.
TEST_F(OperatorsTest, BinaryTable) {
    const std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // Add concatenates once either side is text, True giving "True", while other operators read
    // text as a number or fail; an empty Value counts as 0, empty text or False. A date plus days
    // stays a Date, and two dates subtract to a Double. Text compares case-sensitively by code
    // unit ("B" < "a"), text against a number compares numerically ("10" > 9) but two texts
    // compare as text; Null equals an empty Value but not 0, and NaN equals nothing, itself
    // included.
    const BinaryCase cases[] = {
        {Value(2), BinaryOp::Add, Value(3), "Integer:5"},
        {Value(kMax), BinaryOp::Add, Value(1), "Int64:2147483648"},
        {Value(kMax), BinaryOp::Multiply, Value(kMax), "Int64:4611686014132420609"},
        {Value(std::numeric_limits<std::int64_t>::max()), BinaryOp::Add, Value(1),
         "Double:9.22337203685478E18"},
        {Value(2), BinaryOp::Add, Value(0.5), "Double:2.5"},
        {Value(u"a"), BinaryOp::Add, Value(1), "String:a1"},
        {Value(1), BinaryOp::Add, Value(u"2"), "String:12"},
        {Value(), BinaryOp::Add, Value(u"x"), "String:x"},
        {Value(true), BinaryOp::Add, Value(u"!"), "String:True!"},
        {Value(u"6"), BinaryOp::Multiply, Value(2), "Integer:12"},
        {Value(u"1.5"), BinaryOp::Subtract, Value(1), "Double:0.5"},
        {Value(u"abc"), BinaryOp::Multiply, Value(2),
         "error: Could not convert variant of type (String) into type (Double)"},
        {Value(), BinaryOp::Add, Value(4), "Integer:4"},
        {Value(7), BinaryOp::Divide, Value(2), "Double:3.5"},
        {Value(6), BinaryOp::Divide, Value(3), "Double:2"},
        {Value(1), BinaryOp::Divide, Value(0), "error: Floating point division by zero"},
        {Value(0), BinaryOp::Divide, Value(0), "error: Invalid floating point operation"},
        {Value(7), BinaryOp::IntDivide, Value(2), "Integer:3"},
        {Value(-7), BinaryOp::IntDivide, Value(2), "Integer:-3"},
        {Value(-7), BinaryOp::Modulo, Value(2), "Integer:-1"},
        {Value(7.5), BinaryOp::IntDivide, Value(2), "Integer:4"},
        {Value(7), BinaryOp::IntDivide, Value(0), "error: Division by zero"},
        {Value(7), BinaryOp::Modulo, Value(0), "error: Division by zero"},
        {Value(std::numeric_limits<std::int32_t>::min()), BinaryOp::IntDivide, Value(-1),
         "Int64:2147483648"},
        {Value(true), BinaryOp::BitAnd, Value(false), "Boolean:False"},
        {Value(true), BinaryOp::BitOr, Value(false), "Boolean:True"},
        {Value(true), BinaryOp::BitXor, Value(true), "Boolean:False"},
        {Value(12), BinaryOp::BitAnd, Value(10), "Integer:8"},
        {Value(12), BinaryOp::BitOr, Value(3), "Integer:15"},
        {Value(12), BinaryOp::BitXor, Value(10), "Integer:6"},
        {Value(1), BinaryOp::ShiftLeft, Value(4), "Integer:16"},
        {Value(-16), BinaryOp::ShiftRight, Value(2), "Integer:1073741820"},
        {Value::dateTime(45352.0), BinaryOp::Add, Value(1), "Date:2024-03-02"},
        {Value::dateTime(45352.5), BinaryOp::Subtract, Value::dateTime(45350.0), "Double:2.5"},
        {Value(u"abc"), BinaryOp::Less, Value(u"abd"), "Boolean:True"},
        {Value(u"B"), BinaryOp::Less, Value(u"a"), "Boolean:True"},
        {Value(u"a"), BinaryOp::Equal, Value(u"A"), "Boolean:False"},
        {Value(u"10"), BinaryOp::Greater, Value(9), "Boolean:True"},
        {Value(u"10"), BinaryOp::Greater, Value(u"9"), "Boolean:False"},
        {Value(u"x"), BinaryOp::Equal, Value(1),
         "error: Could not convert variant of type (String) into type (Double)"},
        {Value(2), BinaryOp::Equal, Value(2.0), "Boolean:True"},
        {Value(2), BinaryOp::LessEqual, Value(std::int64_t{2}), "Boolean:True"},
        {Value(), BinaryOp::Equal, Value(0), "Boolean:True"},
        {Value(), BinaryOp::Equal, Value(u""), "Boolean:True"},
        {Value(), BinaryOp::Less, Value(u"a"), "Boolean:True"},
        {Value::null(), BinaryOp::Equal, Value(0), "Boolean:False"},
        {Value::null(), BinaryOp::Equal, Value(), "Boolean:True"},
        {Value(false), BinaryOp::Less, Value(true), "Boolean:True"},
        {Value(u"true"), BinaryOp::Equal, Value(true), "Boolean:True"},
        {Value(false), BinaryOp::Equal, Value(u"0"), "Boolean:True"},
        {Value(), BinaryOp::Equal, Value(false), "Boolean:True"},
        {Value(), BinaryOp::Less, Value(true), "Boolean:True"},
        {Value::dateTime(45352.0), BinaryOp::Equal, Value(u"2024-03-01"), "Boolean:True"},
        {Value(std::nan("")), BinaryOp::Equal, Value(std::nan("")), "Boolean:False"},
        {Value(std::nan("")), BinaryOp::NotEqual, Value(1.0), "Boolean:True"},
    };
    // On failure both operands are shown through describe and the operator as its enum number.
    for (const auto& c : cases) {
        EXPECT_EQ(describe([&] { return binaryOp(c.op, c.left, c.right); }), c.expected)
            << describe([&] { return c.left; }) << " op " << static_cast<int>(c.op) << " "
            << describe([&] { return c.right; });
    }
}

// Negate widens int32 min to Int64 and reads text as a number; Not is bitwise on integers (not 5
// is -6) but logical on Booleans, while LogicalNot first turns its operand into a Boolean, so 0
// and "False" are both false.
TEST_F(OperatorsTest, UnaryTable) {
    struct UnaryCase {
        UnaryOp op;
        Value operand;
        const char* expected;
    };
    const UnaryCase cases[] = {
        {UnaryOp::Negate, Value(5), "Integer:-5"},
        {UnaryOp::Negate, Value(std::numeric_limits<std::int32_t>::min()), "Int64:2147483648"},
        {UnaryOp::Negate, Value(u"2.5"), "Double:-2.5"},
        {UnaryOp::Negate, Value(u"x"),
         "error: Could not convert variant of type (String) into type (Double)"},
        {UnaryOp::Plus, Value(u"7"), "Integer:7"},
        {UnaryOp::Not, Value(true), "Boolean:False"},
        {UnaryOp::Not, Value(0), "Integer:-1"},
        {UnaryOp::Not, Value(5), "Integer:-6"},
        {UnaryOp::LogicalNot, Value(0), "Boolean:True"},
        {UnaryOp::LogicalNot, Value(u"False"), "Boolean:True"},
        {UnaryOp::LogicalNot, Value(3), "Boolean:False"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(describe([&] { return unaryOp(c.op, c.operand); }), c.expected)
            << describe([&] { return c.operand; });
    }
}

// The smallest ScriptObject: only a class name, enough to make distinct objects.
class Thing : public ScriptObject {
public:
    std::u16string_view className() const override { return u"TThing"; }
};

// Objects are equal only when they are the same object; an empty reference equals Null and an
// empty Value, a live one does not equal an empty Value, and ordering two objects throws.
TEST_F(OperatorsTest, ObjectsCompareByIdentity) {
    const Value a(ObjectRef(std::make_shared<Thing>()));
    const Value b(ObjectRef(std::make_shared<Thing>()));
    const Value empty(ObjectRef{});
    EXPECT_TRUE(binaryOp(BinaryOp::Equal, a, a).toBoolean());
    EXPECT_FALSE(binaryOp(BinaryOp::Equal, a, b).toBoolean());
    EXPECT_TRUE(binaryOp(BinaryOp::Equal, empty, Value::null()).toBoolean());
    EXPECT_TRUE(binaryOp(BinaryOp::Equal, Value(), empty).toBoolean());
    EXPECT_FALSE(binaryOp(BinaryOp::Equal, a, Value()).toBoolean());
    EXPECT_THROW(binaryOp(BinaryOp::Less, a, b), ScriptError);
}

// The text's block stays where it is when nothing else holds it (so `s = s + t` in a loop
// stays linear), and a shared text is copied before the append.
TEST_F(OperatorsTest, AppendingToAnUnsharedTextReusesIt) {
    Value s(u"");
    // The text's address, compared after each append.
    const std::u16string* const block = &s.text();
    for (int i = 0; i < 5; ++i) {
        // Moving s in leaves the result holding the only reference, so the text grows in place and
        // keeps its address through all five appends.
        s = binaryOp(BinaryOp::Add, std::move(s), Value(i));
        EXPECT_EQ(&s.text(), block) << "append " << i;
    }
    EXPECT_EQ(s.text(), u"01234");
    const Value shared(u"ab");
    Value copy = shared;
    // Copying a Value shares its text block rather than duplicating it.
    ASSERT_EQ(&copy.text(), &shared.text());
    copy = binaryOp(BinaryOp::Add, std::move(copy), Value(u"c"));
    // The shared block is copied before the append, leaving shared at "ab".
    EXPECT_NE(&copy.text(), &shared.text());
    EXPECT_EQ(shared.text(), u"ab");
    EXPECT_EQ(copy.text(), u"abc");
}

TEST_F(OperatorsTest, MembershipInSets) {
    const Value members[] = {Value(1), Value(u"b"), Value(3.5)};
    // inSet compares as Equal does, so 1.0 finds the integer 1.
    EXPECT_TRUE(inSet(Value(3.5), members));
    EXPECT_TRUE(inSet(Value(1.0), members));
    // A one-member span holds only 1, so 2 is not found; the next span holds only "b".
    EXPECT_FALSE(inSet(Value(2), std::span<const Value>(members, 1)));
    EXPECT_TRUE(inSet(Value(u"b"), std::span<const Value>(members + 1, 1)));
}

}  // namespace
}  // namespace tarn::script
