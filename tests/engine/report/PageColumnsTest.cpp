// Columns: a page whose body is divided into columns, with a column header and a column footer
// that totals its column, and a data band whose rows stand side by side. The test page is 210 mm
// wide and 100 mm high with 10 mm margins: 718.11 by 302.36 pixels inside them.
#include <gtest/gtest.h>

#include <string>

#include "PreparedPlaces.h"
#include "engine/report/Fr3Reader.h"
#include "engine/report/Report.h"
#include "platform/LocaleFormats.h"

namespace tarn::engine {
namespace {

using test::memoPlacesOf;
using Places = std::vector<std::vector<std::string>>;

class PageColumnsTest : public ::testing::Test {
protected:
    void SetUp() override { platform::setLocaleFormatsForTesting(platform::LocaleFormats{}); }
    void TearDown() override { platform::resetLocaleFormats(); }

    static std::vector<PreparedPage> prepare(const std::string& fr3) {
        Report report;
        report.loadFromDocument(readFr3(fr3, "columns.fr3"));
        report.prepareReport();
        return report.preparedPages();
    }
};

// Two columns of 95 mm (359.06 pixels) under a 30-pixel page header. Each column starts with its
// header at 30; rows of 40 start at 50 and end above the column footer (262.36 = 302.36 - 20 page
// footer - 20 column footer): five rows a column. Row 11 starts page 2.
std::string pageColumnsReport(const std::string& pageAttributes) {
    return R"(<?xml version="1.0"?>
<TfrxReport ScriptLanguage="PascalScript">
  <TfrxReportPage Name="Page1" PaperWidth="210" PaperHeight="100" LeftMargin="10" TopMargin="10" RightMargin="10" BottomMargin="10" Columns="2" )" +
           pageAttributes + R"(>
    <TfrxPageHeader Name="Head" Top="0" Height="30">
      <TfrxMemoView Name="Title" Left="0" Top="0" Width="300" Height="20" Text="page [Page#]"/>
    </TfrxPageHeader>
    <TfrxColumnHeader Name="ColumnHead" Top="40" Height="20">
      <TfrxMemoView Name="ColHead" Left="0" Top="0" Width="200" Height="20" Text="column"/>
    </TfrxColumnHeader>
    <TfrxMasterData Name="Rows" Top="70" Height="40" RowCount="12">
      <TfrxMemoView Name="Row" Left="10" Top="0" Width="200" Height="20" Text="row [Line#]"/>
    </TfrxMasterData>
    <TfrxColumnFooter Name="ColumnFoot" Top="120" Height="20">
      <TfrxMemoView Name="ColFoot" Left="0" Top="0" Width="200" Height="20" Text="[COUNT(Rows)] in column"/>
    </TfrxColumnFooter>
    <TfrxPageFooter Name="Foot" Top="150" Height="20">
      <TfrxMemoView Name="PageFoot" Left="0" Top="0" Width="200" Height="20" Text="[COUNT(Rows)] on page"/>
    </TfrxPageFooter>
  </TfrxReportPage>
</TfrxReport>)";
}

TEST_F(PageColumnsTest, RowsFillEachColumnDownThenTheNextAndEachColumnFooterTotalsItsColumn) {
    const Places expected{
        {"Title 0 0: page 1", "ColHead 0 30: column", "Row 10 50: row 1", "Row 10 90: row 2",
         "Row 10 130: row 3", "Row 10 170: row 4", "Row 10 210: row 5",
         "ColFoot 0 262: 5 in column", "ColHead 359 30: column", "Row 369 50: row 6",
         "Row 369 90: row 7", "Row 369 130: row 8", "Row 369 170: row 9", "Row 369 210: row 10",
         "PageFoot 0 282: 10 on page", "ColFoot 359 262: 5 in column"},
        {"Title 0 0: page 2", "ColHead 0 30: column", "Row 10 50: row 11", "Row 10 90: row 12",
         "PageFoot 0 282: 2 on page", "ColFoot 0 262: 2 in column"}};
    EXPECT_EQ(memoPlacesOf(prepare(pageColumnsReport(R"(ColumnWidth="95")"))), expected);
}

