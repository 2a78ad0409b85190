// Built-ins on whole variables: what Inc, Dec, SetLength and FreeAndNil write back, and what
// Assigned, High and Low say about arrays, texts and references.
#include "BuiltinTestSupport.h"
#include "engine/builtins/StringList.h"
#include "engine/builtins/VariableFunctions.h"
#include "engine/value/ScriptObject.h"

namespace tarn::script {
namespace {

using testing::BuiltinTest;

class VariableFunctionsTest : public BuiltinTest {
protected:
    // "Type:text" of the variable a call wrote back, or "error: message".
    std::string written(std::u16string_view name, std::vector<Value> args) {
        try {
            call(name, std::move(args));
            return testing::typedText(m_lastArgs[0]);
        } catch (const ScriptError& e) {
            return std::string("error: ") + e.what();
        }
    }
};

// The step defaults to 1, and a negative step to Dec adds. An unassigned variable counts as 0.
// Going past the 32-bit maximum widens to Int64. One-character texts step the character code.
// Numeric text becomes an Integer. Other text fails to convert, and a Double is rejected as not an
// ordinal.
TEST_F(VariableFunctionsTest, IncAndDecStepOrdinals) {
    struct Case {
        const char16_t* function;
        std::vector<Value> args;
        const char* expected;
    };
    const Case cases[] = {
        {u"Inc", {Value(5)}, "Integer:6"},
        {u"Inc", {Value(5), Value(10)}, "Integer:15"},
        {u"Dec", {Value(5)}, "Integer:4"},
        {u"Dec", {Value(5), Value(-3)}, "Integer:8"},
        {u"Inc", {Value()}, "Integer:1"},
        {u"Inc", {Value(2147483647)}, "Int64:2147483648"},
        {u"Inc", {Value(std::int64_t{1} << 40), Value(2)}, "Int64:1099511627778"},
        {u"Inc", {Value(u"a")}, "String:b"},
        {u"Inc", {Value(u"a"), Value(2)}, "String:c"},
        {u"Dec", {Value(u"b")}, "String:a"},
        {u"Inc", {Value(u"41")}, "Integer:42"},
        {u"Inc", {Value(1.5)}, "error: Ordinal type required"},
        {u"Inc",
         {Value(u"abc")},
         "error: Could not convert variant of type (String) into type (Double)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(written(c.function, c.args), c.expected) << testing::utf8(c.function);
    }
}

TEST_F(VariableFunctionsTest, SetLengthKeepsWhatFitsAndFillsWithZeros) {
    const Value shared = Value::array({Value(1), Value(2), Value(3)});
    // The grown array keeps the three old items and fills the two new slots with Int32 zeros.
    call(u"SetLength", {shared, Value(5)});
    const ValueArray& grown = m_lastArgs[0].items();
    ASSERT_EQ(grown.size(), 5u);
    EXPECT_EQ(grown[2].toInt32(), 3);
    EXPECT_EQ(grown[4].type(), ValueType::Int32);
    EXPECT_EQ(grown[4].toInt32(), 0);
    EXPECT_EQ(shared.items().size(), 3u) << "the variable gets an array of its own";

    // Shrinking drops items from the end. An unassigned variable becomes an array of the asked
    // length.
    call(u"SetLength", {Value::array({Value(u"a"), Value(u"b")}), Value(1)});
    EXPECT_EQ(m_lastArgs[0].items().size(), 1u);
    call(u"SetLength", {Value(), Value(2)});
    EXPECT_EQ(m_lastArgs[0].items().size(), 2u);

    // Texts are cut to the length or padded with spaces. A negative length or one of 2^40 fails
    // with a range check. Other value types are rejected.
    EXPECT_EQ(written(u"SetLength", {Value(u"abcdef"), Value(3)}), "String:abc");
    EXPECT_EQ(written(u"SetLength", {Value(u"ab"), Value(4)}), "String:ab  ");
    EXPECT_EQ(written(u"SetLength", {Value(u"ab"), Value(-1)}), "error: Range check error");
    EXPECT_EQ(written(u"SetLength", {Value::array({}), Value(std::int64_t{1} << 40)}),
              "error: Range check error");
    EXPECT_EQ(written(u"SetLength", {Value(3), Value(1)}),
              "error: SetLength needs an array or a text");
}

TEST_F(VariableFunctionsTest, HighLowAndAssigned) {
    struct Case {
        const char16_t* function;
        Value arg;
        const char* expected;
    };
    // A real TStringList object gives Assigned a reference to test.
    const Value list(createStringList(m_context, {}));
    // For an array, High is count minus one, so an empty or unassigned value gives -1. A text has
    // Low 1 and High equal to its length. Assigned is false for null, unassigned, an empty
    // reference or an empty array. Other types raise an error.
    const Case cases[] = {
        {u"High", Value::array({Value(1), Value(2), Value(3)}), "2"},
        {u"Low", Value::array({Value(1), Value(2), Value(3)}), "0"},
        {u"High", Value::array({}), "-1"},
        {u"High", Value(), "-1"},
        {u"High", Value(u"abcd"), "4"},
        {u"Low", Value(u"abcd"), "1"},
        {u"High", Value(5), "error: High needs an array or a text"},
        {u"Assigned", list, "True"},
        {u"Assigned", Value::null(), "False"},
        {u"Assigned", Value(), "False"},
        {u"Assigned", Value(ObjectRef()), "False"},
        {u"Assigned", Value::array({}), "False"},
        {u"Assigned", Value::array({Value(1)}), "True"},
        {u"Assigned", Value(3), "error: Assigned needs an object reference or an array"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text(c.function, {c.arg}), c.expected) << testing::utf8(c.function);
    }
}

TEST_F(VariableFunctionsTest, FreeAndNilReleasesAndClears) {
    const Value list(createStringList(m_context, {}));
    std::vector<Value> item{Value(u"x")};
    list.object()->callMethod(u"Add", item);
    // The variable is set to null, and the object, still reachable through the list copy kept
    // here, is released and reports no items.
    call(u"FreeAndNil", {list});
    EXPECT_TRUE(m_lastArgs[0].isNull());
    EXPECT_EQ(list.object()->getProperty(u"Count").toInt32(), 0) << "the object was released";
    // A null argument is accepted and stays null.
    call(u"FreeAndNil", {Value::null()});
    EXPECT_TRUE(m_lastArgs[0].isNull());
}

}  // namespace
}  // namespace tarn::script
