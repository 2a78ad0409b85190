// Colours, fonts and frames of views, and picture data.
#include <gtest/gtest.h>

#include "engine/report/PictureData.h"
#include "engine/report/ViewStyle.h"

namespace tarn::engine {
namespace {

// Colour values keep red in the low byte. 255 (0x0000FF) is pure red and 16711680 (0xFF0000) is
// pure blue. kNoColor gives no colour at all, and the negative value resolves to a fixed system
// colour, here grey 240, 240, 240.
TEST(ViewStyleTest, ColoursAreBgr) {
    EXPECT_EQ(colorFromValue(255), (Rgb{255, 0, 0}));
    EXPECT_EQ(colorFromValue(16711680), (Rgb{0, 0, 255}));
    EXPECT_EQ(colorFromValue(8388608), (Rgb{0, 0, 128}));
    EXPECT_EQ(colorFromValue(kNoColor), std::nullopt);
    EXPECT_EQ(colorFromValue(-16777201), (Rgb{240, 240, 240}));  // clBtnFace
}

TEST(ViewStyleTest, FontFallsBackToStyleThenPage) {
    ReportObject page(u"TfrxReportPage");
    page.setAttribute(u"Font.Name", u"Tahoma");
    page.setAttribute(u"Font.Height", u"-11");
    ReportObject style(u"item");
    style.setAttribute(u"Font.Style", u"3");
    ReportObject memo(u"TfrxMemoView");
    memo.setAttribute(u"Font.Height", u"-16");
    memo.setAttribute(u"Font.Color", u"255");
    // Each font attribute comes from the memo first, then the style, then the page. The memo's
    // height -16 is shown as 16 pixels, and the style's Style 3 sets bold and italic but not
    // underline. The family comes from the page, and with no sources the family falls back to
    // Arial.
    auto font = fontOf(memo, {&style, &page});
    EXPECT_EQ(font.family, u"Tahoma");
    EXPECT_EQ(font.pixelHeight, 16);
    EXPECT_TRUE(font.bold);
    EXPECT_TRUE(font.italic);
    EXPECT_FALSE(font.underline);
    EXPECT_EQ(font.color, (Rgb{255, 0, 0}));
    EXPECT_EQ(fontOf(ReportObject(u"TfrxMemoView"), {}).family, u"Arial");
}

TEST(ViewStyleTest, FrameBitsAndAlignment) {
    ReportObject memo(u"TfrxMemoView");
    // Frame.Typ is a bit set: 9 turns on left and bottom only. The width's comma is read as the
    // decimal mark.
    memo.setAttribute(u"Frame.Typ", u"9");
    memo.setAttribute(u"Frame.Width", u"0,5");
    memo.setAttribute(u"HAlign", u"haBlock");
    memo.setAttribute(u"VAlign", u"vaBottom");
    auto frame = frameOf(memo, {});
    EXPECT_TRUE(frame.left);
    EXPECT_FALSE(frame.right);
    EXPECT_FALSE(frame.top);
    EXPECT_TRUE(frame.bottom);
    EXPECT_DOUBLE_EQ(frame.width, 0.5);
    EXPECT_EQ(hAlignOf(memo), HorizontalAlign::Block);
    EXPECT_EQ(vAlignOf(memo), VerticalAlign::Bottom);
    // There is no fill until Fill.BackColor is set; 65535 (0x00FFFF) then gives full red and green
    // and no blue.
    EXPECT_EQ(fillOf(memo, {}), std::nullopt);
    memo.setAttribute(u"Fill.BackColor", u"65535");
    EXPECT_EQ(fillOf(memo, {}), (Rgb{255, 255, 0}));
}

TEST(ViewStyleTest, PictureDataDropsTheClassName) {
    // Pairs of hex digits become bytes, and a space in the text is passed over. The first two
    // cases give the same four bytes, so what leads the data is dropped.
    EXPECT_EQ(pictureBytesFromPropData(u"0954506E67496D616765 89504E47"),
              std::string("\x89PNG", 4));
    EXPECT_EQ(pictureBytesFromPropData(u"89504E47"), std::string("\x89PNG", 4));
    EXPECT_EQ(pictureBytesFromPropData(u"0754426974 6D617006000000424D0102"),
              std::string("BM\x01\x02", 4));
    // Text that is not hex pairs, whether a non-hex digit or an odd count of digits, gives no
    // bytes.
    EXPECT_EQ(pictureBytesFromPropData(u"ZZ"), "");
    EXPECT_EQ(pictureBytesFromPropData(u"ABC"), "");
}

}  // namespace
}  // namespace tarn::engine
