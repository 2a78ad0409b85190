// Numbers with either decimal separator in, a full stop out.
#include <gtest/gtest.h>

#include "engine/report/FileNumberFormat.h"

namespace tarn::engine {
namespace {

// A comma or a full stop serves as the decimal separator, and surrounding spaces, a leading plus
// and an exponent are accepted. Empty text, letters, two separators or a value beyond the double
// range give no number.
TEST(FileNumberFormatTest, ReadsBothSeparators) {
    struct Case {
        std::u16string_view text;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {u"3,77953", 3.77953},     {u"3.77953", 3.77953},  {u"-13", -13.0},
        {u" 18,89765 ", 18.89765}, {u"+2", 2.0},           {u"1E3", 1000.0},
        {u"", std::nullopt},       {u"abc", std::nullopt}, {u"1,2,3", std::nullopt},
        {u"1e999", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseNumberText(c.text), c.expected);
    }
}

// Output is the shortest text and always uses a full stop; negative zero comes out as 0, and a
// small value such as 0.00001 is not put in exponent form.
TEST(FileNumberFormatTest, WritesShortestWithFullStop) {
    EXPECT_EQ(formatNumberText(3.77953), u"3.77953");
    EXPECT_EQ(formatNumberText(718.1107), u"718.1107");
    EXPECT_EQ(formatNumberText(10), u"10");
    EXPECT_EQ(formatNumberText(-0.0), u"0");
    EXPECT_EQ(formatNumberText(0.00001), u"0.00001");
}

// Only whole numbers are read: text with a fractional part gives no number rather than being
// rounded or cut.
TEST(FileNumberFormatTest, ReadsIntegers) {
    EXPECT_EQ(parseIntegerText(u"536870911"), 536870911);
    EXPECT_EQ(parseIntegerText(u"-16777201"), -16777201);
    EXPECT_EQ(parseIntegerText(u"1.5"), std::nullopt);
}

}  // namespace
}  // namespace tarn::engine
