// The RTF reader: plain text and font runs from groups, tables, paragraphs, Unicode and
// code-page characters, and what it drops; the RTF inside a rich view's PropData.
#include <gtest/gtest.h>

#include "engine/report/RtfText.h"
#include "platform/TextCodec.h"

namespace tarn::engine {
namespace {

// A run as the table writes it: where, and the few properties a case checks.
struct ExpectedRun {
    // Offsets into the read text, the same measure as the length of the expected u16 string.
    std::size_t start;
    std::size_t length;
    const char16_t* family;
    // Expected size in points; the test converts it to pixels before comparing.
    double points;
    bool bold;
    bool italic;
    Rgb color;
};

// name only labels failure messages; runs lists the expected runs in order.
struct Case {
    const char* name;
    const char* rtf;
    const char16_t* text;
    std::vector<ExpectedRun> runs;
};

// The colour of the base font, which text without \cf takes.
constexpr Rgb kBase{0, 0, 255};

// Formats a run as start+length, family, pixel height, the bold and italic flags and rgb(r,g,b),
// for failure messages.
std::string describe(const TextRun& run) {
    return std::to_string(run.start) + "+" + std::to_string(run.length) + " " +
           platform::utf16ToUtf8(run.font.family) + " " + std::to_string(run.font.pixelHeight) +
           (run.font.bold ? " bold" : "") + (run.font.italic ? " italic" : "") + " rgb(" +
           std::to_string(run.font.color.red) + "," + std::to_string(run.font.color.green) + "," +
           std::to_string(run.font.color.blue) + ")";
}

TEST(RtfTextTest, TextAndRunsOfEachDocument) {
    // RTF \fs counts half-points, so \fs20 gives 10 points and \fs32 gives 16. In the second case
    // "\b0  three" keeps one space as text after the delimiter, so the last run starts at 7 and is
    // six long. In the paragraph case, one, two, three and four plus three separators total 18.
    const Case cases[] = {
        {"plain text in the default font",
         R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Arial;}}\f0\fs20 Hello world\par})",
         u"Hello world",
         {{0, 11, u"Arial", 10, false, false, kBase}}},
        {"bold on and off by \\b and \\b0",
         R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\fs24 one \b two\b0  three})",
         u"one two three",
         {{0, 4, u"Arial", 12, false, false, kBase},
          {4, 3, u"Arial", 12, true, false, kBase},
          {7, 6, u"Arial", 12, false, false, kBase}}},
        {"a nested group restores the format outside it",
         R"({\rtf1{\fonttbl{\f0 Arial;}{\f1 Tahoma;}}\f0 a{\f1\i\fs32 b}c})",
         u"abc",
         {{0, 1, u"Arial", 12, false, false, kBase},
          {1, 1, u"Tahoma", 16, false, true, kBase},
          {2, 1, u"Arial", 12, false, false, kBase}}},
        {"paragraphs, lines and tabs; the last paragraph mark adds no line",
         R"({\rtf1 one\par two\line three\tab four\par\par})",
         u"one\ntwo\nthree\tfour",
         {{0, 18, u"Base", 12, false, false, kBase}}},
        {"Persian by \\u with one stand-in each, skipped",
         R"({\rtf1\ansi\uc1\u1587?\u1604?\u1575?\u1605?})",
         u"\u0633\u0644\u0627\u0645",
         {{0, 4, u"Base", 12, false, false, kBase}}},
        {"\\uc2 skips two stand-ins, a \\'hh counting as one",
         R"({\rtf1\uc2\u1601\'3f\'3fx})",
         u"\u0641x",
         {{0, 2, u"Base", 12, false, false, kBase}}},
        {"Persian by \\'hh in the document's code page 1256",
         R"({\rtf1\ansi\ansicpg1256 \'d3\'e1\'c7\'e3 \'81\'ed})",
         u"\u0633\u0644\u0627\u0645 \u067E\u064A",
         {{0, 7, u"Base", 12, false, false, kBase}}},
        {"a font of \\fcharset178 reads \\'hh as 1256 in a 1252 document",
         R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0 Arial;}{\f1\fcharset178 Tahoma;}}\'e9 \f1\'e3)"
         R"(})",
         u"\u00E9 \u0645",
         {{0, 2, u"Arial", 12, false, false, kBase}, {2, 1, u"Tahoma", 12, false, false, kBase}}},
        {"colours from the colour table; \\cf0 is the base colour",
         R"({\rtf1{\colortbl;\red255\green0\blue0;\red0\green128\blue0;}\cf1 r\cf2 g\cf0 b})",
         u"rgb",
         {{0, 1, u"Base", 12, false, false, Rgb{255, 0, 0}},
          {1, 1, u"Base", 12, false, false, Rgb{0, 128, 0}},
          {2, 1, u"Base", 12, false, false, kBase}}},
        {"skipped destinations: style sheet, information, \\* groups, field instructions",
         R"({\rtf1{\stylesheet{\s0 Normal;}}{\info{\title T}{\author A}})"
         R"({\*\generator Riched20;}{\*\unknown x}a{\field{\*\fldinst HYPERLINK "u"}{\fldrslt b}})"
         R"(\{\}\\})",
         u"ab{}\\",
         {{0, 5, u"Base", 12, false, false, kBase}}},
        {"hidden text, \\plain and the special characters",
         R"({\rtf1\b x\plain y{\v z}\~\emdash\'93q\'94})",
         u"xy\u00A0\u2014\u201Cq\u201D",
         {{0, 1, u"Base", 12, true, false, kBase}, {1, 6, u"Base", 12, false, false, kBase}}},
    };
    // Text with no \f or \cf of its own takes this base family and colour. Cases without \fs
    // expect 12 points.
    FontSpec base;
    base.family = u"Base";
    base.color = kBase;
    for (const Case& c : cases) {
        const RtfText read = readRtf(c.rtf, base);
        // Both sides are compared as UTF-8, so a mismatch prints readable text.
        EXPECT_EQ(platform::utf16ToUtf8(read.text), platform::utf16ToUtf8(c.text)) << c.name;
        // ASSERT, so the loop below never indexes past the runs read.
        ASSERT_EQ(read.runs.size(), c.runs.size()) << c.name;
        for (std::size_t i = 0; i < c.runs.size(); ++i) {
            const auto& want = c.runs[i];
            const auto& got = read.runs[i];
            // Sizes are compared exactly after the 96/72 conversion: 12 points must be 16 pixels,
            // and 10 points 13.33… pixels.
            const bool same = got.start == want.start && got.length == want.length &&
                              got.font.family == want.family &&
                              got.font.pixelHeight == want.points * 96 / 72 &&
                              got.font.bold == want.bold && got.font.italic == want.italic &&
                              got.font.color == want.color;
            EXPECT_TRUE(same) << c.name << ", run " << i << ": " << describe(got);
        }
        // gtest streams the message only when the expectation fails, so front() is read only when
        // dropped holds an entry.
        EXPECT_TRUE(read.dropped.empty()) << c.name << ": " << read.dropped.front();
    }
}

}  // namespace
}  // namespace tarn::engine

