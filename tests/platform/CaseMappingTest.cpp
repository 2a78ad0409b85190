// Case mapping: ASCII-only versus the Unicode tables, and both directions agree.
#include <gtest/gtest.h>

#include "platform/CaseMapping.h"

namespace tarn::platform {
namespace {

// Each pair is checked in both directions, so a table that maps one way but not back fails here;
// the entries span several Unicode blocks.
TEST(CaseMappingTest, PairsMapBothWays) {
    const std::pair<char16_t, char16_t> pairs[] = {
        {u'a', u'A'},     {0x00E9, 0x00C9}, {0x00FE, 0x00DE}, {0x00FF, 0x0178}, {0x0101, 0x0100},
        {0x013A, 0x0139}, {0x017E, 0x017D}, {0x01CE, 0x01CD}, {0x03B1, 0x0391}, {0x03C9, 0x03A9},
        {0x03AC, 0x0386}, {0x03CC, 0x038C}, {0x0430, 0x0410}, {0x0451, 0x0401}, {0x0491, 0x0490},
        {0x0561, 0x0531}, {0x1E03, 0x1E02}, {0x1EF9, 0x1EF8}, {0xFF41, 0xFF21},
    };
    // The code unit is streamed as an int so a failure message shows a number rather than a raw
    // UTF-16 unit.
    for (const auto& [lower, upper] : pairs) {
        EXPECT_EQ(unicodeUpper(lower), upper) << static_cast<int>(lower);
        EXPECT_EQ(unicodeLower(upper), lower) << static_cast<int>(upper);
    }
}

// These characters have no simple case partner, by these expectations, so both mappings must
// return them unchanged.
TEST(CaseMappingTest, UncasedAndOneWayCharacters) {
    for (const char16_t c : {u'1', u' ', char16_t{0x00D7}, char16_t{0x00F7}, char16_t{0x00DF},
                             char16_t{0x0628}, char16_t{0x06CC}, char16_t{0x4E2D}}) {
        EXPECT_EQ(unicodeUpper(c), c) << static_cast<int>(c);
        EXPECT_EQ(unicodeLower(c), c) << static_cast<int>(c);
    }
    // One-way mappings: each maps onto a letter whose own mapping leads to a different character,
    // so they cannot sit in the two-way pairs above.
    EXPECT_EQ(unicodeUpper(char16_t{0x0131}), u'I');
    EXPECT_EQ(unicodeUpper(char16_t{0x017F}), u'S');
    EXPECT_EQ(unicodeLower(char16_t{0x0130}), u'i');
    EXPECT_EQ(unicodeUpper(char16_t{0x03C2}), char16_t{0x03A3});
    // asciiUpper leaves any code unit outside ASCII alone, even one that unicodeUpper would
    // change.
    EXPECT_EQ(asciiUpper(char16_t{0x00E9}), char16_t{0x00E9});
}

TEST(CaseMappingTest, CompareIgnoringCase) {
    EXPECT_EQ(compareIgnoringCase(u"\u00e9t\u00e9", u"\u00c9T\u00c9"), 0);
    EXPECT_LT(compareIgnoringCase(u"apple", u"Banana"), 0);
    EXPECT_GT(compareIgnoringCase(u"b", u"A"), 0);
    // A text that equals the start of a longer one, ignoring case, sorts first.
    EXPECT_LT(compareIgnoringCase(u"ab", u"ABC"), 0);
}

}  // namespace
}  // namespace tarn::platform
