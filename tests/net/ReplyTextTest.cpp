// Reply decoding: GET line re-joining and the character set rules of POST replies.
#include <gtest/gtest.h>

#include "net/ReplyText.h"

namespace tarn::net {
namespace {

TEST(ReplyTextTest, GetBodiesAreRejoinedWithCrLf) {
    struct Case {
        std::string body;
        std::u16string text;
    };
    const Case cases[] = {
        {"", u""},
        {"one", u"one\r\n"},
        {"a\nb\n", u"a\r\nb\r\n"},
        {"a\r\nb\rc\nd", u"a\r\nb\r\nc\r\nd\r\n"},
        {"a\n\nb", u"a\r\n\r\nb\r\n"},
        {"\n", u"\r\n"},
        {"\r\n\r\n", u"\r\n\r\n"},
        {"\xEF\xBB\xBF\xD8\xB3\n", u"\u0633\r\n"},
        {"\xEF\xBB\xBF", u""},
        {"bad\xFF", u"bad\uFFFD\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(joinLinesCrLf(c.body), c.text) << c.body;
    }
}

TEST(ReplyTextTest, PostBodiesFollowTheDeclaredCharset) {
    struct Case {
        std::string contentType;
        std::string body;
        std::u16string text;
    };
    const Case cases[] = {
        {"text/plain; charset=utf-8", "\xD8\xB3", u"\u0633"},
        {"text/html; Charset=\"UTF-8\"", "\xD8\xB3", u"\u0633"},
        {"text/plain; charset=windows-1256", "\xD3\xE1\xC7\xE3", u"\u0633\u0644\u0627\u0645"},
        {"text/plain; charset=iso-8859-1", "\xD8\xB3", u"\u00D8\u00B3"},
        {"text/plain", "\xD8\xB3", u"\u00D8\u00B3"},
        {"", "\xD8\xB3", u"\u00D8\u00B3"},
        {"text/plain; charset=no-such-set", "\xD8\xB3", u"\u00D8\u00B3"},
        {"application/json", "{\"a\":\"\xD8\xB3\"}", u"{\"a\":\"\u0633\"}"},
        {"application/problem+json", "\xD8\xB3", u"\u0633"},
        {"application/json; charset=iso-8859-1", "\xD8\xB3", u"\u00D8\u00B3"},
        {"text/xml", "<?xml version=\"1.0\" encoding=\"windows-1256\"?><a>\xD3</a>",
         u"<?xml version=\"1.0\" encoding=\"windows-1256\"?><a>\u0633</a>"},
        {"application/atom+xml", "<?xml version='1.0' encoding = 'UTF-8'?><a>\xD8\xB3</a>",
         u"<?xml version='1.0' encoding = 'UTF-8'?><a>\u0633</a>"},
        {"application/xml", "<?xml version=\"1.0\"?><a>\xD8\xB3</a>",
         u"<?xml version=\"1.0\"?><a>\u00D8\u00B3</a>"},
        {"application/xml; charset=utf-8", "<?xml version=\"1.0\" encoding=\"latin1\"?>\xD8\xB3",
         u"<?xml version=\"1.0\" encoding=\"latin1\"?>\u0633"},
        {"text/plain", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\xD8\xB3",
         u"<?xml version=\"1.0\" encoding=\"utf-8\"?>\u00D8\u00B3"},
        {"text/plain; charset=utf-8", "ok\xC3", u"ok\uFFFD"},
        {"text/plain; charset=windows-1256", "a\x81", u"a\u067E"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decodeReplyBody(c.contentType, c.body), c.text) << c.contentType;
    }
}

TEST(ReplyTextTest, CharsetAndXmlDeclarationParsing) {
    EXPECT_EQ(charsetOf("text/html; q=1; charset='koi8-r' "), "koi8-r");
    EXPECT_EQ(charsetOf("text/html"), std::nullopt);
    EXPECT_EQ(charsetOf("text/html; charset="), std::nullopt);
    EXPECT_EQ(xmlDeclaredEncoding("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"x\"?>"), "x");
    EXPECT_EQ(xmlDeclaredEncoding("<?xml-stylesheet encoding=\"x\"?>"), std::nullopt);
    EXPECT_EQ(xmlDeclaredEncoding("<a/><?xml version=\"1.0\" encoding=\"x\"?>"), std::nullopt);
    EXPECT_EQ(xmlDeclaredEncoding("<?xml version=\"1.0\"?><a encoding=\"x\"/>"), std::nullopt);
    EXPECT_EQ(xmlDeclaredEncoding("<?xml encoding=\"x"), std::nullopt);
}

}  // namespace
}  // namespace tarn::net