namespace tarn::engine {
namespace {

// Pictures and tables are not drawn: the reader says so, once each, and keeps the table's text.
TEST(RtfTextTest, NamesWhatItDrops) {
    // \bin4 takes the four bytes after its delimiting space, "}{}}", as data. The next brace
    // closes the picture group, so "x" is text again. Each \cell adds a tab and \row a newline.
    // The nonshppict group adds no text.
    const auto read = readRtf(
        R"({\rtf1 a{\*\shppict{\pict\pngblip 89504e47}}{\nonshppict{\pict\wmetafile8 0100}})"
        R"(\trowd\cellx1000 c1\cell c2\cell\row\pard b{\pict\bin4 }{}}}x})",
        FontSpec{});
    EXPECT_EQ(platform::utf16ToUtf8(read.text), "ac1\tc2\t\nbx");
    // Two pictures, yet one message per kind of dropped content.
    ASSERT_EQ(read.dropped.size(), 2u);
    EXPECT_EQ(read.dropped[0], "its pictures are not drawn");
    EXPECT_EQ(read.dropped[1], "its tables are drawn as plain text, a cell after another");
}

// The first paragraph's alignment and direction stand for the view's.
TEST(RtfTextTest, FirstParagraphGivesAlignmentAndDirection) {
    // Only the first paragraph counts: \qc and \rtlpar set the result, and the second paragraph's
    // \ql is ignored.
    const auto rtl = readRtf(R"({\rtf1\pard\rtlpar\qc a\par\pard\ql b\par})", FontSpec{});
    EXPECT_EQ(rtl.align, HorizontalAlign::Center);
    EXPECT_TRUE(rtl.rightToLeft);
    // With no alignment control, align stays empty and the direction stays left to right.
    const auto plain = readRtf(R"({\rtf1 a})", FontSpec{});
    EXPECT_FALSE(plain.align.has_value());
    EXPECT_FALSE(plain.rightToLeft);
}

// PropData: hex of a few bytes of the view's own before the document, and after it.
TEST(RtfTextTest, DocumentInsidePropData) {
    // "\x05\x00\x00\x00" then "{\rtf1 hi}" then a zero byte.
    EXPECT_EQ(rtfFromPropData(u"05000000"
                              u"7B5C72746631206869 7D"
                              u"00"),
              std::string("{\\rtf1 hi}\0", 11));
    // Hex too short to hold a document, and text that is not hex, both give an empty string rather
    // than an error.
    EXPECT_EQ(rtfFromPropData(u"0500"), "");
    EXPECT_EQ(rtfFromPropData(u"not hex"), "");
}

}  // namespace
}  // namespace tarn::engine
