// FormFields: exact multipart bytes, sizes, quoted-printable, name escaping and a read-back by
// an independent parser.
#include <gtest/gtest.h>

#include <string>

#include "MultipartParser.h"
#include "net/FormFields.h"

namespace tarn::net {
namespace {

// Builds a one-field list with boundary "B" and returns its whole body, so each case can compare
// every byte, the closing line included.
std::string onePart(std::u16string_view name, std::u16string_view value, bool utf8) {
    FormFields fields("B");
    fields.AddFormField(name, value, utf8);
    return fields.body();
}

// An empty list writes no closing line either: body and size stay empty, while the content type
// still names the boundary.
TEST(FormFieldsTest, EmptyListHasNoBodyAndSizeZero) {
    const FormFields fields("B");
    EXPECT_EQ(fields.size(), 0);
    EXPECT_EQ(fields.body(), "");
    EXPECT_EQ(fields.contentType(), "multipart/form-data; boundary=B");
}

TEST(FormFieldsTest, BodyIsExactPartsAndClosingLine) {
    FormFields fields("XyZ");
    // utf8 true sends the value's UTF-8 bytes as 8bit, with charset=utf-8.
    fields.AddFormField(u"cmd", u"\u0633\u0644\u0627\u0645", true);
    // utf8 false sends the value quoted-printable with no charset. Here U+0633 has no one-byte
    // form and comes out as "?".
    fields.AddFormField(u"sharh", u"\u0633a", false);
    const std::string expected =
        "--XyZ\r\n"
        "Content-Disposition: form-data; name=\"cmd\"\r\n"
        "Content-Type: text/plain; charset=utf-8\r\n"
        "Content-Transfer-Encoding: 8bit\r\n"
        "\r\n"
        "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85\r\n"
        "--XyZ\r\n"
        "Content-Disposition: form-data; name=\"sharh\"\r\n"
        "Content-Type: text/plain\r\n"
        "Content-Transfer-Encoding: quoted-printable\r\n"
        "\r\n"
        "?a\r\n"
        "--XyZ--\r\n";
    EXPECT_EQ(fields.body(), expected);
    // size() is the body's exact byte count.
    EXPECT_EQ(fields.size(), static_cast<std::int64_t>(expected.size()));
}

TEST(FormFieldsTest, SizeGrowsWithEachFieldAndClearResetsIt) {
    FormFields fields;
    std::int64_t previous = 0;
    // The empty value still adds a part with its headers, so the size grows for it too.
    for (const char16_t* value : {u"1", u"22", u""}) {
        fields.AddFormField(u"f", value, true);
        EXPECT_GT(fields.size(), previous);
        EXPECT_EQ(fields.size(), static_cast<std::int64_t>(fields.body().size()));
        previous = fields.size();
    }
    fields.clear();
    EXPECT_EQ(fields.size(), 0);
    EXPECT_EQ(fields.body(), "");
}

TEST(FormFieldsTest, QuotedPrintableValues) {
    struct Case {
        std::u16string value;
        std::string encoded;
    };
    // Only the final space becomes =20, and CR and LF are always escaped. Lines break softly at 75
    // characters: 100 'a' give 75, "=\r\n", then 25. With 74 'a' and "=", the =3D would reach 77,
    // so the break comes before it.
    const Case cases[] = {
        {u"abc", "abc"},
        {u"a=b", "a=3Db"},
        {u"\u00E9\u00FF", "=E9=FF"},
        {u"\u0633\u0644\u0627\u0645 ok", "???? ok"},
        {u"a b ", "a b=20"},
        {u"tab\t", "tab=09"},
        {u"x\r\ny\n", "x=0D=0Ay=0A"},
        {std::u16string(100, u'a'), std::string(75, 'a') + "=\r\n" + std::string(25, 'a')},
        {std::u16string(74, u'a') + u"=", std::string(74, 'a') + "=\r\n=3D"},
        {u"", ""},
    };
    const std::string head =
        "--B\r\nContent-Disposition: form-data; name=\"f\"\r\nContent-Type: text/plain\r\n"
        "Content-Transfer-Encoding: quoted-printable\r\n\r\n";
    // Each case streams its encoded text, so a failure names the case.
    for (const Case& c : cases) {
        EXPECT_EQ(onePart(u"f", c.value, false), head + c.encoded + "\r\n--B--\r\n") << c.encoded;
    }
}

TEST(FormFieldsTest, NamesCannotBreakThePartHeaders) {
    // A quote, CR and LF in the name become %22, %0D and %0A, while U+0633 stays as UTF-8 bytes.
    // The name cannot close its quoted string or start a header line.
    const std::string body = onePart(u"a\"b\r\nX-Evil: 1\r\n\u0633", u"v", true);
    EXPECT_EQ(body.substr(0, body.find("\r\nContent-Type")),
              "--B\r\nContent-Disposition: form-data; name=\"a%22b%0D%0AX-Evil: 1%0D%0A\xD8\xB3\"");
}

// Default-built lists draw their own boundaries, 24 to 70 characters long.
TEST(FormFieldsTest, FreshListsGetDifferentBoundaries) {
    const FormFields first;
    const FormFields second;
    EXPECT_NE(first.boundary(), second.boundary());
    EXPECT_GE(first.boundary().size(), 24u);
    EXPECT_LE(first.boundary().size(), 70u);  // the most a multipart boundary may have
}

// The parser shares no code with FormFields, so both the encoding and the multipart framing are
// checked.
TEST(FormFieldsTest, IndependentParserReadsEveryFieldBack) {
    FormFields fields;
    fields.AddFormField(u"cmd", u"\u0633\u0644\u0627\u0645\r\nline 2", true);
    fields.AddFormField(u"mab", u"caf\u00E9 = 5 \u0628", false);
    fields.AddFormField(u"q\"uote", std::u16string(90, u'x') + u" ", false);
    fields.AddFormField(u"empty", u"", true);
    const auto parts = test::parseMultipart(fields.contentType(), fields.body());
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(parts[0].name, "cmd");
    EXPECT_EQ(parts[0].mediaType, "text/plain");
    EXPECT_EQ(parts[0].charset, "utf-8");
    EXPECT_EQ(parts[0].transferCoding, "8bit");
    EXPECT_EQ(parts[0].value, "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85\r\nline 2");
    EXPECT_EQ(parts[1].name, "mab");
    EXPECT_EQ(parts[1].mediaType, "text/plain");
    EXPECT_EQ(parts[1].charset, "");
    EXPECT_EQ(parts[1].transferCoding, "quoted-printable");
    // é comes back as the one byte E9, and U+0628 as "?".
    EXPECT_EQ(parts[1].value, "caf\xE9 = 5 ?");
    // The parser keeps the escaped name as it was sent.
    EXPECT_EQ(parts[2].name, "q%22uote");
    // 90 characters force a soft break, and the trailing space must survive it.
    EXPECT_EQ(parts[2].value, std::string(90, 'x') + " ");
    EXPECT_EQ(parts[3].name, "empty");
    // An empty value still gives its own part.
    EXPECT_EQ(parts[3].value, "");
}

}  // namespace
}  // namespace tarn::net
