// The warnings of `check`: what a report file holds that the engine does not lay out, draw or
// raise is listed with its line and object; files the engine handles whole get none.
#include <gtest/gtest.h>

#include "TestFiles.h"
#include "engine/report/Report.h"
#include "platform/TextCodec.h"

namespace tarn::engine {
namespace {

std::vector<std::string> warningsOf(const std::string& file) {
    Report report;
    report.loadFromFile(test::dataFile(file));
    std::vector<std::string> lines;
    for (const auto& w : report.warnings()) {
        lines.push_back(std::to_string(w.line) + " " + platform::utf16ToUtf8(w.object) + ": " +
                        w.message);
    }
    return lines;
}

TEST(UnhandledPartsTest, NamesEveryPartThatIsNotLaidOut) {
    EXPECT_EQ(
        warningsOf("bands/unhandled_parts.fr3"),
        (std::vector<std::string>{
            "2 TfrxReport: the event OnStartReport (Start) is not raised",
            "3 Customers: data sets of class TfrxDBDataset are not read: bands over it print no "
            "rows",
            "5 Rows: the data set Customers is not in the report (a set the program that made the "
            "file supplied): the band prints no rows",
            "6 M: AutoWidth True is not laid out yet",
            "6 M: the event OnClick (Clicked) is not raised",
            "7 R: rich text: its pictures are not drawn",
            "10 F2: TfrxFooter has no place in the layout here (no data band it belongs to, or a "
            "second band of its kind): it is not printed",
            "11 Sub: the subreport's Page Nowhere is no report page of the report: it prints "
            "nothing",
        }));
}

// Barcodes and check boxes are drawn: only what of them is not is named.
TEST(UnhandledPartsTest, NamesWhatOfBarcodesAndCheckBoxesIsNotDrawn) {
    EXPECT_EQ(warningsOf("views/undrawn_parts.fr3"),
              (std::vector<std::string>{
                  "7 Maxi: BarType bcCodeMaxiCode is not drawn yet: the box stays empty",
                  "8 Turned: the text of turned bars is not drawn yet",
                  "10 Box: the check mark csStar is not drawn yet",
              }));
}

TEST(UnhandledPartsTest, FilesTheEngineHandlesWholeHaveNone) {
    for (const char* file :
         {"bands/groups_pascal.fr3", "bands/sort_filter_pascal.fr3", "bands/page_totals_pascal.fr3",
          "bands/master_detail_cpp.fr3", "bands/child_bands_cpp.fr3", "bands/page_bands_cpp.fr3",
          "bands/growing_cpp.fr3", "bands/split_memo_pascal.fr3", "bands/split_totals_cpp.fr3",
          "original_invoice.fr3", "views/ean13.fr3", "views/scanned_codes.fr3",
          "views/check_boxes.fr3"}) {
        EXPECT_EQ(warningsOf(file), std::vector<std::string>{}) << file;
    }
}

}  // namespace
}  // namespace tarn::engine
