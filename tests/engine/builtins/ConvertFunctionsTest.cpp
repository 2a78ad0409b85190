// Conversion built-ins as a table, with the original's error texts.
#include "BuiltinTestSupport.h"
#include "engine/builtins/ConvertFunctions.h"

namespace tarn::script {
namespace {

using testing::BuiltinTest;

// Shares BuiltinTest, so every row runs under the pinned default formats, where the expected texts
// show '.' as the decimal and ',' as the thousands separator.
class ConvertFunctionsTest : public BuiltinTest {};

// One row: the built-in's name, its arguments, and what the fixture's text() returns, either the
// result's text or "error: " followed by the ScriptError message.
struct Case {
    const char16_t* function;
    std::vector<Value> args;
    const char* expected;
};

// The rows show that IntToStr truncates 2.5 to 2 and rejects non-numeric text. StrToInt accepts
// leading blanks and a $ hex prefix ("$10" is 16), but rejects trailing blanks, decimals, and
// values too large for an Integer. FloatToStr gives at most 15 significant digits, so 1/3 prints
// fifteen 3s.
TEST_F(ConvertFunctionsTest, Table) {
    // Dates are day counts with the time as the fraction: 45352.5 is 2024-03-01 at noon, and 0.75
    // is 18:00. DateTimeToStr omits the time when the fraction is zero. StrToTime yields day 0,
    // shown as 1899-12-30. IsValidDate also accepts a serial number and rejects 1e9 as out of
    // range.
    const Case cases[] = {
        {u"IntToStr", {Value(42)}, "42"},
        {u"IntToStr", {Value(std::int64_t{-12345678901})}, "-12345678901"},
        {u"IntToStr", {Value(2.5)}, "2"},
        {u"IntToStr",
         {Value(u"x")},
         "error: Could not convert variant of type (String) into type (Double)"},
        {u"StrToInt", {Value(u"12")}, "12"},
        {u"StrToInt", {Value(u" -12")}, "-12"},
        {u"StrToInt", {Value(u"$10")}, "16"},
        {u"StrToInt", {Value(u"abc")}, "error: 'abc' is not a valid integer value"},
        {u"StrToInt", {Value(u"12 ")}, "error: '12 ' is not a valid integer value"},
        {u"StrToInt", {Value(u"1.5")}, "error: '1.5' is not a valid integer value"},
        {u"StrToInt", {Value(u"99999999999")}, "error: '99999999999' is not a valid integer value"},
        {u"StrToIntDef", {Value(u"x"), Value(5)}, "5"},
        {u"StrToIntDef", {Value(u"7"), Value(5)}, "7"},
        {u"FloatToStr", {Value(1.5)}, "1.5"},
        {u"FloatToStr", {Value(10)}, "10"},
        {u"FloatToStr", {Value(1.0 / 3)}, "0.333333333333333"},
        {u"StrToFloat", {Value(u" 1.5 ")}, "1.5"},
        {u"StrToFloat", {Value(u"1,5")}, "error: '1,5' is not a valid floating point value"},
        {u"VarToStr", {Value::null()}, ""},
        {u"VarToStr", {Value(true)}, "True"},
        {u"DateToStr", {Value::dateTime(45352.5)}, "2024-03-01"},
        {u"TimeToStr", {Value(0.75)}, "18:00:00"},
        {u"DateTimeToStr", {Value::dateTime(45352.75)}, "2024-03-01 18:00:00"},
        {u"DateTimeToStr", {Value::dateTime(45352)}, "2024-03-01"},
        {u"StrToDate", {Value(u"2024-03-01")}, "2024-03-01"},
        {u"StrToDate", {Value(u"2024-02-30")}, "error: '2024-02-30' is not a valid date"},
        {u"StrToTime", {Value(u"18:00")}, "1899-12-30 18:00:00"},
        {u"StrToTime", {Value(u"25:00")}, "error: '25:00' is not a valid time"},
        {u"StrToDateTime", {Value(u"2024-03-01 18:00")}, "2024-03-01 18:00:00"},
        {u"StrToDateTime", {Value(u"later")}, "error: 'later' is not a valid date and time"},
        {u"ValidInt", {Value(u"12")}, "True"},
        {u"ValidInt", {Value(u"1.5")}, "False"},
        {u"ValidFloat", {Value(u"1.5")}, "True"},
        {u"ValidFloat", {Value(u"1.5x")}, "False"},
        {u"IsValidDate", {Value(u"2024-02-29")}, "True"},
        {u"IsValidDate", {Value(u"2023-02-29")}, "False"},
        {u"IsValidDate", {Value(45352)}, "True"},
        {u"IsValidDate", {Value(1e9)}, "False"},
    };
    // text() catches ScriptError, so an error row is compared like any other row; the function
    // name labels a failing row.
    for (const auto& c : cases) {
        EXPECT_EQ(text(c.function, c.args), c.expected) << testing::utf8(c.function);
    }
}

// Format takes its arguments as one script array built by list(). The rows cover width and '-'
// left alignment, precision as minimum digits for %d and maximum characters for %s, %x and %u
// reading -1 as unsigned 32-bit, and %n and %m with thousands separators. They also cover index
// specifiers such as %1:s, after which a plain %s continues from the next index, and * taking the
// width from the next argument.
TEST_F(ConvertFunctionsTest, FormatTable) {
    const auto list = [](std::vector<Value> items) { return Value::array(std::move(items)); };
    // A non-array second argument serves as the single argument, as the "single" row shows. %f
    // defaults to two decimals, and 0.25 rounds half away from zero to 0.3. The error rows cover a
    // type mismatch, too few arguments, an unknown conversion letter, and a lone trailing %.
    const Case cases[] = {
        {u"Format", {Value(u"%d"), list({Value(42)})}, "42"},
        {u"Format", {Value(u"%5d|%-5d|"), list({Value(42), Value(42)})}, "   42|42   |"},
        {u"Format", {Value(u"%.3d"), list({Value(-7)})}, "-007"},
        {u"Format", {Value(u"%x %x"), list({Value(255), Value(-1)})}, "FF FFFFFFFF"},
        {u"Format", {Value(u"%u"), list({Value(-1)})}, "4294967295"},
        {u"Format", {Value(u"%s and %s"), list({Value(u"a"), Value(u"b")})}, "a and b"},
        {u"Format", {Value(u"%s"), list({Value(5)})}, "5"},
        {u"Format", {Value(u"%.3s|%6s"), list({Value(u"abcdef"), Value(u"ab")})}, "abc|    ab"},
        {u"Format", {Value(u"%.2f"), list({Value(3.14159)})}, "3.14"},
        {u"Format", {Value(u"%f"), list({Value(2)})}, "2.00"},
        {u"Format", {Value(u"%.1f"), list({Value(0.25)})}, "0.3"},
        {u"Format", {Value(u"%8.2f"), list({Value(-1.5)})}, "   -1.50"},
        {u"Format", {Value(u"%n"), list({Value(1234567.891)})}, "1,234,567.89"},
        {u"Format", {Value(u"%.0m"), list({Value(1234.5)})}, "1,235"},
        {u"Format", {Value(u"%e"), list({Value(1234.5)})}, "1.23450000000000E+003"},
        {u"Format", {Value(u"%g"), list({Value(0.5)})}, "0.5"},
        {u"Format", {Value(u"%1:s %0:s %s"), list({Value(u"a"), Value(u"b")})}, "b a b"},
        {u"Format", {Value(u"%*d"), list({Value(4), Value(7)})}, "   7"},
        {u"Format", {Value(u"100%%")}, "100%"},
        {u"Format", {Value(u"%s"), Value(u"single")}, "single"},
        {u"Format",
         {Value(u"%d"), list({Value(1.5)})},
         "error: Format '%d' invalid or incompatible with argument"},
        {u"Format",
         {Value(u"%f"), list({Value(u"1.5")})},
         "error: Format '%f' invalid or incompatible with argument"},
        {u"Format", {Value(u"%d %d"), list({Value(1)})}, "error: No argument for format '%d %d'"},
        {u"Format",
         {Value(u"%q"), list({Value(1)})},
         "error: Format '%q' invalid or incompatible with argument"},
        {u"Format",
         {Value(u"50%"), list({})},
         "error: Format '50%' invalid or incompatible with argument"},
    };
    // Failures are labelled with the format string, c.args[0], which every row in this table
    // supplies.
    for (const auto& c : cases) {
        EXPECT_EQ(text(c.function, c.args), c.expected) << testing::utf8(c.args[0].text());
    }
}

// Overrides the pinned formats for this test only, because TearDown resets them. With ',' as
// decimal and '.' as thousands separator, FloatToStr, StrToFloat and %n all swap their separators,
// so "1,5" now parses while the earlier table rejected it.
TEST_F(ConvertFunctionsTest, CommaDecimalLocale) {
    platform::LocaleFormats formats;
    formats.decimalSeparator = u',';
    formats.thousandSeparator = u'.';
    platform::setLocaleFormatsForTesting(formats);
    EXPECT_EQ(text(u"FloatToStr", {Value(1.5)}), "1,5");
    EXPECT_EQ(text(u"StrToFloat", {Value(u"1,5")}), "1,5");
    EXPECT_EQ(text(u"Format", {Value(u"%n"), Value::array({Value(1234.5)})}), "1.234,50");
}

// The format kinds are zero-argument built-ins, so their values are fetched through the table
// rather than written as numbers here.
TEST_F(ConvertFunctionsTest, NumberTextsOfTheRunTimeLibrary) {
    const Value ffGeneral = call(u"ffGeneral", {});
    const Value ffExponent = call(u"ffExponent", {});
    const Value ffFixed = call(u"ffFixed", {});
    const Value ffNumber = call(u"ffNumber", {});
    const Value ffCurrency = call(u"ffCurrency", {});
    // IntToHex pads to the requested digit count but never truncates: 4096 with 2 digits gives
    // 1000. A negative 32-bit value prints 8 digits, a negative 64-bit value 16. FloatToStrF gives
    // 2.68 for 2.675 even though the nearest double lies just below 2.675. An unknown format code
    // such as 9 is an error. StrToFloatDef falls back to its default when parsing fails, even a
    // text default such as "0.25".
    const Case cases[] = {
        {u"IntToHex", {Value(255), Value(4)}, "00FF"},
        {u"IntToHex", {Value(255), Value(0)}, "FF"},
        {u"IntToHex", {Value(4096), Value(2)}, "1000"},
        {u"IntToHex", {Value(-1), Value(4)}, "FFFFFFFF"},
        {u"IntToHex", {Value(std::int64_t{-1}), Value(2)}, "FFFFFFFFFFFFFFFF"},
        {u"IntToHex", {Value(std::int64_t{1} << 36), Value(1)}, "1000000000"},
        {u"FloatToStrF", {Value(1234.5678), ffFixed, Value(15), Value(2)}, "1234.57"},
        {u"FloatToStrF", {Value(1234.5678), ffNumber, Value(15), Value(2)}, "1,234.57"},
        {u"FloatToStrF", {Value(-1234567.891), ffNumber, Value(15), Value(1)}, "-1,234,567.9"},
        {u"FloatToStrF", {Value(1234.5678), ffCurrency, Value(15), Value(2)}, "1,234.57"},
        {u"FloatToStrF", {Value(0.125), ffFixed, Value(15), Value(2)}, "0.13"},
        {u"FloatToStrF", {Value(2.675), ffFixed, Value(15), Value(2)}, "2.68"},
        {u"FloatToStrF", {Value(0.5), ffFixed, Value(15), Value(0)}, "1"},
        {u"FloatToStrF", {Value(1234.5678), ffGeneral, Value(5), Value(0)}, "1234.6"},
        {u"FloatToStrF", {Value(123456), ffGeneral, Value(3), Value(0)}, "1.23E5"},
        {u"FloatToStrF", {Value(1234.5678), ffExponent, Value(4), Value(2)}, "1.235E+03"},
        {u"FloatToStrF", {Value(-1.5), ffExponent, Value(3), Value(3)}, "-1.50E+000"},
        {u"FloatToStrF", {Value(0), ffExponent, Value(4), Value(2)}, "0.000E+00"},
        // More whole digits than the precision: the general format, as Delphi does.
        {u"FloatToStrF", {Value(1234.5678), ffFixed, Value(3), Value(2)}, "1.23E3"},
        {u"FloatToStrF",
         {Value(1.0), Value(9), Value(15), Value(2)},
         "error: Invalid float format 9"},
        {u"StrToFloatDef", {Value(u"1.5"), Value(9)}, "1.5"},
        {u"StrToFloatDef", {Value(u" 2 "), Value(9)}, "2"},
        {u"StrToFloatDef", {Value(u"1,5"), Value(9)}, "9"},
        {u"StrToFloatDef", {Value(u"x"), Value(u"0.25")}, "0.25"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text(c.function, c.args), c.expected) << testing::utf8(c.function);
    }
}

// Each Try call returns a boolean and writes the parsed value into argument 1; call() keeps the
// argument vector in m_lastArgs, so the written value can be read back after the call.
TEST_F(ConvertFunctionsTest, TryConversionsWriteTheirVarArgument) {
    struct TryCase {
        const char16_t* function;
        const char16_t* input;
        bool ok;
        const char* written;
    };
    // The var argument starts as Integer 7. On failure it is overwritten with a zero of the target
    // type, so "Integer:0" or "Double:0" shows both the reset and the type. The parsing rules
    // match StrToInt and StrToFloat: a leading blank is accepted, a trailing blank is not, "$1F"
    // is 31, and an empty text fails.
    const TryCase cases[] = {
        {u"TryStrToInt", u"12", true, "Integer:12"},
        {u"TryStrToInt", u" 12", true, "Integer:12"},
        {u"TryStrToInt", u"12 ", false, "Integer:0"},
        {u"TryStrToInt", u"$1F", true, "Integer:31"},
        {u"TryStrToInt", u"1x", false, "Integer:0"},
        {u"TryStrToInt", u"99999999999", false, "Integer:0"},
        {u"TryStrToFloat", u"2.25", true, "Double:2.25"},
        {u"TryStrToFloat", u"1e3", true, "Double:1000"},
        {u"TryStrToFloat", u"", false, "Double:0"},
        {u"TryStrToFloat", u"abc", false, "Double:0"},
    };
    for (const auto& c : cases) {
        const Value ok = call(c.function, {Value(c.input), Value(7)});
        EXPECT_EQ(ok.toBoolean(), c.ok) << testing::utf8(c.input);
        // typedText joins the type name and the text, so a correct number stored with the wrong
        // type still fails.
        EXPECT_EQ(testing::typedText(m_lastArgs[1]), c.written) << testing::utf8(c.input);
    }
}

}  // namespace
}  // namespace tarn::script
