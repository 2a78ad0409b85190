// Subreports: the page a TfrxSubreport names prints inside its box each time the band holding it
// prints, its rows chosen by the holding band's row, and never as a page of its own.
#include <gtest/gtest.h>

#include <string>

#include "PreparedPlaces.h"
#include "TestFiles.h"
#include "engine/report/Fr3Reader.h"
#include "engine/report/Report.h"
#include "platform/LocaleFormats.h"
#include "platform/TextCodec.h"

namespace tarn::engine {
namespace {

using test::memoPlacesOf;
using Places = std::vector<std::vector<std::string>>;

class SubreportPagesTest : public ::testing::Test {
protected:
    void SetUp() override { platform::setLocaleFormatsForTesting(platform::LocaleFormats{}); }
    void TearDown() override { platform::resetLocaleFormats(); }
};

// Each customer's band (40 pixels) holds the orders page's subreport 30 pixels in and 20 down;
// the orders there are filtered by the customer's Id. The band grows to the subreport's end:
// Ada's orders end at 92, where Bo's band starts; Bo has none and keeps the band's 40 pixels.
TEST_F(SubreportPagesTest, ASubreportPrintsItsPageInItsBoxForEachRowOfTheBandHoldingIt) {
    Report report;
    report.loadFromFile(test::dataFile("bands/subreport_orders_cpp.fr3"));
    report.prepareReport();
    const Places expected{{
        "CustomerMemo 0 0: 1. Ada",
        "OrdersHeadMemo 30 20:   orders of Ada",
        "OrderMemo 30 38:   1 pen 2.5",
        "OrderMemo 30 56:   2 pad 1.25",
        "OrdersFootMemo 30 74:   2 for 3.75",
        "CustomerMemo 0 92: 2. Bo",
        "CustomerMemo 0 132: 3. Cy",
        "OrdersHeadMemo 30 152:   orders of Cy",
        "OrderMemo 30 170:   1 ink 4",
        "OrderMemo 30 188:   2 nib 0.75",
        "OrdersFootMemo 30 206:   2 for 4.75",
        "CustomersFootMemo 0 224: 3 customers, 8.5 in all",
    }};
    EXPECT_EQ(memoPlacesOf(report.preparedPages()), expected);
    EXPECT_TRUE(report.warnings().empty());
}

// A subreport under a memo and above a memo of its band: the rows below the band start under
// the subreport's rows and what the band holds under the box (10 pixels). The subreport's rows
// that reach past the page's foot go on to the next page, still in the box.
TEST_F(SubreportPagesTest, RowsBelowASubreportStartUnderItAndItsRowsBreakOverPages) {
    const std::string report = R"(<?xml version="1.0"?>
<TfrxReport ScriptLanguage="PascalScript">
  <TfrxReportPage Name="Page1" PaperWidth="210" PaperHeight="100" LeftMargin="10" TopMargin="10" RightMargin="10" BottomMargin="10">
    <TfrxMasterData Name="Holder" Top="0" Height="50" RowCount="2">
      <TfrxMemoView Name="Above" Left="0" Top="0" Width="200" Height="20" Text="holder [Line#]"/>
      <TfrxSubreport Name="Box" Left="40" Top="20" Width="200" Height="20" Page="Inner"/>
    </TfrxMasterData>
    <TfrxMasterData Name="After" Top="100" Height="20" RowCount="1">
      <TfrxMemoView Name="Below" Left="0" Top="0" Width="200" Height="20" Text="after [Line#] on [Page#]"/>
    </TfrxMasterData>
  </TfrxReportPage>
  <TfrxReportPage Name="Inner">
    <TfrxMasterData Name="InnerRows" Top="0" Height="30" RowCount="5">
      <TfrxMemoView Name="Inner" Left="0" Top="0" Width="150" Height="20" Text="inner [Line#]"/>
    </TfrxMasterData>
  </TfrxReportPage>
</TfrxReport>)";
    Report prepared;
    prepared.loadFromDocument(readFr3(report, "subreport.fr3"));
    prepared.prepareReport();
    // Holder 1: inner rows from 20 to 170, the band ends at 170 + 10. Holder 2 at 180: its rows
    // at 200, 230 and 260 fit (to 290 of 302.36); the fourth goes on to page 2 at the top, in
    // the box, and the band ends under the fifth (60 + 10).
    const Places expected{
        {"Above 0 0: holder 1", "Inner 40 20: inner 1", "Inner 40 50: inner 2",
         "Inner 40 80: inner 3", "Inner 40 110: inner 4", "Inner 40 140: inner 5",
         "Above 0 180: holder 2", "Inner 40 200: inner 1", "Inner 40 230: inner 2",
         "Inner 40 260: inner 3"},
        {"Inner 40 0: inner 4", "Inner 40 30: inner 5", "Below 0 70: after 1 on 2"}};
    EXPECT_EQ(memoPlacesOf(prepared.preparedPages()), expected);
}

// A subreport naming its own page prints nothing more (the page is printed once, as itself), and
// the page bands and columns of a page that prints inside a subreport are said not to print.
TEST_F(SubreportPagesTest, APageNamingItselfPrintsOnceAndPageBandsInASubreportAreReported) {
    const std::string report = R"(<?xml version="1.0"?>
<TfrxReport ScriptLanguage="PascalScript">
  <TfrxReportPage Name="Page1" PaperWidth="210" PaperHeight="100" LeftMargin="10" TopMargin="10" RightMargin="10" BottomMargin="10">
    <TfrxMasterData Name="Holder" Top="0" Height="40" RowCount="2">
      <TfrxMemoView Name="Above" Left="0" Top="0" Width="200" Height="20" Text="holder [Line#]"/>
      <TfrxSubreport Name="Itself" Left="0" Top="20" Width="200" Height="20" Page="Page1"/>
      <TfrxSubreport Name="Box" Left="40" Top="20" Width="200" Height="20" Page="Inner"/>
    </TfrxMasterData>
  </TfrxReportPage>
  <TfrxReportPage Name="Inner" Columns="2">
    <TfrxPageHeader Name="InnerHead" Top="0" Height="20"/>
    <TfrxOverlay Name="InnerOverlay" Top="60" Height="20"/>
    <TfrxMasterData Name="InnerRows" Top="30" Height="20" RowCount="1">
      <TfrxMemoView Name="Inner" Left="0" Top="0" Width="150" Height="20" Text="inner"/>
    </TfrxMasterData>
  </TfrxReportPage>
</TfrxReport>)";
    Report prepared;
    prepared.loadFromDocument(readFr3(report, "itself.fr3"));
    prepared.prepareReport();
    const Places expected{{"Above 0 0: holder 1", "Inner 40 20: inner", "Above 0 40: holder 2",
                           "Inner 40 60: inner"}};
    EXPECT_EQ(memoPlacesOf(prepared.preparedPages()), expected);
    std::vector<std::string> warnings;  // by their line in the file
    for (const auto& warning : prepared.warnings()) {
        warnings.push_back(platform::utf16ToUtf8(warning.object) + ": " + warning.message);
    }
    const std::vector<std::string> expectedWarnings{
        "Inner: Columns 2 is not laid out on a page that prints inside a subreport",
        "InnerHead: TfrxPageHeader is not printed: its page prints inside a subreport",
        "InnerOverlay: TfrxOverlay is not printed: its page prints inside a subreport"};
    EXPECT_EQ(warnings, expectedWarnings);
}

}  // namespace
}  // namespace tarn::engine
