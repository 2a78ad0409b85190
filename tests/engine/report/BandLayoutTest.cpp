// Rows from data sets, as report authors lay them out: groups two deep with their footers and
// totals, sorting and filtering, page totals with a page break inside a group, master and detail
// bands, child bands and page options, and totals read by the bands' script code. Each case is a
// small report file; the expected pages are the texts a reader sees, page by page.
#include <gtest/gtest.h>

#include "TestFiles.h"
#include "engine/report/Report.h"
#include "engine/script/RunLimit.h"
#include "engine/value/ScriptError.h"
#include "platform/LocaleFormats.h"
#include "platform/TextCodec.h"

namespace tarn::engine {
namespace {

using Pages = std::vector<std::vector<std::string>>;

Pages textsOf(const std::vector<PreparedPage>& pages) {
    Pages texts;
    for (const auto& page : pages) {
        auto& lines = texts.emplace_back();
        for (const auto& item : page.items) {
            if (const auto* text = std::get_if<PreparedText>(&item)) {
                lines.push_back(platform::utf16ToUtf8(text->text));
            }
        }
    }
    return texts;
}

class BandLayoutTest : public ::testing::Test {
protected:
    void SetUp() override { platform::setLocaleFormatsForTesting(platform::LocaleFormats{}); }
    void TearDown() override { platform::resetLocaleFormats(); }

