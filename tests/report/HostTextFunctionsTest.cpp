// Tests of the scripts' text helpers.
#include <gtest/gtest.h>

#include <string>

#include "report/HostTextFunctions.h"

namespace tarn::report {
namespace {

struct ReplaceCase {
    std::u16string_view base, anyStr, toStr, expected;
};

TEST(HostTextFunctionsTest, StringReplaceEveryOccurrenceCaseExact) {
    // The cases pin the rules. Matching is case exact, so only the lowercase a in aAa changes.
    // Matches are taken left to right without overlap. An empty pattern or an empty base returns
    // the base unchanged, and an empty replacement deletes each match.
    const ReplaceCase cases[] = {
        {u"aAa", u"a", u"x", u"xAx"},
        {u"aaaa", u"aa", u"a", u"aa"},  // left to right, replaced text is not searched again
        {u"abc", u"", u"x", u"abc"},
        {u"", u"a", u"x", u""},
        {u"abcabc", u"bc", u"", u"aa"},
        {u"a.b", u".", u"..", u"a..b"},
        {u"\u0633\u0644\u0627\u0645 \u062F\u0646\u06CC\u0627", u"\u062F\u0646\u06CC\u0627", u"Tarn",
         u"\u0633\u0644\u0627\u0645 Tarn"},
    };
    for (const ReplaceCase& c : cases) {
        EXPECT_EQ(StringReplace(c.base, c.anyStr, c.toStr), c.expected);
    }
}

struct EncodeCase {
    std::u16string_view text;
    std::u16string_view expected;
};

TEST(HostTextFunctionsTest, EncodingUtf8PercentEncodesOneParameterValue) {
    // Space, percent, the listed punctuation and control characters become %XX with uppercase hex.
    // & = + / ? ! $ ' ( ) ~ , ; : @ and DEL pass through unchanged. Characters past ASCII are
    // written as their UTF-8 bytes, e.g. U+00E9 as %C3%A9.
    const EncodeCase cases[] = {
        {u" ", u"%20"},
        {u"%", u"%25"},
        {u"a&b=c+d/e?f", u"a&b=c+d/e?f"},
        {u"\u0628", u"%D8%A8"},
        {u"*<>#%\"{}|\\^[]`", u"%2A%3C%3E%23%25%22%7B%7D%7C%5C%5E%5B%5D%60"},
        {u"!$'()~,;:@\x7F", u"!$'()~,;:@\x7F"},
        {u"\t\r\n\x01", u"%09%0D%0A%01"},
        {u"\u00E9\u20AC", u"%C3%A9%E2%82%AC"},
        {u"\U0001F600", u"%F0%9F%98%80"},  // a surrogate pair is one character
        {u"x\xD800y", u"x%EF%BF%BDy"},     // an unpaired surrogate becomes U+FFFD
        {u"\xDC00", u"%EF%BF%BD"},
        {u"", u""},
    };
    for (const EncodeCase& c : cases) {
        EXPECT_EQ(Encoding_UTF8(c.text), c.expected);
    }
}

}  // namespace
}  // namespace tarn::report
