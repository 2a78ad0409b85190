// UTF-8/UTF-16, Latin-1 and narrow code page conversions.
#include <gtest/gtest.h>

#include "platform/TextCodec.h"

namespace tarn::platform {
namespace {

// The text includes a character above U+FFFF, which needs a surrogate pair in UTF-16 and four
// bytes in UTF-8, so both directions are exercised.
TEST(TextCodecTest, Utf8RoundTripsPersianAndAstralText) {
    const std::u16string text = u"جمع فروش 12 \U0001F600";
    EXPECT_EQ(utf8ToUtf16(utf16ToUtf8(text)), text);
    EXPECT_EQ(utf16ToUtf8(u"ب"), "\xD8\xA8");
}

TEST(TextCodecTest, InvalidUtf8BecomesReplacementCharacters) {
    struct Case {
        std::string input;
        std::u16string expected;
    };
    // Each byte of an overlong or surrogate form gets its own replacement character, while a
    // cut-off sequence collapses to one, as the expected counts show.
    const Case cases[] = {
        {"a\xFF"
         "b",
         u"a\uFFFDb"},
        {"\xD8", u"\uFFFD"},                      // a multi-byte character cut in half
        {"\xE0\x80\x80", u"\uFFFD\uFFFD\uFFFD"},  // overlong form
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // encoded surrogate
        {"\xF0\x9F\x98", u"\uFFFD"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8ToUtf16(c.input), c.expected) << c.input;
    }
}

TEST(TextCodecTest, UnpairedSurrogateBecomesReplacementCharacter) {
    // A lone high surrogate becomes U+FFFD, whose UTF-8 form takes three bytes.
    EXPECT_EQ(utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

TEST(TextCodecTest, Latin1IsByteForByte) {
    EXPECT_EQ(latin1ToUtf16("\xE9\x41"), u"\u00E9A");
    // Characters beyond Latin-1 become a question mark instead of failing the conversion.
    EXPECT_EQ(utf16ToLatin1(u"\u00E9Aب"),
              "\xE9"
              "A?");
}

TEST(TextCodecTest, NarrowCodePageFollowsThePinnedCharset) {
    // The code page is pinned per call and cleared by the last call, so later tests do not inherit
    // the last pinned charset.
    setAnsiCodePageForTesting("UTF-8");
    EXPECT_EQ(utf16ToAnsi(u"تارن"), utf16ToUtf8(u"تارن"));
    setAnsiCodePageForTesting("CP1256");  // the Arabic Windows code page has the Persian letters
    EXPECT_EQ(utf16ToAnsi(u"ب"), "\xC8");
    EXPECT_EQ(ansiToUtf16("\xC8"), u"ب");
    setAnsiCodePageForTesting("ISO-8859-1");
    // ISO-8859-1 has no Arabic letters, so the letter becomes a question mark, as in
    // utf16ToLatin1.
    EXPECT_EQ(utf16ToAnsi(u"aب"), "a?");
    setAnsiCodePageForTesting("");
}

}  // namespace
}  // namespace tarn::platform
