// The shared helpers for ASCII case, trimming and quotes.
#include <gtest/gtest.h>

#include "platform/AsciiText.h"

namespace tarn::platform {
namespace {

// Only ASCII letters change case here: the expectations show bytes of 0x80 and above passing
// through asciiLower unchanged and compared as plain bytes.
TEST(AsciiTextTest, CaseOnlyOfAsciiLetters) {
    EXPECT_EQ(asciiLower("Text/XML; Charset=UTF-8 \xC3\x89"), "text/xml; charset=utf-8 \xC3\x89");
    EXPECT_TRUE(equalsIgnoringAsciiCase("InStAlL", "INSTALL"));
    EXPECT_FALSE(equalsIgnoringAsciiCase("INSTAL", "INSTALL"));
    EXPECT_FALSE(equalsIgnoringAsciiCase("\xC3\xA9", "\xC3\x89"));  // é and É are not ASCII
}

TEST(AsciiTextTest, TrimmingAndQuotes) {
    struct Case {
        std::string_view text, blanks, expected;
    };
    // Each case names its own blank set, so the last row keeps CR and LF when only space and tab
    // count as blanks, and the third row trims an all-blank text to empty.
    const Case cases[] = {
        {" \t/install\r\n", " \t\r\n", "/install"},
        {" \t x \t ", " \t", "x"},
        {" \t ", " \t", ""},
        {"\r\nkept\r\n", " \t", "\r\nkept\r\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(trimmed(c.text, c.blanks), c.expected) << c.text;
    }
    // The UTF-16 overload takes no blank set; these expectations show control characters at both
    // ends trimmed along with spaces.
    EXPECT_EQ(trimmed(std::u16string_view(u"\x01 \u0628 \x1F")), u"\u0628");
    EXPECT_EQ(trimmed(std::u16string_view(u" \t ")), u"");
    EXPECT_EQ(unquoted("\"utf-8\""), "utf-8");
    EXPECT_EQ(unquoted("'utf-8'"), "utf-8");
    // Mismatched quotes, or a lone quote too short to hold a pair, come back unchanged.
    EXPECT_EQ(unquoted("\"utf-8'"), "\"utf-8'");
    EXPECT_EQ(unquoted("\""), "\"");
}

}  // namespace
}  // namespace tarn::platform
