// Layout of prepared pages: band order, page breaks, objects outside bands, events and
// expressions, with a host that records what preparation asks of the script side.
#include <gtest/gtest.h>

#include "engine/data/TableDataSet.h"
#include "engine/report/Fr3Reader.h"
#include "engine/report/ReportPreparer.h"
#include "engine/value/ScriptError.h"
#include "fakes/FixedClock.h"
#include "platform/LocaleFormats.h"
#include "platform/TextCodec.h"

namespace tarn::engine {
namespace {

// Stands in for the script side. It records every request in calls, renders each expression as
// <expression@line> using the current print line, hides rows through HideOdd, and serves a
// five-row data set named Five.
class RecordingHost : public PreparationHost {
public:
    // The line comes from the last setPosition call, so the output shows which row was current
    // when the text was asked for.
    std::u16string expressionText(std::u16string_view expression, ReportObject& view) override {
        calls.push_back(view.name() + u"=" + std::u16string(expression));
        auto line = std::to_string(position.line);
        return u"<" + std::u16string(expression) + u"@" + std::u16string(line.begin(), line.end()) +
               u">";
    }
    // HideOdd sets Visible from the print line, so even lines print and odd lines don't; any other
    // procedure is only recorded.
    void raiseEvent(std::u16string_view procedure, ReportObject& object) override {
        calls.push_back(std::u16string(procedure) + u"(" + object.name() + u")");
        if (procedure == u"HideOdd") {
            object.setBoolean(u"Visible", position.line % 2 == 0);
        }
    }
    script::Value evaluate(std::u16string_view expression, ReportObject&) override {
        return script::Value(std::u16string(expression));
    }
    // Each call replaces the kept set with an empty one with column N and fills rows 1 to 5 only
    // for Five, so any other name gets no rows. The set is a member so that the returned reference
    // outlives the call.
    DataSet& openDataSet(std::u16string_view name, ReportObject&) override {
        five = TableDataSet({u"N"});
        for (int n = 1; n <= 5 && name == u"Five"; ++n) {
            five.addRow({script::Value(n)});
        }
        return five;
    }
    // Failures become a ScriptError led by the object's name, the same form the highlight test
    // expects.
    [[noreturn]] void fail(const ReportObject& object, const std::string& message) override {
        throw script::ScriptError(platform::utf16ToUtf8(object.name()) + ": " + message);
    }
    void setPosition(const PrintPosition& p) override { position = p; }