    Pages prepared(const std::string& file) {
        Report report;
        report.loadFromFile(test::dataFile("bands/" + file));
        report.prepareReport();
        return textsOf(report.preparedPages());
    }
};

struct LayoutCase {
    const char* file;
    Pages pages;
};

TEST_F(BandLayoutTest, PrintsThePagesAReaderExpects) {
    const LayoutCase cases[] = {
        // Groups two deep: each footer totals its own group; the row keeps a running total.
        {"groups_pascal.fr3",
         {{"North",
           "  Ames",
           "    10 run 10",
           "    20 run 30",
           "  Ames 30 (2)",
           "  Bly",
           "    5 run 35",
           "  Bly 5 (1)",
           "North 35 (3) max 20 min 5",
           "South",
           "  Cary",
           "    7 run 42",
           "    3 run 45",
           "  Cary 10 (2)",
           "South 10 (2) max 7 min 3",
           "West",
           "  Dale",
           "    1 run 46",
           "  Dale 1 (1)",
           "West 1 (1) max 1 min 1",
           "Total 46 (6) avg 7.66666666666667"}}},
        // Amounts above 3, largest first; equal keys would keep the set's order. After the
        // band, the set stands past its last row: its fields read empty.
        {"sort_filter_pascal.fr3",
         {{"Ames 20", "Ames 10", "Cary 7", "Bly 5", "4 rows", "after the rows: ."}}},
        // The page footer totals the rows printed on its page, the page header carries the
        // total of the pages before forward; the South header moves on with its first row and
        // is not left at the foot of page 1.
        {"page_totals_pascal.fr3",
         {{"Page 1 of 2", "brought forward 0", "North", "  10", "  20", "  5", "North 35",
           "page sum 35 rows 3"},
          {"Page 2 of 2", "brought forward 35", "South", "  7", "  3", "South 10", "West", "  1",
           "West 1", "page sum 11 rows 3"}}},
        // Each customer's orders under it, found by the detail's filter on the master's field;
        // Bo has none, so neither header nor footer of the detail prints for Bo.
        {"master_detail_cpp.fr3",
         {{"1. Ada", "  orders of Ada", "  1 pen 2.5", "  2 pad 1.25", "  2 for 3.75", "2. Bo",
           "3. Cy", "  orders of Cy", "  1 ink 4", "  2 nib 0.75", "  2 for 4.75",
           "3 customers, 8.5 in all"}}},
        // A hidden child band hides its own child; the page header skips page 1; the summary
        // starts a new page.
        {"child_bands_cpp.fr3",
         {{"row 1", "row 2", "note 2", "more 2", "row 3"}, {"header 2", "the end"}}},
        // Column header and footer on every page (the footer's total is its page's);
        // OnAfterData after each row is read, the page's OnBeforePrint on each page; no page
        // footer on the last page.
        {"page_bands_cpp.fr3",
         {{"header 1", "column header", "row 1 read 1", "row 2 read 2", "row 3 read 3",
           "row 4 read 4", "footer 1", "column footer 4"},
          {"header 2", "column header", "row 5 read 5", "rows read 5, pages begun 2",
           "column footer 1"}}},
        // Totals read in script code, where no memo asks for them. A group footer's handler
        // totals its group (the built-in Min still takes two numbers).
        {"script_group_totals_pascal.fr3",
         {{"North", "  10", "  20", "  5", "North 35 (3) max 20 min 5", "South", "  7", "  3",
           "South 10 (2) max 7 min 3", "West", "  1", "West 1 (1) max 1 min 1"}}},
        // A page footer's handler totals its page, which breaks inside a group.
        {"script_page_totals_cpp.fr3",
         {{"header 1", "North", "  10", "  20", "page sum 30 rows 2"},
          {"header 2", "North", "  5", "North end", "South", "  7", "page sum 12 rows 2"},
          {"header 3", "South", "  3", "South end", "West", "  1", "West end",
           "page sum 4 rows 2"}}},
        // The summary's handler totals both pages; a call without a band totals the page's
        // first data band.
        {"script_summary_total_cpp.fr3",
         {{"  10", "  20", "  5", "  7"}, {"  3", "  1", "Total 46 rows 6 avg 7.67 max 20"}}},
        // A data band's OnAfterData reads the rows printed before the one just read, across
        // groups; its OnAfterPrint counts the row itself.
        {"script_running_total_pascal.fr3",
         {{"North", "  10", "before 0", "  20", "before 10", "  5", "before 30", "South", "  7",
           "before 35", "  3", "before 42", "West", "  1", "before 45", "last 46"}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(prepared(c.file), c.pages) << c.file;
    }
}

// What goes wrong in a data band is said, naming the object, instead of printing less.
TEST_F(BandLayoutTest, FaultsInDataBandsNameTheObject) {
    const auto original = test::readBytes(test::dataFile("bands/sort_filter_pascal.fr3"));
    const struct {
        const char* find;
        const char* replace;
        const char* message;
    } cases[] = {
        {"Sort=\"Amount DESC; City\"", "Sort=\"Nope\"",
         "Rows: Sort: the data set Sales has no field Nope"},
        {"RangeEnd=\"reCount\"", "RangeEnd=\"reLast\"",
         "Rows: the data set Sales: the data set has no end: its RangeEnd is reLast and it has "
         "no OnCheckEOF handler (give RangeEnd reCount and RangeEndCount)"},
        {"[Sales.&quot;City&quot;] [Sales", "[Sales.&quot;Town&quot;] [Sales",
         "RowMemo: the data set Sales has no field Town"},
        {"[COUNT(Rows)] rows", "[COUNT(Foot)] rows",
         "FootMemo: an aggregate names Foot, which is not a data band"},
    };
    for (const auto& c : cases) {
        auto text = original;
        auto at = text.find(c.find);
        ASSERT_NE(at, std::string::npos) << c.find;
        text.replace(at, std::string_view(c.find).size(), c.replace);
        fakes::TempFolder folder;
        auto path = folder.path() / "broken.fr3";
        test::writeBytes(path, text);
        Report report;
        report.loadFromFile(path);
        try {
            report.prepareReport();
            ADD_FAILURE() << "no error for " << c.replace;
        } catch (const script::ScriptError& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.replace;
        }
    }
}

// An aggregate in script code needs a band whose event runs it and a data band to total: a call
// in the main block or a data set's event fails where it stands, a band that is no data band
// fails when the script compiles.
TEST_F(BandLayoutTest, ScriptAggregatesOutsideBandsNameTheirPlace) {
    const std::string noBand =
        "SUM has no band to total in: it is called outside the events of the report's bands and "
        "pages";
    const struct {
        const char* file;
        const char* find;  // "": the file as it is
        const char* replace;
        std::string message;
        int line;
        int column;
    } cases[] = {
        {"script_outside_band_cpp.fr3", "", "", noBand, 4, 15},
        {"script_running_total_pascal.fr3", "Row := 0;",
         "Row := 0 * SUM(&lt;Sales.&quot;Amount&quot;&gt;, Rows);", noBand, 9, 14},
        {"script_running_total_pascal.fr3", "&quot;Amount&quot;&gt;, Rows));",
         "&quot;Amount&quot;&gt;, RunMemo));", "SUM names RunMemo, which is not a data band", 24,
         52},
    };
    for (const auto& c : cases) {
        auto text = test::readBytes(test::dataFile(std::string("bands/") + c.file));
        if (*c.find) {
            auto at = text.find(c.find);
            ASSERT_NE(at, std::string::npos) << c.find;
            text.replace(at, std::string_view(c.find).size(), c.replace);
        }
        fakes::TempFolder folder;
        const auto path = folder.path() / c.file;
        test::writeBytes(path, text);
        Report report;
        report.loadFromFile(path);
        try {
            report.prepareReport();
            ADD_FAILURE() << "no error for " << c.file << " " << c.replace;
        } catch (const script::ScriptError& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.file << " " << c.replace;
            EXPECT_EQ(e.position().file, path.string()) << c.file << " " << c.replace;
            EXPECT_EQ(e.position().line, c.line) << c.file << " " << c.replace;
            EXPECT_EQ(e.position().column, c.column) << c.file << " " << c.replace;
        }
    }
}

// A report that runs away stops: at the page limit with a message, on a cancel between rows even
// where no script runs, and the host hears of each page on the way.
TEST_F(BandLayoutTest, ARunawayReportStopsAtThePageLimitOrOnCancel) {
    auto text = test::readBytes(test::dataFile("bands/child_bands_cpp.fr3"));
    const std::string_view rows = "RowCount=\"3\"";
    text.replace(text.find(rows), rows.size(), "RowCount=\"2147483648\"");
    fakes::TempFolder folder;
    const auto path = folder.path() / "runaway.fr3";
    test::writeBytes(path, text);
    Report report;
    report.loadFromFile(path);
    report.setPageLimit(40);
    int told = 0;
    report.setProgressCallback([&](int pages) { told = pages; });
    try {
        report.prepareReport();
        ADD_FAILURE() << "no error at the page limit";
    } catch (const script::ScriptError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Page1: the report has more than 40 pages, the most one preparation makes: it "
                  "was stopped there");
    }
    EXPECT_EQ(told, 40);

    auto limit = std::make_shared<script::RunLimit>();
    report.setRunLimit(limit);
    report.setPageLimit(Report::kDefaultPageLimit);
    report.setProgressCallback([&](int pages) {
        if (pages == 3) {
            limit->cancel();
        }
    });
    EXPECT_THROW(
        {
            try {
                report.prepareReport();
            } catch (const script::RunStoppedError& e) {
                EXPECT_EQ(std::string(e.what()), "Run cancelled while laying out page 3");
                throw;
            }
        },
        script::RunStoppedError);
}

}  // namespace
}  // namespace tarn::engine
