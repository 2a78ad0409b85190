// The variant's conversion rules as a table: each kind of value asked for each conversion.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "engine/value/DateTimeValue.h"
#include "engine/value/ScriptError.h"
#include "engine/value/ScriptObject.h"
#include "engine/value/Value.h"
#include "platform/LocaleFormats.h"
#include "platform/TextCodec.h"

namespace tarn::script {
namespace {

// Each test starts from default LocaleFormats, and they are reset after each one, so a test that
// changes the separators cannot change the results of later tests.
class ValueTest : public ::testing::Test {
protected:
    void SetUp() override { platform::setLocaleFormatsForTesting(platform::LocaleFormats{}); }
    void TearDown() override { platform::resetLocaleFormats(); }
};

class DummyObject : public ScriptObject {
public:
    std::u16string_view className() const override { return u"TDummy"; }
};

// Picks the conversion method that convert calls on the value.
enum class To { Boolean, Int32, Int64, Double, DateTime, Text };

// The converted value as text ("True", "12", ...) or "error: message".
std::string convert(const Value& v, To to) {
    try {
        switch (to) {
            case To::Boolean:
                return v.toBoolean() ? "True" : "False";
            case To::Int32:
                return std::to_string(v.toInt32());
            case To::Int64:
                return std::to_string(v.toInt64());
            case To::Double:
                // The double is wrapped in a new Value and printed through toText, so it shows in
                // the variant's own format; for example 0.1 + 0.2 prints as "0.3".
                return platform::utf16ToUtf8(Value(v.toDouble()).toText());
            case To::DateTime:
                // The result is printed as a plain Value, and the table expects a day count such
                // as 45352.5 here, not date text.
                return platform::utf16ToUtf8(Value(v.toDateTime()).toText());
            case To::Text:
                return platform::utf16ToUtf8(v.toText());
        }
    } catch (const ScriptError& e) {
        // A failure becomes "error: " plus its message, so failing conversions sit in the same
        // table as successful ones and their exact messages are compared.
        return std::string("error: ") + e.what();
    }
    // Every To enumerator returns inside the switch; this return only covers a value outside the
    // enum.
    return {};
}

// One table row: a label printed on mismatch, a factory for the value, the conversion to apply and
// the expected text.
struct ConversionCase {
    const char* name;
    // A factory rather than a stored Value, so each row builds its own value at the moment it
    // runs.
    std::function<Value()> make;
    To to;
    const char* expected;
};

TEST_F(ValueTest, ConversionTable) {
    // Rows to note: true converts to -1; doubles go to Int32 by round-half-to-even (2.5 to 2, 3.5
    // to 4, -2.5 to -2), but 2.51 goes to 3; 3e9 overflows Int32 but fits Int64; text goes to
    // Int32 through Double, so "abc" reports type (Double); doubles print with up to 15
    // significant digits and use E notation from 1E15 upward and below 0.0001.
    const ConversionCase cases[] = {
        {"unassigned", [] { return Value(); }, To::Boolean, "False"},
        {"unassigned", [] { return Value(); }, To::Int32, "0"},
        {"unassigned", [] { return Value(); }, To::Double, "0"},
        {"unassigned", [] { return Value(); }, To::Text, ""},
        {"null", [] { return Value::null(); }, To::Text, ""},
        {"null", [] { return Value::null(); }, To::Int32, "0"},
        {"true", [] { return Value(true); }, To::Int32, "-1"},
        {"true", [] { return Value(true); }, To::Text, "True"},
        {"false", [] { return Value(false); }, To::Text, "False"},
        {"int", [] { return Value(-42); }, To::Text, "-42"},
        {"int", [] { return Value(7); }, To::Boolean, "True"},
        {"int64", [] { return Value(std::int64_t{1} << 40); }, To::Text, "1099511627776"},
        {"int64 too big", [] { return Value(std::int64_t{1} << 40); }, To::Int32,
         "error: Overflow while converting variant of type (Int64) into type (Integer)"},
        {"2.5 rounds to even", [] { return Value(2.5); }, To::Int32, "2"},
        {"3.5 rounds to even", [] { return Value(3.5); }, To::Int32, "4"},
        {"-2.5 rounds to even", [] { return Value(-2.5); }, To::Int32, "-2"},
        {"2.51", [] { return Value(2.51); }, To::Int32, "3"},
        {"double too big", [] { return Value(3e9); }, To::Int32,
         "error: Overflow while converting variant of type (Double) into type (Integer)"},
        {"double to int64", [] { return Value(3e9); }, To::Int64, "3000000000"},
        {"double", [] { return Value(0.1 + 0.2); }, To::Text, "0.3"},
        {"double third", [] { return Value(1.0 / 3); }, To::Text, "0.333333333333333"},
        {"double big", [] { return Value(1e15); }, To::Text, "1E15"},
        {"double 15 digits", [] { return Value(999999999999999.0); }, To::Text, "999999999999999"},
        {"double small", [] { return Value(0.0001); }, To::Text, "0.0001"},
        {"double smaller", [] { return Value(0.00001); }, To::Text, "1E-5"},
        {"double negative", [] { return Value(-1.5e-7); }, To::Text, "-1.5E-7"},
        {"double whole", [] { return Value(100.0); }, To::Text, "100"},
        {"text number", [] { return Value(u" 12 "); }, To::Int32, "12"},
        {"text decimal", [] { return Value(u"2.5"); }, To::Int32, "2"},
        {"text decimal", [] { return Value(u"2.5"); }, To::Double, "2.5"},
        {"text exponent", [] { return Value(u"1e3"); }, To::Double, "1000"},
        {"text hex", [] { return Value(u"$FF"); }, To::Int32, "255"},
        {"text word", [] { return Value(u"abc"); }, To::Double,
         "error: Could not convert variant of type (String) into type (Double)"},
        {"text word", [] { return Value(u"abc"); }, To::Int32,
         "error: Could not convert variant of type (String) into type (Double)"},
        {"text empty", [] { return Value(u""); }, To::Double,
         "error: Could not convert variant of type (String) into type (Double)"},
        {"text true", [] { return Value(u"true"); }, To::Boolean, "True"},
        {"text False", [] { return Value(u"False"); }, To::Boolean, "False"},
        {"text zero", [] { return Value(u"0"); }, To::Boolean, "False"},
        {"text yes", [] { return Value(u"yes"); }, To::Boolean,
         "error: Could not convert variant of type (String) into type (Boolean)"},
        {"text date", [] { return Value(u"2024-03-01"); }, To::DateTime, "45352"},
        {"text date time", [] { return Value(u"2024-03-01 12:00:00"); }, To::DateTime, "45352.5"},
        {"text not a date", [] { return Value(u"soon"); }, To::DateTime,
         "error: Could not convert variant of type (String) into type (Date)"},
        {"date", [] { return Value::dateTime(45352.5); }, To::Text, "2024-03-01 12:00:00"},
        {"date midnight", [] { return Value::dateTime(45352.0); }, To::Text, "2024-03-01"},
        {"date", [] { return Value::dateTime(45352.75); }, To::Double, "45352.75"},
        {"date", [] { return Value::dateTime(45352.75); }, To::Int32, "45353"},
        {"text days", [] { return Value(u"45352.5"); }, To::DateTime, "45352.5"},
        {"int64", [] { return Value(std::int64_t{-3}); }, To::Double, "-3"},
        {"int64", [] { return Value(std::int64_t{0}); }, To::Boolean, "False"},
        {"double", [] { return Value(0.25); }, To::Boolean, "True"},
        {"object", [] { return Value(ObjectRef(std::make_shared<DummyObject>())); }, To::Text,
         "error: Could not convert variant of type (Object) into type (String)"},
        {"array", [] { return Value::array({Value(1)}); }, To::Int32,
         "error: Could not convert variant of type (Array) into type (Integer)"},
    };
    // The loop does not stop at the first mismatch, so every failing row is reported under its
    // name.
    for (const auto& c : cases) {
        EXPECT_EQ(convert(c.make(), c.to), c.expected) << c.name;
    }
}

TEST_F(ValueTest, LocaleDecimalSeparatorIsUsedAndRead) {
    platform::LocaleFormats formats;
    formats.decimalSeparator = u',';
    formats.thousandSeparator = u'.';
    // The fixture's TearDown resets these formats after the test.
    platform::setLocaleFormatsForTesting(formats);
    EXPECT_EQ(Value(2.5).toText(), u"2,5");
    // The locale's comma and a plain dot both read as the decimal point; "2.5" still gives 2.5
    // even though the dot is set as the thousand separator.
    EXPECT_EQ(Value(u"2,5").toDouble(), 2.5);
    EXPECT_EQ(Value(u"2.5").toDouble(), 2.5);
}

TEST_F(ValueTest, ConvertedToDeclaredTypes) {
    // convertedTo rounds the same way toInt32 does, so 2.5 becomes Int32 2 and not 3.
    EXPECT_EQ(Value(2.5).convertedTo(DeclaredType::Integer).type(), ValueType::Int32);
    EXPECT_EQ(Value(2.5).convertedTo(DeclaredType::Integer).toInt32(), 2);
    EXPECT_EQ(Value(7).convertedTo(DeclaredType::Text).text(), u"7");
    EXPECT_EQ(Value(u"1.25").convertedTo(DeclaredType::Double).toDouble(), 1.25);
    EXPECT_EQ(Value(7).convertedTo(DeclaredType::Int64).type(), ValueType::Int64);
    EXPECT_EQ(Value(1).convertedTo(DeclaredType::Boolean).type(), ValueType::Boolean);
    EXPECT_EQ(Value(2.0).convertedTo(DeclaredType::DateTime).type(), ValueType::DateTime);
    EXPECT_EQ(Value(u"x").convertedTo(DeclaredType::Variant).text(), u"x");
    // An unassigned value converts to Object as an empty reference, while the integer on the next
    // line throws.
    EXPECT_FALSE(Value().convertedTo(DeclaredType::Object).toObject());
    EXPECT_THROW(Value(1).convertedTo(DeclaredType::Object), ScriptError);
}

// Variant's zero is unassigned; each other declared type gets a value of its own type, including
// Object.
TEST_F(ValueTest, ZerosOfDeclaredTypes) {
    EXPECT_TRUE(Value::zeroOf(DeclaredType::Variant).isUnassigned());
    EXPECT_EQ(Value::zeroOf(DeclaredType::Integer).type(), ValueType::Int32);
    EXPECT_EQ(Value::zeroOf(DeclaredType::Text).text(), u"");
    EXPECT_EQ(Value::zeroOf(DeclaredType::Boolean).toBoolean(), false);
    EXPECT_EQ(Value::zeroOf(DeclaredType::DateTime).type(), ValueType::DateTime);
    EXPECT_EQ(Value::zeroOf(DeclaredType::Object).type(), ValueType::Object);
    // arrayOf fills each of its 3 slots with the Double zero.
    const Value a = Value::arrayOf(3, DeclaredType::Double);
    ASSERT_EQ(a.items().size(), 3u);
    EXPECT_EQ(a.items()[2].type(), ValueType::Double);
}

// text() returns the stored text without conversion; on any other type it throws the same message
// that a failed conversion gives.
TEST_F(ValueTest, ExactAccessChecksTheType) {
    EXPECT_EQ(Value(u"abc").text(), u"abc");
    try {
        (void)Value(5).text();
        // Reached only if text() did not throw.
        FAIL();
    } catch (const ScriptError& e) {
        EXPECT_STREQ(e.what(), "Could not convert variant of type (Integer) into type (String)");
    }
}

TEST_F(ValueTest, CopiesShareArraysButNotTexts) {
    Value a = Value::array({Value(1), Value(2)});
    // Copying shares the array, so a write through b's items shows up in a.
    Value b = a;
    b.items()[0] = Value(9);
    EXPECT_EQ(a.items()[0].toInt32(), 9);

    Value s(u"ab");
    Value t = s;
    // Appending to the copy leaves the original text unchanged, so text is not shared the way
    // arrays are.
    t.appendText(u"c");
    EXPECT_EQ(s.text(), u"ab");
    EXPECT_EQ(t.text(), u"abc");
}

TEST_F(ValueTest, AppendTextGrowsInPlaceWhenUnshared) {
    Value s(u"");
    int moves = 0;
    // Keeps the buffer address and counts how often 10000 one-character appends move it.
    const char16_t* buffer = s.text().data();
    for (int i = 0; i < 10000; ++i) {
        s.appendText(u"y");
        if (s.text().data() != buffer) {
            ++moves;
            buffer = s.text().data();
        }
    }
    EXPECT_EQ(s.text().size(), 10000u);
    // Geometric growth: the buffer moved a few times, not once per append.
    EXPECT_LT(moves, 40);
    // appendText on a non-text value turns it into its text first, so 12 plus "3" gives "123".
    Value n(12);
    n.appendText(u"3");
    EXPECT_EQ(n.text(), u"123");
}

TEST_F(ValueTest, MovesLeaveUnassigned) {
    Value a(u"text");
    Value b(std::move(a));
    // A moved-from Value is left unassigned, and the test checks that state.
    EXPECT_TRUE(a.isUnassigned());  // NOLINT(bugprone-use-after-move): defined state
    EXPECT_EQ(b.text(), u"text");
    const Value& alias = b;
    b = alias;  // self-assignment keeps the value
    EXPECT_EQ(b.text(), u"text");
}

}  // namespace
}  // namespace tarn::script
