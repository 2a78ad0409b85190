// FormatFloat patterns as a table: placeholders, grouping, sections, exponents, literals.
#include "BuiltinTestSupport.h"
#include "engine/builtins/FormatFloat.h"

namespace tarn::script {
namespace {

using testing::BuiltinTest;
using testing::utf8;

class FormatFloatTest : public BuiltinTest {};

TEST_F(FormatFloatTest, PatternTable) {
    struct Case {
        const char16_t* pattern;
        double value;
        const char* expected;
    };
    const Case cases[] = {
        {u"#,##0.00", 1234567.5, "1,234,567.50"},
        {u"#,#", 0, ""},
        {u"#,#", 1234, "1,234"},
        {u"#,##0", 999.5, "1,000"},
        {u"#,##0", -1234567, "-1,234,567"},
        {u"0", 2.5, "3"},
        {u"0", -2.5, "-3"},
        {u"0", 3.5, "4"},
        {u"0.00", 1.005, "1.01"},
        {u"0.00", 0.125, "0.13"},
        {u"0.00", -0.125, "-0.13"},
        {u"0", -0.2, "0"},
        {u"#.##", 0.5, ".5"},
        {u"#.##", 0, ""},
        {u"#", 0.4, ""},
        {u"0.##", 1, "1"},
        {u"0.##", 1.5, "1.5"},
        {u"0.0#", 1.456, "1.46"},
        {u"000", 7, "007"},
        {u"0-0", 1234, "123-4"},
        {u"0.00;(0.00)", -5, "(5.00)"},
        {u"0.00;(0.00)", 5, "5.00"},
        {u"0;(0)", -0.2, "0"},
        {u"0.00;(0.00);'zero'", 0, "zero"},
        {u"0.00;(0.00);'zero'", 0.001, "zero"},
        {u"0.00;;'zero'", -2, "-2.00"},
        {u"0.00E+00", 1234.5, "1.23E+03"},
        {u"0.00E-00", 1234.5, "1.23E03"},
        {u"0.00E-00", 0.0012345, "1.23E-03"},
        {u"0.0e+0", 0, "0.0e+0"},
        {u"00.0E+0", 1234.5, "12.3E+2"},
        {u"$#,##0.00", -1234.5, "-$1,234.50"},
        {u"\"Total: \"0", 42, "Total: 42"},
        {u"0 '%;'", 12, "12 %;"},
        {u"", 1.5, "1.5"},
        {u"0.0", 1e20, "1E20"},
        {u"#,##0.00", 0, "0.00"},
        {u"#,##0.##", 1234.5, "1,234.5"},
        {u"#,##0.00;-#,##0.00", -1500, "-1,500.00"},
        {u"#,##0 '\u0631\u06cc\u0627\u0644'", 1500, "1,500 \u0631\u06cc\u0627\u0644"},
        {u"0.00%", 12.345, "12.35%"},
    };
    // Pattern and value are streamed so a failure names its row.
    for (const auto& c : cases) {
        EXPECT_EQ(utf8(formatFloat(c.pattern, c.value)), c.expected)
            << utf8(c.pattern) << " with " << c.value;
    }
}

// The pattern keeps ',' for grouping and '.' for the decimal point. The output swaps them for the
// host's characters.
TEST_F(FormatFloatTest, SeparatorsComeFromTheHost) {
    platform::LocaleFormats formats;
    formats.decimalSeparator = u',';
    formats.thousandSeparator = u'.';
    platform::setLocaleFormatsForTesting(formats);
    EXPECT_EQ(utf8(formatFloat(u"#,##0.00", 1234567.5)), "1.234.567,50");
}

TEST_F(FormatFloatTest, CalledAsBuiltin) {
    // The text helper turns a thrown script error into "error: " and its message, as the third
    // check relies on.
    EXPECT_EQ(text(u"FormatFloat", {Value(u"0.0"), Value(2)}), "2.0");
    // The lookup ignores the case of the name. The text "2.25" is converted to a number before it
    // is rounded to one decimal.
    EXPECT_EQ(text(u"formatfloat", {Value(u"0.0"), Value(u"2.25")}), "2.3");
    EXPECT_EQ(text(u"FormatFloat", {Value(u"0"), Value(u"x")}),
              "error: Could not convert variant of type (String) into type (Double)");
}

}  // namespace
}  // namespace tarn::script