    std::vector<std::u16string> calls;
    PrintPosition position;
    // Storage for openDataSet's result; it starts with no columns.
    TableDataSet five{{}};
};

// Page 1 is 100 mm high with 10 mm margins: 80 mm (302.36 px) printable.
constexpr std::string_view kReport = R"(<?xml version="1.0"?>
<TfrxReport ScriptLanguage="C++Script">
  <TfrxDataPage Name="Data"/>
  <TfrxReportPage Name="Page1" PaperWidth="100" PaperHeight="100" LeftMargin="10" TopMargin="10" RightMargin="10" BottomMargin="10">
    <TfrxPageFooter Name="Foot" Top="400" Height="20">
      <TfrxMemoView Name="FootMemo" Left="0" Top="0" Width="100" Height="20" Text="[Page#]/[TotalPages#]"/>
    </TfrxPageFooter>
    <TfrxMasterData Name="Rows" Top="100" Height="50" RowCount="12" OnBeforePrint="HideOdd">
      <TfrxMemoView Name="RowMemo" Left="5" Top="2" Width="100" Height="20" Text="row [Line#]: [x]"/>
    </TfrxMasterData>
    <TfrxReportTitle Name="Title" Top="0" Height="30">
      <TfrxMemoView Name="TitleMemo" Align="baWidth" Left="50" Top="0" Width="10" Height="30" Text="[Date] [Time]" OnBeforePrint="TitleBefore" OnAfterPrint="TitleAfter"/>
    </TfrxReportTitle>
    <TfrxPageHeader Name="Head" Top="40" Height="20">
      <TfrxLineView Name="HeadLine" Left="0" Top="19" Width="302" Height="0" Frame.Width="2"/>
    </TfrxPageHeader>
    <TfrxHeader Name="ColHead" Top="70" Height="10"/>
    <TfrxFooter Name="ColFoot" Top="200" Height="10"/>
    <TfrxReportSummary Name="Summary" Top="300" Height="25">
      <TfrxShapeView Name="SumShape" Left="0" Top="0" Width="25" Height="25" Shape="skEllipse" Color="255"/>
    </TfrxReportSummary>
    <TfrxMemoView Name="Stamp" Left="200" Top="280" Width="50" Height="20" Text="stamp"/>
  </TfrxReportPage>
  <TfrxDialogPage Name="Dialog1"><TfrxMemoView Name="NotDrawn" Text="x"/></TfrxDialogPage>
  <TfrxReportPage Name="Page2" PaperWidth="210" PaperHeight="297">
    <TfrxMasterData Name="NoData" Top="0" Height="20" DataSet="frxDBDataset1" DataSetName="frxDBDataset1">
      <TfrxMemoView Name="NoDataMemo" Text="never"/>
    </TfrxMasterData>
    <TfrxMasterData Name="FiveRows" Top="30" Height="20" DataSetName="Five">
      <TfrxMemoView Name="FiveMemo" Text="[Line#]"/>
    </TfrxMasterData>
  </TfrxReportPage>
</TfrxReport>)";

// Lists each text item of a page as objectName:text in item order; lines and shapes are left out.
std::vector<std::u16string> textsOf(const PreparedPage& page) {
    std::vector<std::u16string> out;
    for (const auto& item : page.items) {
        if (const auto* text = std::get_if<PreparedText>(&item)) {
            out.push_back(text->objectName + u":" + text->text);
        }
    }
    return out;
}

// Each test reads kReport and prepares it once, with the recording host and a fixed clock, under
// default locale formats that TearDown resets.
class ReportPreparerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::setLocaleFormatsForTesting(platform::LocaleFormats{});
        document = readFr3(kReport, "layout.fr3");
        pages = ReportPreparer(*document, host, clock).prepare();
    }
    void TearDown() override { platform::resetLocaleFormats(); }
    // A fixed clock makes the title's date and time text predictable.
    fakes::FixedClock clock{{{2024, 3, 20}, {14, 5, 9, 0}}};
    RecordingHost host;
    std::unique_ptr<ReportDocument> document;
    std::vector<PreparedPage> pages;
};

TEST_F(ReportPreparerTest, BandsInOrderWithPageBreaks) {
    // 282 px of page 1 are free above the footer: title, page header and column header take
    // 60, each shown row 50 (odd rows are hidden by their event and take no room).
    ASSERT_EQ(pages.size(), 3u);
    // Page 1 has 282 - 60 = 222 px for rows, which fits four rows of 50 (2, 4, 6 and 8), so 10 and
    // 12 move on. The stamp, outside any band, repeats on each page of Page1, and TotalPages#
    // counts Page2's page too.
    EXPECT_EQ(textsOf(pages[0]),
              (std::vector<std::u16string>{u"Stamp:stamp", u"TitleMemo:2024-03-20 14:05:09",
                                           u"RowMemo:row 2: <x@2>", u"RowMemo:row 4: <x@4>",
                                           u"RowMemo:row 6: <x@6>", u"RowMemo:row 8: <x@8>",
                                           u"FootMemo:1/3"}));
    EXPECT_EQ(textsOf(pages[1]),
              (std::vector<std::u16string>{u"Stamp:stamp", u"RowMemo:row 10: <x@10>",
                                           u"RowMemo:row 12: <x@12>", u"FootMemo:2/3"}));
    // Page2 gives the third page. NoData's data set has no rows and prints nothing, while FiveRows
    // prints once per row of Five.
    EXPECT_EQ(textsOf(pages[2]),
              (std::vector<std::u16string>{u"FiveMemo:1", u"FiveMemo:2", u"FiveMemo:3",
                                           u"FiveMemo:4", u"FiveMemo:5"}));
    // The title's before event is the first request, and the first row's HideOdd is the third, so
    // events follow the order in which the page fills.
    EXPECT_EQ(host.calls[0], u"TitleBefore(TitleMemo)");
    EXPECT_EQ(host.calls[2], u"HideOdd(Rows)");
}

