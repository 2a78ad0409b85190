// Bands that do not fit their page split over pages: memos between their lines, rules cut in
// two, anything else moving on whole. Text is measured by a stand-in of 20 pixels a line. The
// test pages hold 302.36 pixels, 282.36 above their 20-pixel footer.
#include <gtest/gtest.h>

#include <memory>

#include "PreparedPlaces.h"
#include "TestFiles.h"
#include "engine/report/BandSplit.h"
#include "engine/report/Report.h"
#include "fakes/TwentyPixelLines.h"
#include "platform/LocaleFormats.h"

namespace tarn::engine {
namespace {

using test::placesOf;
using Places = std::vector<std::vector<std::string>>;

class BandSplitTest : public ::testing::Test {
protected:
    void SetUp() override { platform::setLocaleFormatsForTesting(platform::LocaleFormats{}); }
    void TearDown() override { platform::resetLocaleFormats(); }

    static std::vector<PreparedPage> prepare(const std::string& file) {
        Report report;
        report.loadFromFile(test::dataFile("bands/" + file));
        report.setTextMeasure(std::make_shared<fakes::TwentyPixelLines>());
        report.prepareReport();
        return report.preparedPages();
    }
};

// The memo's texts named `name` on each page, in order.
std::vector<std::u16string> textsOf(const std::vector<PreparedPage>& pages,
                                    std::u16string_view name) {
    std::vector<std::u16string> texts;
    for (const auto& page : pages) {
        for (const auto& item : page.items) {
            if (const auto* text = std::get_if<PreparedText>(&item);
                text && text->objectName == name) {
                texts.push_back(text->text);
            }
        }
    }
    return texts;
}

// The band starts at 200 with 82.36 pixels left: its 8-line memo keeps 4 lines (4 * 20 + 2
// gaps); its rest starts at line 5, 80 pixels down the band. The box across the line (60 to
// 100) moves whole, so the next page starts at 60: the memo's rest at 20, the memo under it
// (grown to 162) at 102, the rule from 60 to the band's foot at 180.
TEST_F(BandSplitTest, AllowSplitSplitsAMemoBetweenItsLines) {
    const auto pages = prepare("split_memo_pascal.fr3");
    const Places expected{
        {"Opening 0 18", "Note 200 82", "rule 200 282", "Side 200 18", "PageNo 282 18"},
        {"Note 20 82", "Under 102 18", "shape 0 40", "rule 0 120", "PageNo 282 18"}};
    EXPECT_EQ(placesOf(pages), expected);
    const std::vector<std::u16string> notes{u"line 1\r\nline 2\r\nline 3\r\nline 4",
                                            u"line 5\r\nline 6\r\nline 7\r\nline 8"};
    EXPECT_EQ(textsOf(pages, u"Note"), notes);
    ASSERT_EQ(pages.size(), 2U);
    const auto& first = std::get<PreparedText>(pages[0].items[1]);
    const auto& second = std::get<PreparedText>(pages[1].items[0]);
    EXPECT_TRUE(first.frame.left && first.frame.top && first.frame.right && first.frame.bottom);
    EXPECT_EQ(second.frame, first.frame);
}

// A band of 620 pixels without AllowSplit does not fit under the 100-pixel header: it moves to
// page 2, and as no page holds it, it splits there over three pages under the page header,
// 12 lines (242 pixels) a page.
TEST_F(BandSplitTest, ABandTallerThanAPageSplitsOverAsManyPagesAsItTakes) {
    const auto pages = prepare("tall_band_pascal.fr3");
    const Places expected{{"HeadText 0 18", "Opening 30 18", "PageNo 282 18"},
                          {"HeadText 0 18", "Long 30 242", "PageNo 282 18"},
                          {"HeadText 0 18", "Long 30 242", "PageNo 282 18"},
                          {"HeadText 0 18", "Long 30 122", "After 152 18", "PageNo 282 18"}};
    EXPECT_EQ(placesOf(pages), expected);
    const std::vector<std::u16string> parts{
        u"line 1\r\nline 2\r\nline 3\r\nline 4\r\nline 5\r\nline 6"
        u"\r\n"
        u"line 7\r\nline 8\r\nline 9\r\nline 10\r\nline 11\r\nline 12",
        u"line 13\r\nline 14\r\nline 15\r\nline 16\r\nline 17\r\nline 18"
        u"\r\n"
        u"line 19\r\nline 20\r\nline 21\r\nline 22\r\nline 23\r\nline 24",
        u"line 25\r\nline 26\r\nline 27\r\nline 28\r\nline 29\r\nline 30"};
    EXPECT_EQ(textsOf(pages, u"Long"), parts);
    const std::vector<std::u16string> heads{u"head 1", u"head 2", u"head 3", u"head 4"};
    EXPECT_EQ(textsOf(pages, u"HeadText"), heads);
}

// Without AllowSplit a grown band of 180 pixels that does not fit the 82 left moves whole.
TEST_F(BandSplitTest, WithoutAllowSplitABandThatFitsAPageMovesWhole) {
    const auto pages = prepare("keep_whole_pascal.fr3");
    const Places expected{{"Opening 0 18", "PageNo 282 18"},
                          {"Note 0 162", "Under 162 18", "PageNo 282 18"}};
    EXPECT_EQ(placesOf(pages), expected);
}

// Row 2 (14 lines) starts on page 1 and ends on page 2: it counts on page 1 only. Row 4 has
// 2.36 pixels left on page 2, where not even its first line fits: it moves whole and counts on
// page 3.
TEST_F(BandSplitTest, ARowCountsOnThePageWhereItsBandStarts) {
    const auto pages = prepare("split_totals_cpp.fr3");
    const Places expected{
        {"Note 0 22", "Under 22 18", "Note 40 242", "PageRows 282 18"},
        {"Note 0 42", "Under 42 18", "Note 60 202", "Under 262 18", "PageRows 282 18"},
        {"Note 0 22", "Under 22 18", "AllRows 40 18", "PageRows 282 18"}};
    EXPECT_EQ(placesOf(pages), expected);
    const std::vector<std::u16string> pageRows{u"page rows 2", u"page rows 1", u"page rows 1"};
    EXPECT_EQ(textsOf(pages, u"PageRows"), pageRows);
    const std::vector<std::u16string> under{u"row 1", u"row 2", u"row 3", u"row 4"};
    EXPECT_EQ(textsOf(pages, u"Under"), under);
    EXPECT_EQ(textsOf(pages, u"AllRows"), std::vector<std::u16string>{u"all rows 4"});
}

PreparedShape shapeAt(double top, double height) {
    PreparedShape shape;
    shape.rect = {0, top, 50, height};
    return shape;
}

// A shape taller than the page from the band's top can be neither split nor moved to a page
// with more room: on a page that holds something else it moves on with the band, on an empty
// page it stays (running off the foot) and what is under it goes on.
TEST_F(BandSplitTest, WhatCannotBeSplitStaysOnlyOnAnEmptyPage) {
    const std::vector<DrawnView> views{DrawnView{shapeAt(0, 500)}, DrawnView{shapeAt(510, 20)}};
    EXPECT_FALSE(cutBand(views, 530, 250, nullptr, false).has_value());
    const auto cut = cutBand(views, 530, 250, nullptr, true);
    ASSERT_TRUE(cut.has_value());
    ASSERT_EQ(cut->kept.size(), 1U);
    EXPECT_EQ(std::get<PreparedShape>(cut->kept[0]).rect.height, 500);
    ASSERT_EQ(cut->rest.size(), 1U);
    EXPECT_EQ(std::get<PreparedShape>(cut->rest[0].item).rect.top, 260);
    EXPECT_EQ(cut->restHeight, 280);
}

}  // namespace
}  // namespace tarn::engine
