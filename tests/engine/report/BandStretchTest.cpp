// Memos that grow to their text, the objects that move with them, and a grown band that no
// longer fits its page. Text is measured by a stand-in: 20 pixels a line, so the expected
// places can be worked out by hand.
#include <gtest/gtest.h>

#include <memory>

#include "PreparedPlaces.h"
#include "TestFiles.h"
#include "engine/report/BandStretch.h"
#include "engine/report/Fr3Reader.h"
#include "engine/report/Report.h"
#include "fakes/TwentyPixelLines.h"
#include "platform/LocaleFormats.h"

namespace tarn::engine {
namespace {

using fakes::TwentyPixelLines;

using test::placesOf;

class BandStretchTest : public ::testing::Test {
protected:
    void SetUp() override { platform::setLocaleFormatsForTesting(platform::LocaleFormats{}); }
    void TearDown() override { platform::resetLocaleFormats(); }

    static std::vector<PreparedPage> prepare(std::shared_ptr<const TextMeasure> measure) {
        Report report;
        report.loadFromFile(test::dataFile("bands/growing_cpp.fr3"));
        report.setTextMeasure(std::move(measure));
        report.prepareReport();
        return report.preparedPages();
    }
};

// Row 2 has two lines, row 3 nine: its band grows to 200 pixels, does not fit under the first
// two rows (the page holds 282 above its footer) and moves whole to page 2, and each page
// footer counts the rows printed on its page.
TEST_F(BandStretchTest, GrownBandsPushWhatIsUnderThemAndMoveToTheNextPageWhole) {
    const auto pages = prepare(std::make_shared<TwentyPixelLines>());
    const std::vector<std::vector<std::string>> expected{
        {"Note 0 22", "Under 22 18", "Pinned 22 18", "Beside 22 18", "rule 0 40",  //
         "Note 40 42", "Under 82 18", "Pinned 62 18", "Beside 62 18", "rule 40 100",
         "PageRows 282 18"},
        {"Note 0 182", "Under 182 18", "Pinned 22 18", "Beside 22 18", "rule 0 200", "Note 200 22",
         "Under 222 18", "Pinned 222 18", "Beside 222 18", "rule 200 240", "PageRows 282 18"}};
    EXPECT_EQ(placesOf(pages), expected);
    ASSERT_EQ(pages.size(), 2U);
    EXPECT_EQ(std::get<PreparedText>(pages[0].items.back()).text, u"page rows 2");
    EXPECT_EQ(std::get<PreparedText>(pages[1].items.back()).text, u"page rows 2");
}

// The service prepares without drawing: nothing grows, every row keeps its designed 40 pixels.
TEST_F(BandStretchTest, WithoutAMeasureMemosKeepTheirDesignedHeight) {
    const auto pages = prepare(nullptr);
    ASSERT_EQ(pages.size(), 1U);
    const auto places = placesOf(pages).front();
    EXPECT_EQ(places[10], "Note 80 22");
    EXPECT_EQ(places[11], "Under 102 18");
    EXPECT_EQ(places[14], "rule 80 120");
}

PreparedText memo(double top, double height, std::u16string text) {
    PreparedText memoText;
    memoText.rect = {0, top, 100, height};
    memoText.text = std::move(text);
    return memoText;
}

// What each way of growing does with a text shorter and a text longer than the memo.
TEST_F(BandStretchTest, EachModeGrowsOrShrinksAsItSays) {
    struct Case {
        const char* name;
        StretchMode stretch;
        bool canGrow;
        bool canShrink;
        double shortText;  // height after a one-line text in a 60-pixel memo
        double longText;   // after a three-line text in a 30-pixel memo
    };
    const Case cases[] = {
        {"smDontStretch", StretchMode::DontStretch, false, false, 60, 30},
        {"smActualHeight", StretchMode::ActualHeight, false, false, 22, 62},
        {"CanGrow", StretchMode::DontStretch, true, false, 60, 62},
        {"CanShrink", StretchMode::DontStretch, false, true, 22, 30},
    };
    const TwentyPixelLines measure;
    for (const Case& c : cases) {
        for (const auto& [designed, text, expected] :
             {std::tuple{60.0, u"one", c.shortText}, std::tuple{30.0, u"a\nb\nc", c.longText}}) {
            std::vector<DrawnView> views{
                DrawnView{memo(0, designed, text), c.stretch, c.canGrow, c.canShrink}};
            stretchBand(views, 80, measure);
            EXPECT_EQ(std::get<PreparedText>(views[0].item).rect.height, expected) << c.name;
        }
    }
}

// Under a memo that grows by 40 pixels: smAlways moves by the growth, smWhenOverlapped only as
// far as it is overlapped, smDontShift stays; a memo beside it stays; the band takes the new
// bottom.
TEST_F(BandStretchTest, ObjectsUnderAGrownMemoShiftAsTheirModeSays) {
    const TwentyPixelLines measure;
    std::vector<DrawnView> views{
        DrawnView{memo(0, 22, u"a\nb\nc"), StretchMode::ActualHeight},
        DrawnView{memo(30, 10, u"x"), StretchMode::DontStretch, false, false, ShiftMode::Always},
        DrawnView{memo(50, 10, u"x"), StretchMode::DontStretch, false, false,
                  ShiftMode::WhenOverlapped},
        DrawnView{memo(30, 10, u"x"), StretchMode::DontStretch, false, false, ShiftMode::DontShift},
    };
    auto beside = memo(30, 10, u"x");
    beside.rect.left = 200;
    views.push_back(DrawnView{beside});
    const double height = stretchBand(views, 60, measure);
    const auto topOf = [&](std::size_t i) {
        return std::get<PreparedText>(views[i].item).rect.top;
    };
    EXPECT_EQ(topOf(1), 70);  // 30 + the growth of 40
    EXPECT_EQ(topOf(2), 80);  // moved to where the grown memo (and the memo above it) ends
    EXPECT_EQ(topOf(3), 30);
    EXPECT_EQ(topOf(4), 30);
    EXPECT_EQ(height, 90);
}

// Reads the report from its text, prepares it with the 20-pixel measure and gives its pages.
std::vector<PreparedPage> prepareText(std::string_view fr3) {
    Report report;
    report.loadFromDocument(readFr3(fr3, "inline.fr3"));
    report.setTextMeasure(std::make_shared<TwentyPixelLines>());
    report.prepareReport();
    return report.preparedPages();
}

// A page footer whose memo grows to three lines (62 pixels, the footer 20 + 44 = 64) takes that
// height at the foot of each page: the rows end above it (302.36 - 64 = 238.36, room for 11
// rows of 20), and the memo is not cut off at the paper's margin.
TEST_F(BandStretchTest, APageFooterThatGrowsKeepsItsRoomAtTheFootOfEachPage) {
    constexpr std::string_view kReport = R"(<?xml version="1.0"?>
<TfrxReport ScriptLanguage="PascalScript">
  <TfrxReportPage Name="Page1" PaperWidth="100" PaperHeight="100" LeftMargin="10" TopMargin="10" RightMargin="10" BottomMargin="10">
    <TfrxMasterData Name="Rows" Top="10" Height="20" RowCount="14">
      <TfrxMemoView Name="Row" Left="0" Top="0" Width="100" Height="18" Text="row [Line#]"/>
    </TfrxMasterData>
    <TfrxPageFooter Name="Foot" Top="100" Height="20">
      <TfrxMemoView Name="FootNote" Left="0" Top="2" Width="200" Height="18" CanGrow="True" Text="one&#13;&#10;two&#13;&#10;three"/>
    </TfrxPageFooter>
  </TfrxReportPage>
</TfrxReport>)";
    const auto pages = prepareText(kReport);
    const std::vector<std::vector<std::string>> expected{
        {"Row 0 18", "Row 20 18", "Row 40 18", "Row 60 18", "Row 80 18", "Row 100 18", "Row 120 18",
         "Row 140 18", "Row 160 18", "Row 180 18", "Row 200 18", "FootNote 240 62"},
        {"Row 0 18", "Row 20 18", "Row 40 18", "FootNote 240 62"}};
    EXPECT_EQ(placesOf(pages), expected);
}

// A growing footer's text that fails when the page starts (a division by the page's count, still
// 0) keeps the footer's designed room and prints at the foot, grown to its one line (22 pixels).
TEST_F(BandStretchTest, AFooterTextThatFailsAtThePageStartPrintsAtTheFoot) {
    constexpr std::string_view kReport = R"(<?xml version="1.0"?>
<TfrxReport ScriptLanguage="PascalScript">
  <TfrxReportPage Name="Page1" PaperWidth="100" PaperHeight="100" LeftMargin="10" TopMargin="10" RightMargin="10" BottomMargin="10">
    <TfrxMasterData Name="Rows" Top="10" Height="20" RowCount="2"/>
    <TfrxPageFooter Name="Foot" Top="100" Height="20">
      <TfrxMemoView Name="PerRow" Left="0" Top="0" Width="200" Height="20" CanGrow="True" Text="per row [10 div COUNT(Rows)]"/>
    </TfrxPageFooter>
  </TfrxReportPage>
</TfrxReport>)";
    const auto pages = prepareText(kReport);
    EXPECT_EQ(placesOf(pages), (std::vector<std::vector<std::string>>{{"PerRow 280 22"}}));
    ASSERT_EQ(pages.size(), 1U);
    EXPECT_EQ(std::get<PreparedText>(pages[0].items[0]).text, u"per row 5");
}