// Positions are absolute on the paper: the margin, plus the band's place on the page, plus the
// object's own offset.
TEST_F(ReportPreparerTest, PositionsAreInPixelsFromThePaperCorner) {
    const double margin = 10 * kPixelsPerMm;
    const auto& stamp = std::get<PreparedText>(pages[0].items[0]);
    EXPECT_DOUBLE_EQ(stamp.rect.left, margin + 200);
    EXPECT_DOUBLE_EQ(stamp.rect.top, margin + 280);
    const auto& title = std::get<PreparedText>(pages[0].items[1]);
    EXPECT_DOUBLE_EQ(title.rect.left, margin);  // baWidth stretches over the band
    // 80 mm is the printable width of the 100 mm page between its 10 mm margins.
    EXPECT_DOUBLE_EQ(title.rect.width, 80 * kPixelsPerMm);
    const auto& line = std::get<PreparedLine>(pages[0].items[2]);
    // The page header starts at 30, under the title, and the line's own top is 19.
    EXPECT_DOUBLE_EQ(line.y1, margin + 30 + 19);
    EXPECT_DOUBLE_EQ(line.width, 2);
    const auto& row = std::get<PreparedText>(pages[0].items[3]);
    // Title 30, page header 20 and column header 10, then the memo's top of 2 within the row band.
    EXPECT_DOUBLE_EQ(row.rect.top, margin + 30 + 20 + 10 + 2);
    const auto& footer = std::get<PreparedText>(pages[0].items.back());
    // The footer ends at the bottom of the printable area, so it starts 20 px, its height, above
    // it.
    EXPECT_DOUBLE_EQ(footer.rect.top, margin + 80 * kPixelsPerMm - 20);
    EXPECT_EQ(pages[0].widthMm, 100);
    EXPECT_EQ(pages[2].heightMm, 297);
}

// The summary follows the last rows on page 2: page header 20, two rows 100, column footer 10. The
// shape's Color 255 gives a red fill.
TEST_F(ReportPreparerTest, SummaryAndShapeOnTheLastPageOfItsReportPage) {
    const auto& items = pages[1].items;
    ASSERT_EQ(items.size(), 6u);  // stamp, header line, two rows, summary shape, footer
    const auto& shape = std::get<PreparedShape>(items[4]);
    EXPECT_DOUBLE_EQ(shape.rect.top, 10 * kPixelsPerMm + 20 + 100 + 10);
    EXPECT_EQ(shape.kind, ShapeKind::Ellipse);
    EXPECT_EQ(shape.fill, (Rgb{255, 0, 0}));
}

// The title memo gets exactly one before event and one after event, and HideOdd runs for each of
// the 12 rows, including those it hides.
TEST_F(ReportPreparerTest, EventsAroundEachDrawnObject) {
    std::vector<std::u16string> titleCalls;
    for (const auto& c : host.calls) {
        if (c.starts_with(u"Title")) {
            titleCalls.push_back(c);
        }
    }
    EXPECT_EQ(titleCalls,
              (std::vector<std::u16string>{u"TitleBefore(TitleMemo)", u"TitleAfter(TitleMemo)"}));
    int hideCalls = 0;
    for (const auto& c : host.calls) {
        hideCalls += c == u"HideOdd(Rows)";
    }
    EXPECT_EQ(hideCalls, 12);
}

}  // namespace
}  // namespace tarn::engine
