// The registration table: unique names, case-insensitive lookup, sane argument ranges, and the
// two functions outside the themes (IIF, ShowMessage).
#include <algorithm>
#include <set>

#include "BuiltinTestSupport.h"
#include "engine/builtins/Builtins.h"
#include "platform/CaseMapping.h"

namespace tarn::script {
namespace {

using testing::BuiltinTest;

// Inherits BuiltinTest, so each test runs with the default locale formats pinned and a fresh
// FakeContext with its own clock, message list and seeded generator.
class BuiltinsTest : public BuiltinTest {};

// Walks the whole registration table; names are compared after ASCII upper-casing, so two entries
// that differ only by letter case count as duplicates.
TEST_F(BuiltinsTest, NamesAreUniqueAndArgumentRangesSane) {
    std::set<std::u16string> seen;
    for (const auto& function : builtinFunctions()) {
        // set::insert reports false in .second when the upper-cased name was already present,
        // which fails the check and prints the offending name.
        EXPECT_TRUE(seen.insert(platform::asciiUpper(function.name)).second)
            << testing::utf8(function.name);
        EXPECT_GE(function.minArgs, 0);
        // A negative maxArgs means no upper bound; otherwise the bound may not be below minArgs.
        EXPECT_TRUE(function.maxArgs < 0 || function.maxArgs >= function.minArgs);
        // byRefMask has bit i set when argument i is written back; shifting right by maxArgs
        // leaves only bits past the last allowed argument, which must be zero. For example, a mask
        // of 0b1110 with maxArgs 4 shifts to 0. When maxArgs is negative, the shift is by 0, so
        // the whole mask must be zero.
        EXPECT_LT(function.byRefMask >> std::max(function.maxArgs, 0), 1u);
        // The fixture's call() invokes this pointer without a null check, so a registered entry
        // without a function would crash there instead.
        EXPECT_NE(function.call, nullptr);
    }
}

// Each listed name must resolve as written and again in ASCII lower case, so this checks the list
// against the table; extra table entries are not flagged here.
TEST_F(BuiltinsTest, EveryDocumentedFunctionIsThere) {
    const char16_t* names[] = {u"Length",
                               u"Copy",
                               u"Pos",
                               u"Delete",
                               u"Insert",
                               u"Trim",
                               u"TrimLeft",
                               u"TrimRight",
                               u"UpperCase",
                               u"LowerCase",
                               u"AnsiUpperCase",
                               u"AnsiLowerCase",
                               u"CompareText",
                               u"StringOfChar",
                               u"Chr",
                               u"Ord",
                               u"QuotedStr",
                               u"NameCase",
                               u"Format",
                               u"IntToStr",
                               u"StrToInt",
                               u"StrToIntDef",
                               u"FloatToStr",
                               u"StrToFloat",
                               u"VarToStr",
                               u"DateToStr",
                               u"TimeToStr",
                               u"DateTimeToStr",
                               u"StrToDate",
                               u"StrToTime",
                               u"StrToDateTime",
                               u"ValidInt",
                               u"ValidFloat",
                               u"IsValidDate",
                               u"FormatFloat",
                               u"FormatDateTime",
                               u"Round",
                               u"Trunc",
                               u"Int",
                               u"Frac",
                               u"Abs",
                               u"Sqrt",
                               u"Sin",
                               u"Cos",
                               u"ArcTan",
                               u"Exp",
                               u"Ln",
                               u"Pi",
                               u"Power",
                               u"Min",
                               u"Max",
                               u"Random",
                               u"Randomize",
                               u"Now",
                               u"Date",
                               u"Time",
                               u"EncodeDate",
                               u"DecodeDate",
                               u"EncodeTime",
                               u"DecodeTime",
                               u"DayOfWeek",
                               u"IncMonth",
                               u"DaysInMonth",
                               u"IsLeapYear",
                               u"IIF",
                               u"ShowMessage",
                               u"Inc",
                               u"Dec",
                               u"Odd",
                               u"Assigned",
                               u"FreeAndNil",
                               u"High",
                               u"Low",
                               u"SetLength",
                               u"Ceil",
                               u"Floor",
                               u"Sqr",
                               u"IntToHex",
                               u"FloatToStrF",
                               u"StrToFloatDef",
                               u"TryStrToInt",
                               u"TryStrToFloat",
                               u"LeftStr",
                               u"RightStr",
                               u"MidStr",
                               u"StringReplace",
                               u"YearOf",
                               u"MonthOf",
                               u"DayOf",
                               u"IncDay",
                               u"IncYear",
                               u"DaysBetween",
                               u"StartOfTheMonth",
                               u"EndOfTheMonth",
                               u"DayOfTheWeek"};
    for (const char16_t* name : names) {
        EXPECT_NE(findBuiltinFunction(name), nullptr) << testing::utf8(name);
        EXPECT_NE(findBuiltinFunction(platform::asciiLower(name)), nullptr) << testing::utf8(name);
    }
    // An unknown name yields nullptr rather than an error.
    EXPECT_EQ(findBuiltinFunction(u"NoSuchThing"), nullptr);
    // Class lookup is case-insensitive too: the upper-cased TSTRINGLIST resolves, while TList has
    // no registration.
    EXPECT_NE(findBuiltinClass(u"TSTRINGLIST"), nullptr);
    EXPECT_EQ(findBuiltinClass(u"TList"), nullptr);
}

// Each entry needs a non-empty description, a usage text beginning with the exact registered name
// (starts_with is case-sensitive), and a category that builtinCategories() lists.
TEST_F(BuiltinsTest, EveryFunctionIsDescribedForAuthors) {
    for (const auto& function : builtinFunctions()) {
        const std::string name = testing::utf8(function.name);
        EXPECT_FALSE(function.description.empty()) << name;
        EXPECT_TRUE(function.usage.starts_with(function.name)) << name;
        const auto categories = builtinCategories();
        EXPECT_NE(std::find(categories.begin(), categories.end(), function.category),
                  categories.end())
            << name;
    }
    // Category names must be distinct, compared as string views, and Text must be the first
    // category.
    const auto categories = builtinCategories();
    EXPECT_EQ(std::set<std::u16string_view>(categories.begin(), categories.end()).size(),
              categories.size());
    EXPECT_EQ(categories.front(), u"Text");
}

// IIF chooses by the truth of its first argument: true returns the second argument, 0 returns the
// third; the lower-case iif reaches the same entry.
TEST_F(BuiltinsTest, IifAndShowMessage) {
    EXPECT_EQ(text(u"IIF", {Value(true), Value(1), Value(u"b")}), "1");
    EXPECT_EQ(text(u"iif", {Value(0), Value(1), Value(u"b")}), "b");
    // ShowMessage passes its text to the context, which FakeContext appends to m_messages, and
    // returns an unassigned value; the non-ASCII UTF-16 code points must arrive unchanged.
    EXPECT_TRUE(call(u"ShowMessage", {Value(u"\u0633\u0644\u0627\u0645")}).isUnassigned());
    // A numeric argument is recorded in its text form, 12.
    call(u"ShowMessage", {Value(12)});
    // ASSERT ends the test before the indexing below if fewer than two messages were recorded.
    ASSERT_EQ(m_context.m_messages.size(), 2u);
    EXPECT_EQ(m_context.m_messages[0], u"\u0633\u0644\u0627\u0645");
    EXPECT_EQ(m_context.m_messages[1], u"12");
}

}  // namespace
}  // namespace tarn::script
