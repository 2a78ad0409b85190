// The SMS send request: the seven lines and their urlencoded body.
#include <gtest/gtest.h>

#include "net/SmsRequestForm.h"
#include "platform/TextCodec.h"

namespace tarn::net {
namespace {

SmsMessage message(std::u16string_view body, bool flash = false) {
    return {u"3000", u"user", u"pw", body, u"0912", u"5", flash};
}

TEST(SmsRequestFormTest, SevenLinesInOrder) {
    EXPECT_EQ(
        smsFormLines(message(u"hi", true)),
        (std::vector<std::u16string>{u"password=pw", u"smsNumber=3000", u"destination=0912",
                                     u"username=user", u"message=hi", u"min1=5", u"isFlash=true"}));
    EXPECT_EQ(smsFormLines(message(u"hi")).back(), u"isFlash=false");
}

TEST(SmsRequestFormTest, BlankBodiesBecomeAFullStop) {
    struct Case {
        std::u16string body;
        std::u16string line;
    };
    const Case cases[] = {
        {u"", u"message=."},      {u"   ", u"message=."},         {u" \r\n\t\x01", u"message=."},
        {u" x ", u"message= x "}, {u"\u00A0", u"message=\u00A0"},  // a no-break space is a
                                                                   // character, not a blank
    };
    for (const Case& c : cases) {
        EXPECT_EQ(smsFormLines(message(c.body))[4], c.line) << platform::utf16ToUtf8(c.body);
    }
}

TEST(SmsRequestFormTest, UrlEncodingOfEachNameAndValue) {
    struct Case {
        std::u16string line;
        std::string encoded;
    };
    const Case cases[] = {
        {u"message= a b ", "message=+a+b+"},
        {u"message=a\r\n\u0633", "message=a%0D%0A%D8%B3"},
        {u"password=p=w&x+y", "password=p%3Dw%26x%2By"},
        {u"message=*-._~!/?%", "message=*-._%7E%21%2F%3F%25"},
        {u"message=\U0001F600", "message=%F0%9F%98%80"},
        {u"message=", "message="},
        {u"isFlash=true", "isFlash=true"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(urlEncodeFormLines({c.line}), c.encoded) << c.encoded;
    }
    EXPECT_EQ(urlEncodeFormLines({u"a=1", u"b=2", u"c=3"}), "a=1&b=2&c=3");
}

}  // namespace
}  // namespace tarn::net
