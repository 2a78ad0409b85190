// Number texts: which texts read as integers and floats, and the general float format.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/value/NumberText.h"
#include "platform/LocaleFormats.h"
#include "platform/TextCodec.h"

namespace tarn::script {
namespace {

// Each test runs under default locale formats and resets them afterwards, so separators do not
// depend on the machine.
class NumberTextTest : public ::testing::Test {
protected:
    void SetUp() override { platform::setLocaleFormatsForTesting(platform::LocaleFormats{}); }
    void TearDown() override { platform::resetLocaleFormats(); }
};

TEST_F(NumberTextTest, IntegerTexts) {
    struct Case {
        const char16_t* text;
        bool trailingBlanks;
        // Empty means the text must be rejected.
        std::optional<std::int32_t> expected;
    };
    // Leading blanks and a sign are accepted, trailing blanks only when allowed; $ and 0x read
    // hexadecimal, $FFFFFFFF wraps to -1 in 32 bits, 2147483648 overflows, and the minimum is
    // spelled -2147483647 - 1 so the literal stays an int32.
    const Case cases[] = {
        {u"12", false, 12},
        {u"  -12", false, -12},
        {u"+7", false, 7},
        {u"12 ", false, {}},
        {u"12 ", true, 12},
        {u"$1F", false, 31},
        {u"0x1f", false, 31},
        {u"$FFFFFFFF", false, -1},
        {u"2147483647", false, 2147483647},
        {u"2147483648", false, {}},
        {u"-2147483648", false, -2147483647 - 1},
        {u"", false, {}},
        {u"-", false, {}},
        {u"1.0", false, {}},
        {u"1e3", false, {}},
        {u"abc", false, {}},
        {u"1 2", true, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseInt32Text(c.text, c.trailingBlanks), c.expected)
            << platform::utf16ToUtf8(c.text);
    }
    // parseIntegerText applies the same rules across 64 bits, rejecting INT64_MAX + 1.
    EXPECT_EQ(parseIntegerText(u"9223372036854775807", false), INT64_MAX);
    EXPECT_EQ(parseIntegerText(u"-9223372036854775808", false), INT64_MIN);
    EXPECT_FALSE(parseIntegerText(u"9223372036854775808", false));
}

TEST_F(NumberTextTest, FloatTexts) {
    struct Case {
        const char16_t* text;
        std::optional<double> expected;
    };
    // Unlike integers, floats allow blanks on both sides; a point needs a digit on at least one
    // side, a comma is no separator here, 1e400 overflows to nothing and 1e-400 underflows to 0.
    const Case cases[] = {
        {u"1.5", 1.5},  {u" -2.25 ", -2.25}, {u".5", 0.5},     {u"5.", 5.0},
        {u"1e3", 1000}, {u"1.5E-2", 0.015},  {u"+3", 3.0},     {u"1e", {}},
        {u"", {}},      {u".", {}},          {u"1,5", {}},     {u"1.2.3", {}},
        {u"abc", {}},   {u"1e400", {}},      {u"1e-400", 0.0}, {u"12abc", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseFloatText(c.text), c.expected) << platform::utf16ToUtf8(c.text);
    }
}

TEST_F(NumberTextTest, RoundingHalfToEvenAndAway) {
    // Exact halves split the two: 2.5 goes to 2 evenly but 3 away, -0.5 to -0.0 or -1; off-half
    // values round to the nearest in both.
    const double values[] = {0.5, 1.5, 2.5, -0.5, -1.5, -2.5, 2.4999, 2.5001};
    // -0.0 equals 0 under EXPECT_EQ, so the zero's sign goes unchecked.
    const double even[] = {0, 2, 2, -0.0, -2, -2, 2, 3};
    const double away[] = {1, 2, 3, -1, -2, -3, 2, 3};
    for (std::size_t i = 0; i < std::size(values); ++i) {
        EXPECT_EQ(roundHalfEven(values[i]), even[i]) << values[i];
        EXPECT_EQ(roundHalfAway(values[i]), away[i]) << values[i];
    }
}

TEST_F(NumberTextTest, GeneralFixedAndExponentFormats) {
    // Large and small values switch to E notation with no plus sign and no padded exponent.
    EXPECT_EQ(formatFloatGeneral(123.456), u"123.456");
    EXPECT_EQ(formatFloatGeneral(-0.5), u"-0.5");
    EXPECT_EQ(formatFloatGeneral(1e20), u"1E20");
    EXPECT_EQ(formatFloatGeneral(1.25e-10), u"1.25E-10");
    EXPECT_EQ(formatFloatGeneral(0.0), u"0");
    EXPECT_EQ(formatFloatGeneral(std::nan("")), u"NAN");
    EXPECT_EQ(formatFloatGeneral(-INFINITY), u"-INF");
    EXPECT_EQ(formatFloatFixed(1234567.125, 2, true), u"1,234,567.13");
    // 1.005 gives 1.01 although the nearest double lies just below it, and -0.004 prints without a
    // minus sign.
    EXPECT_EQ(formatFloatFixed(1.005, 2, false), u"1.01");
    EXPECT_EQ(formatFloatFixed(-0.004, 2, false), u"0.00");
    EXPECT_EQ(formatFloatFixed(999.999, 2, true), u"1,000.00");
    EXPECT_EQ(formatFloatFixed(0.5, 0, false), u"1");
    // The arguments are precision and exponent digits: 15 significant digits, a signed exponent
    // padded to three, and zero written as 0.00E+000.
    EXPECT_EQ(formatFloatExponent(1234.5, 15, 3), u"1.23450000000000E+003");
    EXPECT_EQ(formatFloatExponent(-0.00012, 3, 2), u"-1.20E-04");
    EXPECT_EQ(formatFloatExponent(0.0, 3, 3), u"0.00E+000");
}

}  // namespace
}  // namespace tarn::script