// Row 3 grows to 102 pixels and does not fit under rows 1 and 2 (204 of 302.36): it moves to
// page 2 and shows that page's number, not the number of the page it was first drawn for.
TEST_F(BandStretchTest, APageNumberInABandThatMovedOnIsItsNewPage) {
    constexpr std::string_view kReport = R"(<?xml version="1.0"?>
<TfrxReport ScriptLanguage="PascalScript">
  <TfrxReportPage Name="Page1" PaperWidth="100" PaperHeight="100" LeftMargin="10" TopMargin="10" RightMargin="10" BottomMargin="10">
    <TfrxMasterData Name="Rows" Top="10" Height="20" RowCount="3">
      <TfrxMemoView Name="Note" Left="0" Top="0" Width="200" Height="20" StretchMode="smActualHeight" Text="row [Line#] page [Page#]&#13;&#10;b&#13;&#10;c&#13;&#10;d&#13;&#10;e"/>
    </TfrxMasterData>
  </TfrxReportPage>
</TfrxReport>)";
    const auto pages = prepareText(kReport);
    ASSERT_EQ(pages.size(), 2U);
    ASSERT_EQ(pages[0].items.size(), 2U);
    ASSERT_EQ(pages[1].items.size(), 1U);
    EXPECT_EQ(std::get<PreparedText>(pages[0].items[1]).text, u"row 2 page 1\r\nb\r\nc\r\nd\r\ne");
    EXPECT_EQ(std::get<PreparedText>(pages[1].items[0]).text, u"row 3 page 2\r\nb\r\nc\r\nd\r\ne");
}

}  // namespace
}  // namespace tarn::engine
