// Text built-ins as a table: 1-based positions, clipping, trimming, case and quoting.
#include "BuiltinTestSupport.h"
#include "engine/builtins/TextFunctions.h"

namespace tarn::script {
namespace {

using testing::BuiltinTest;

class TextFunctionsTest : public BuiltinTest {};

// One row type is shared by the Table and StrUtilsPieces tests: function name, arguments, and
// expected text or error.
struct Case {
    const char16_t* function;
    std::vector<Value> args;
    const char* expected;
};

// Copy is 1-based. A start below 1 is clipped to 1, a count past the end is clipped, and a start
// past the end or a negative count gives an empty text. Pos is case-sensitive and gives 0 for no
// match or an empty needle. Length counts UTF-16 units, the text of numbers, and the elements of
// an array. UpperCase and LowerCase change only ASCII letters, while the Ansi forms also map Latin
// and Cyrillic letters. CompareText ignores case, and a prefix sorts first. NameCase capitalizes
// after spaces and hyphens but not after an apostrophe.
TEST_F(TextFunctionsTest, Table) {
    const Case cases[] = {
        {u"Copy", {Value(u"Hello"), Value(2), Value(3)}, "ell"},
        {u"Copy", {Value(u"Hello"), Value(0), Value(2)}, "He"},
        {u"Copy", {Value(u"Hello"), Value(-5), Value(2)}, "He"},
        {u"Copy", {Value(u"Hello"), Value(5), Value(10)}, "o"},
        {u"Copy", {Value(u"Hello"), Value(6), Value(1)}, ""},
        {u"Copy", {Value(u"Hello"), Value(2), Value(-1)}, ""},
        {u"Copy", {Value(u"Hello"), Value(3)}, "llo"},
        {u"Copy", {Value(12345), Value(2), Value(2)}, "23"},
        {u"Pos", {Value(u"l"), Value(u"Hello")}, "3"},
        {u"Pos", {Value(u"lo"), Value(u"Hello")}, "4"},
        {u"Pos", {Value(u"L"), Value(u"Hello")}, "0"},
        {u"Pos", {Value(u""), Value(u"Hello")}, "0"},
        {u"Length", {Value(u"\u0633\u0644\u0627\u0645")}, "4"},
        {u"Length", {Value(123)}, "3"},
        {u"Length", {Value()}, "0"},
        {u"Length", {Value::array({Value(1), Value(2)})}, "2"},
        {u"Trim", {Value(u" \t a b \r\n")}, "a b"},
        {u"TrimLeft", {Value(u"  a ")}, "a "},
        {u"TrimRight", {Value(u"  a ")}, "  a"},
        {u"UpperCase", {Value(u"abc\u00e9")}, "ABC\u00e9"},
        {u"LowerCase", {Value(u"ABC\u00c9")}, "abc\u00c9"},
        {u"AnsiUpperCase", {Value(u"abc\u00e9\u00ff")}, "ABC\u00c9\u0178"},
        {u"AnsiUpperCase",
         {Value(u"stra\u00dfe \u011f \u0131 \u0444")},
         "STRA\u00dfE \u011e I \u0424"},
        {u"AnsiUpperCase", {Value(u"\u0633\u0644\u0627\u0645 1")}, "\u0633\u0644\u0627\u0645 1"},
        {u"AnsiLowerCase",
         {Value(u"\u00c0\u00c9\u00ce \u041f\u0420\u0418\u0412\u0415\u0422")},
         "\u00e0\u00e9\u00ee \u043f\u0440\u0438\u0432\u0435\u0442"},
        {u"AnsiLowerCase", {Value(u"\u0130\u0141\u0174\u1E9E")}, "i\u0142\u0175\u1E9E"},
        {u"CompareText", {Value(u"abc"), Value(u"ABD")}, "-1"},
        {u"CompareText", {Value(u"b"), Value(u"A")}, "1"},
        {u"CompareText", {Value(u"abc"), Value(u"ABC")}, "0"},
        {u"CompareText", {Value(u"ab"), Value(u"abc")}, "-1"},
        {u"StringOfChar", {Value(u"x"), Value(3)}, "xxx"},
        {u"StringOfChar", {Value(u"x"), Value(0)}, ""},
        {u"StringOfChar", {Value(u"-"), Value(-2)}, ""},
        {u"Chr", {Value(65)}, "A"},
        {u"Chr", {Value(0x0628)}, "\u0628"},
        {u"Ord", {Value(u"A")}, "65"},
        {u"Ord", {Value(u"\u0628x")}, "1576"},
        {u"Ord", {Value(u"")}, "error: Ord needs a character, not an empty text"},
        {u"QuotedStr", {Value(u"it's")}, "'it''s'"},
        {u"QuotedStr", {Value(u"")}, "''"},
        {u"NameCase", {Value(u"john SMITH-jones o'neil")}, "John Smith-Jones O'neil"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text(c.function, c.args), c.expected) << testing::utf8(c.function);
    }
}

// Delete returns nothing useful. Its effect is read from m_lastArgs, which holds the arguments
// after the call wrote them back. An index of 0 or past the end leaves the text unchanged, and the
// count is clipped.
TEST_F(TextFunctionsTest, DeleteWritesItsFirstArgument) {
    struct DeleteCase {
        int index;
        int count;
        const char16_t* expected;
    };
    const DeleteCase cases[] = {
        {2, 2, u"Hlo"}, {0, 2, u"Hello"}, {4, 10, u"Hel"}, {6, 1, u"Hello"}, {1, 0, u"Hello"},
    };
    for (const auto& c : cases) {
        call(u"Delete", {Value(u"Hello"), Value(c.index), Value(c.count)});
        EXPECT_EQ(m_lastArgs[0].text(), c.expected) << c.index << "," << c.count;
    }
    // byRefMask bit 0 marks the first argument as written back.
    EXPECT_EQ(findBuiltinFunction(u"Delete")->byRefMask, 1u);
}

// The text goes in before the given 1-based position. An index below 1 puts it first, and one past
// the end appends it.
TEST_F(TextFunctionsTest, InsertWritesItsSecondArgument) {
    struct InsertCase {
        int index;
        const char16_t* expected;
    };
    const InsertCase cases[] = {
        {3, u"HeXYllo"}, {1, u"XYHello"}, {0, u"XYHello"}, {6, u"HelloXY"}, {99, u"HelloXY"}};
    for (const auto& c : cases) {
        call(u"Insert", {Value(u"XY"), Value(u"Hello"), Value(c.index)});
        EXPECT_EQ(m_lastArgs[1].text(), c.expected) << c.index;
    }
    // A mask of 2 is bit 1, marking the second argument, the target, as written back.
    EXPECT_EQ(findBuiltinFunction(u"Insert")->byRefMask, 2u);
}

// LeftStr and RightStr clip the count to the length, and a negative count gives an empty text.
// MidStr clips a start of 0 to 1. A number is converted to its text first.
TEST_F(TextFunctionsTest, StrUtilsPieces) {
    const Case cases[] = {
        {u"LeftStr", {Value(u"abcdef"), Value(3)}, "abc"},
        {u"LeftStr", {Value(u"ab"), Value(5)}, "ab"},
        {u"LeftStr", {Value(u"ab"), Value(-1)}, ""},
        {u"RightStr", {Value(u"abcdef"), Value(2)}, "ef"},
        {u"RightStr", {Value(u"ab"), Value(5)}, "ab"},
        {u"RightStr", {Value(u"ab"), Value(-1)}, ""},
        {u"MidStr", {Value(u"abcdef"), Value(2), Value(3)}, "bcd"},
        {u"MidStr", {Value(u"abc"), Value(0), Value(2)}, "ab"},
        {u"MidStr", {Value(u"abc"), Value(3), Value(10)}, "c"},
        {u"LeftStr", {Value(12345), Value(2)}, "12"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text(c.function, c.args), c.expected) << testing::utf8(c.function);
    }
}

TEST_F(TextFunctionsTest, StringReplaceFlags) {
    // The flag values come from calling their names as built-ins. A flag set is passed as an array
    // of them.
    const Value all = call(u"rfReplaceAll", {});
    const Value ignoreCase = call(u"rfIgnoreCase", {});
    const Value none = Value::array({});
    const Value both = Value::array({all, ignoreCase});
    struct ReplaceCase {
        const char16_t* text;
        const char16_t* old;
        const char16_t* replacement;
        Value flags;
        const char* expected;
    };
    // With no flags, only the first match is replaced and case must match. An empty search text
    // leaves the input unchanged. Scanning goes on after the inserted text, so "ab" with b
    // replaced by "bb" ends after one step. Ignoring case also covers accented letters.
    const ReplaceCase cases[] = {
        {u"Hello hello", u"hello", u"X", both, "X X"},
        {u"Hello hello", u"hello", u"X", Value::array({all}), "Hello X"},
        {u"aaa", u"a", u"b", none, "baa"},
        {u"aaa", u"A", u"b", Value::array({ignoreCase}), "baa"},
        {u"aaa", u"A", u"b", none, "aaa"},
        {u"aaa", u"", u"b", Value::array({all}), "aaa"},
        {u"aaaa", u"aa", u"a", Value::array({all}), "aa"},  // no rescan of the replacement
        {u"ab", u"b", u"bb", Value::array({all}), "abb"},
        {u"Ünïcode ünïcode", u"ÜNÏ", u"-", both, "-code -code"},
        {u"x.y.z", u".", u"", Value(3), "xyz"},  // the flags' sum works as well
    };
    for (const auto& c : cases) {
        EXPECT_EQ(
            text(u"StringReplace", {Value(c.text), Value(c.old), Value(c.replacement), c.flags}),
            c.expected)
            << testing::utf8(c.text);
    }
}

}  // namespace
}  // namespace tarn::script