// Where the page stores its columns' positions (in millimetres) they decide the columns' left
// edges; without a width the columns share the printable width.
TEST_F(PageColumnsTest, StoredPositionsAndWidthsPlaceTheColumns) {
    const struct {
        const char* attributes;
        const char* secondHeader;
    } cases[] = {
        {R"(ColumnWidth="90" ColumnPositions.Text="0&#13;&#10;100")", "ColHead 378 30: column"},
        {"", "ColHead 359 30: column"},
    };
    for (const auto& c : cases) {
        const auto places = memoPlacesOf(prepare(pageColumnsReport(c.attributes)));
        ASSERT_EQ(places.size(), 2U) << c.attributes;
        ASSERT_GT(places[0].size(), 8U) << c.attributes;
        EXPECT_EQ(places[0][8], c.secondHeader) << c.attributes;
    }
}

// A band with StartNewPage starts a new page, not the next column: the three rows stay in the
// first column of page 1, the band after them opens page 2 in its first column.
TEST_F(PageColumnsTest, StartNewPageStartsAPageNotAColumn) {
    auto report = pageColumnsReport(R"(ColumnWidth="95")");
    const std::string rows = R"(RowCount="12">)";
    report.replace(report.find(rows), rows.size(), R"(RowCount="3">)");
    const std::string footer = "    <TfrxColumnFooter";
    report.insert(
        report.find(footer),
        R"(    <TfrxMasterData Name="Next" Top="115" Height="20" RowCount="1" StartNewPage="True">
      <TfrxMemoView Name="Fresh" Left="0" Top="0" Width="200" Height="20" Text="fresh"/>
    </TfrxMasterData>
)");
    const Places expected{
        {"Title 0 0: page 1", "ColHead 0 30: column", "Row 10 50: row 1", "Row 10 90: row 2",
         "Row 10 130: row 3", "PageFoot 0 282: 3 on page", "ColFoot 0 262: 3 in column"},
        {"Title 0 0: page 2", "ColHead 0 30: column", "Fresh 0 50: fresh",
         "PageFoot 0 282: 0 on page", "ColFoot 0 262: 0 in column"}};
    EXPECT_EQ(memoPlacesOf(prepare(report)), expected);
}

// Seven rows in three columns of 200 pixels with 20 between them: three a line, left to right,
// then the next line under them; the footer under the last line. Lines of 120 pixels under the
// 20-pixel header: the third line (260 to 380) passes the foot (302.36) and starts page 2.
TEST_F(PageColumnsTest, ADataBandWithColumnsSetsItsRowsSideBySide) {
    const auto report = [](const char* rowHeight) {
        return std::string(R"(<?xml version="1.0"?>
<TfrxReport ScriptLanguage="PascalScript">
  <TfrxReportPage Name="Page1" PaperWidth="210" PaperHeight="100" LeftMargin="10" TopMargin="10" RightMargin="10" BottomMargin="10">
    <TfrxHeader Name="Head" Top="0" Height="20">
      <TfrxMemoView Name="Caption" Left="0" Top="0" Width="200" Height="20" Text="cells"/>
    </TfrxHeader>
    <TfrxMasterData Name="Cells" Top="30" RowCount="7" Columns="3" ColumnWidth="200" ColumnGap="20" Height=")") +
               rowHeight + R"(">
      <TfrxMemoView Name="Cell" Left="5" Top="0" Width="180" Height="20" Text="[Line#]"/>
    </TfrxMasterData>
    <TfrxFooter Name="Foot" Top="200" Height="20">
      <TfrxMemoView Name="End" Left="0" Top="0" Width="200" Height="20" Text="[COUNT(Cells)] cells"/>
    </TfrxFooter>
  </TfrxReportPage>
</TfrxReport>)";
    };
    const struct {
        const char* rowHeight;
        Places pages;
    } cases[] = {
        {"30",
         {{"Caption 0 0: cells", "Cell 5 20: 1", "Cell 225 20: 2", "Cell 445 20: 3", "Cell 5 50: 4",
           "Cell 225 50: 5", "Cell 445 50: 6", "Cell 5 80: 7", "End 0 110: 7 cells"}}},
        {"120",
         {{"Caption 0 0: cells", "Cell 5 20: 1", "Cell 225 20: 2", "Cell 445 20: 3",
           "Cell 5 140: 4", "Cell 225 140: 5", "Cell 445 140: 6"},
          {"Cell 5 0: 7", "End 0 120: 7 cells"}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(memoPlacesOf(prepare(report(c.rowHeight))), c.pages) << c.rowHeight;
    }
}

}  // namespace
}  // namespace tarn::engine
