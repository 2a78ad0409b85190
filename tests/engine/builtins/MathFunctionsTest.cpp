// Number built-ins: Round half to even, truncation, result types, floating-point faults.
#include "BuiltinTestSupport.h"
#include "engine/builtins/MathFunctions.h"

namespace tarn::script {
namespace {

using testing::BuiltinTest;

class MathFunctionsTest : public BuiltinTest {
protected:
    // "Type:text" of a result, or "error: message".
    std::string typed(std::u16string_view name, std::vector<Value> args) {
        try {
            return testing::typedText(call(name, std::move(args)));
        } catch (const ScriptError& e) {
            return std::string("error: ") + e.what();
        }
    }
};

// Results are Integer when they fit in 32 bits and Int64 for larger ones (1e10). Past the 64-bit
// range (1e19 is above about 9.22e18) Round fails with an invalid-operation error. Halves go to
// the even neighbour for both signs. Values just off the half (2.4999, 2.5001) round normally.
TEST_F(MathFunctionsTest, RoundHalfToEven) {
    const std::pair<double, const char*> cases[] = {
        {0.5, "Integer:0"},
        {1.5, "Integer:2"},
        {2.5, "Integer:2"},
        {3.5, "Integer:4"},
        {-0.5, "Integer:0"},
        {-1.5, "Integer:-2"},
        {-2.5, "Integer:-2"},
        {2.4999, "Integer:2"},
        {2.5001, "Integer:3"},
        {1e10, "Int64:10000000000"},
        {1e19, "error: Invalid floating point operation"},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(typed(u"Round", {Value(value)}), expected) << value;
    }
    // Text is converted before rounding, and an Integer argument comes back unchanged as an
    // Integer.
    EXPECT_EQ(typed(u"Round", {Value(u"2.5")}), "Integer:2");
    EXPECT_EQ(typed(u"Round", {Value(7)}), "Integer:7");
}

// Trunc returns an Integer but Int returns a Double, and both cut toward zero. Frac keeps the
// sign. Abs of the smallest 32-bit integer widens to Int64 because 2147483648 has no 32-bit form.
// Ln(0) reports division by zero. Doubles print with 15 significant digits. Power returns a Double
// even for integer inputs. Min and Max keep the winning argument's type, and the text "3" is
// converted to an Integer.
TEST_F(MathFunctionsTest, Table) {
    struct Case {
        const char16_t* function;
        std::vector<Value> args;
        const char* expected;
    };
    const Case cases[] = {
        {u"Trunc", {Value(-2.7)}, "Integer:-2"},
        {u"Trunc", {Value(2.7)}, "Integer:2"},
        {u"Int", {Value(-2.7)}, "Double:-2"},
        {u"Frac", {Value(2.75)}, "Double:0.75"},
        {u"Frac", {Value(-2.75)}, "Double:-0.75"},
        {u"Abs", {Value(-5)}, "Integer:5"},
        {u"Abs", {Value(-2147483647 - 1)}, "Int64:2147483648"},
        {u"Abs", {Value(-2.5)}, "Double:2.5"},
        {u"Sqrt", {Value(16)}, "Double:4"},
        {u"Sqrt", {Value(-1)}, "error: Invalid floating point operation"},
        {u"Ln", {Value(1)}, "Double:0"},
        {u"Ln", {Value(0)}, "error: Floating point division by zero"},
        {u"Ln", {Value(-1)}, "error: Invalid floating point operation"},
        {u"Exp", {Value(0)}, "Double:1"},
        {u"Exp", {Value(1000)}, "error: Floating point overflow"},
        {u"Sin", {Value(0)}, "Double:0"},
        {u"Cos", {Value(0)}, "Double:1"},
        {u"ArcTan", {Value(1)}, "Double:0.785398163397448"},
        {u"Pi", {}, "Double:3.14159265358979"},
        {u"Power", {Value(2), Value(10)}, "Double:1024"},
        {u"Power", {Value(2), Value(-1)}, "Double:0.5"},
        {u"Power", {Value(0), Value(-1)}, "error: Floating point division by zero"},
        {u"Power", {Value(-8), Value(0.5)}, "error: Invalid floating point operation"},
        {u"Min", {Value(3), Value(2.5)}, "Double:2.5"},
        {u"Min", {Value(3), Value(-4)}, "Integer:-4"},
        {u"Max", {Value(3), Value(7)}, "Integer:7"},
        {u"Max", {Value(u"3"), Value(2)}, "Integer:3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(typed(c.function, c.args), c.expected) << testing::utf8(c.function);
    }
}

TEST_F(MathFunctionsTest, RandomStaysInRange) {
    // A thousand draws test the range bounds: a Double in [0, 1) with no argument, and an Int32 in
    // [0, n) with n.
    for (int i = 0; i < 1000; ++i) {
        const double r = call(u"Random", {}).toDouble();
        EXPECT_GE(r, 0.0);
        EXPECT_LT(r, 1.0);
        const Value n = call(u"Random", {Value(10)});
        EXPECT_EQ(n.type(), ValueType::Int32);
        EXPECT_GE(n.toInt32(), 0);
        EXPECT_LT(n.toInt32(), 10);
    }
    // A limit of 0 gives 0 rather than an error. Randomize returns an unassigned value.
    EXPECT_EQ(call(u"Random", {Value(0)}).toInt32(), 0);
    EXPECT_TRUE(call(u"Randomize", {}).isUnassigned());
}

// Ceil and Floor choose Integer or Int64 in the same way as Round, and 1e300 is out of range for
// either. Sqr keeps integer inputs integer, widening to Int64 when the square passes 32 bits
// (100000 squared is 10^10). Odd accepts Int64 values, but a non-integral Double is not an
// ordinal.
TEST_F(MathFunctionsTest, OrdinalAndRoundingFunctions) {
    struct Case {
        const char16_t* function;
        std::vector<Value> args;
        const char* expected;
    };
    const Case cases[] = {
        {u"Ceil", {Value(2.1)}, "Integer:3"},
        {u"Ceil", {Value(-2.1)}, "Integer:-2"},
        {u"Ceil", {Value(4)}, "Integer:4"},
        {u"Ceil", {Value(1e10)}, "Int64:10000000000"},
        {u"Floor", {Value(-2.1)}, "Integer:-3"},
        {u"Floor", {Value(2.9)}, "Integer:2"},
        {u"Floor", {Value(u"7.5")}, "Integer:7"},
        {u"Floor", {Value(1e300)}, "error: Invalid floating point operation"},
        {u"Sqr", {Value(3)}, "Integer:9"},
        {u"Sqr", {Value(-4)}, "Integer:16"},
        {u"Sqr", {Value(100000)}, "Int64:10000000000"},
        {u"Sqr", {Value(1.5)}, "Double:2.25"},
        {u"Sqr", {Value(1e200)}, "error: Floating point overflow"},
        {u"Odd", {Value(3)}, "Boolean:True"},
        {u"Odd", {Value(-3)}, "Boolean:True"},
        {u"Odd", {Value(-2)}, "Boolean:False"},
        {u"Odd", {Value(std::int64_t{1} << 40)}, "Boolean:False"},
        {u"Odd", {Value(1.5)}, "error: Ordinal type required"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(typed(c.function, c.args), c.expected) << testing::utf8(c.function);
    }
}

}  // namespace
}  // namespace tarn::script
