// The XLSX export read back with a reader of our own: cell by cell with types, values and
// number formats, the sheet's direction, and the errors of a file that cannot be written.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "XlsxSheetReader.h"
#include "engine/export/ReportExport.h"
#include "engine/export/XlsxExport.h"
#include "engine/report/ReportError.h"
#include "fakes/TempFolder.h"

namespace tarn::report_export {
namespace {

using namespace tarn::engine;

// Every memo is 100 by 20, placed by its top-left corner. Shown defaults to plain text.
PreparedText memoAt(double left, double top, std::u16string text, ShownValue shown = {}) {
    PreparedText memo;
    memo.rect = {left, top, 100, 20};
    memo.text = std::move(text);
    memo.shown = shown;
    return memo;
}

// Two pages: a bold title; a line of a date, a text and a number placed right to left in the
// file; a blank memo; a Persian line one memo short of the line above (an empty cell); a second
// page with a negative number, a date with a time, a date before 1900-03-01 and a number
// without a value.
std::vector<PreparedPage> listing() {
    PreparedPage first;
    auto title = memoAt(10, 10, u"Sales, by day");
    // This is the only bold memo, and A1 is the only cell expected bold.
    title.font.bold = true;
    first.items.emplace_back(title);
    first.items.emplace_back(memoAt(300, 40, u"1,234.50", {ShownKind::Number, 1234.5}));
    // Shown as 13/12/2026, yet A2 is expected to hold the number 46369 with a yyyy-mm-dd format.
    // The value goes into the cell, not the display.
    first.items.emplace_back(memoAt(10, 41, u"13/12/2026", {ShownKind::DateTime, 46369}));
    first.items.emplace_back(memoAt(150, 40, u"He said \"fine\""));
    // The blank memo gets no row. Rows jump from 2 (top 40) to 3 (top 100), and the blank memo is
    // left out of the cell count too.
    first.items.emplace_back(memoAt(10, 70, u"   "));
    first.items.emplace_back(memoAt(10, 100, u"جمع فروش"));
    first.items.emplace_back(memoAt(150, 100, u"two\r\nlines"));
    PreparedPage second;
    // The second page goes on the same sheet: its two lines become rows 4 and 5, after the first
    // page's three.
    second.items.emplace_back(memoAt(10, 10, u"-0.25", {ShownKind::Number, -0.25}));
    second.items.emplace_back(memoAt(10, 40, u"13/12/2026 12:00", {ShownKind::DateTime, 46369.5}));
    // B5 is expected as a string holding the memo's shown text, not as a date serial.
    second.items.emplace_back(memoAt(150, 40, u"01/01/1900", {ShownKind::DateTime, 2}));
    // A NaN number falls back to its shown text, so C5 is the string n/a.
    second.items.emplace_back(memoAt(300, 40, u"n/a", {ShownKind::Number, std::nan("")}));
    return {first, second};
}

TEST(XlsxExportTest, CellsKeepTheirTypesValuesAndFormats) {
    fakes::TempFolder folder;
    const auto path = folder / "out.xlsx";
    // exportPages picks the workbook writer from the .xlsx extension.
    exportPages(listing(), path);
    const XlsxSheetRead sheet = readXlsxSheet(path);

    struct Expected {
        const char* reference;
        const char* type;
        const char* value;
        const char* numberFormat;
        bool bold;
    };
    const Expected expected[] = {
        {"A1", "s", "Sales, by day", "", true},
        {"A2", "n", "46369", "yyyy-mm-dd", false},
        {"B2", "s", "He said \"fine\"", "", false},
        {"C2", "n", "1234.5", "", false},
        {"A3", "s", "جمع فروش", "", false},
        {"B3", "s", "two\nlines", "", false},
        {"A4", "n", "-0.25", "", false},
        {"A5", "n", "46369.5", "yyyy-mm-dd hh:mm:ss", false},
        {"B5", "s", "01/01/1900", "", false},
        {"C5", "s", "n/a", "", false},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.reference);
        ASSERT_EQ(sheet.cells.count(e.reference), 1U);
        const XlsxCellRead& cell = sheet.cells.at(e.reference);
        EXPECT_EQ(cell.type, e.type);
        // Numbers are compared by value, so any decimal spelling of the same double passes.
        if (cell.type == "n") {
            EXPECT_DOUBLE_EQ(std::stod(cell.value), std::stod(e.value));
        } else {
            EXPECT_EQ(cell.value, e.value);
        }
        EXPECT_EQ(cell.numberFormat, e.numberFormat);
        EXPECT_EQ(cell.bold, e.bold);
    }
    // Ten references are expected, so no cell exists beyond the list.
    EXPECT_EQ(sheet.cells.size(), std::size(expected)) << "C3 stays empty, the blank memo too";
    EXPECT_FALSE(sheet.rightToLeft) << "three texts of four read left to right";
    // Each column as wide as its longest text, and a date with a time whole.
    EXPECT_GE(sheet.columnWidths.at(1), 19);
    EXPECT_GE(sheet.columnWidths.at(2), 14);
    EXPECT_GE(sheet.columnWidths.at(3), 8);
}

TEST(XlsxExportTest, APersianFileNameIsWritten) {
    fakes::TempFolder folder;
    // The name comes from a UTF-16 literal, so it does not depend on the narrow encoding.
    const std::filesystem::path persian = folder.path() / std::filesystem::path(u"گزارش فروش.xlsx");
    exportPages(listing(), persian);
    ASSERT_TRUE(std::filesystem::is_regular_file(persian));
    // The reader opens files by their narrow name: it reads a copy.
    std::filesystem::copy_file(persian, folder / "copy.xlsx");
    EXPECT_EQ(readXlsxSheet(folder / "copy.xlsx").cells.at("A3").value, "جمع فروش");
}

TEST(XlsxExportTest, ASheetOfMostlyPersianTextReadsRightToLeft) {
    PreparedPage page;
    // Two Persian texts against one English text. The number below counts for neither side, so the
    // sheet is expected right to left.
    page.items.emplace_back(memoAt(10, 10, u"گزارش فروش"));
    page.items.emplace_back(memoAt(10, 40, u"Total"));
    page.items.emplace_back(memoAt(150, 40, u"جمع"));
    page.items.emplace_back(memoAt(300, 40, u"12,000", {ShownKind::Number, 12000}));
    fakes::TempFolder folder;
    exportXlsx({page}, folder / "fa.xlsx");
    const XlsxSheetRead sheet = readXlsxSheet(folder / "fa.xlsx");
    EXPECT_TRUE(sheet.rightToLeft);
    EXPECT_EQ(sheet.cells.at("A1").value, "گزارش فروش");
}

TEST(XlsxExportTest, DirectionIsDecidedByTheTextsThatHaveOne) {
    const auto cell = [](std::u16string text, bool rightToLeft = false) {
        // Each cell has the given text, an empty shown value (plain text), false, and the memo's
        // right-to-left flag.
        return Cell{std::move(text), {}, false, rightToLeft};
    };
    struct Case {
        const char* name;
        std::vector<Row> rows;
        bool expected;
    };
    const Case cases[] = {
        {"more Persian than English", {{cell(u"جمع"), cell(u"Total")}, {cell(u"فروش")}}, true},
        {"as many of each", {{cell(u"جمع"), cell(u"Total")}}, false},
        {"digits and signs have no direction", {{cell(u"جمع"), cell(u"12-4"), cell(u"---")}}, true},
        {"a memo set to read right to left", {{cell(u"1404/09/22", true)}}, true},
        {"numbers do not count",
         {{cell(u"Total"), Cell{u"جمع", {ShownKind::Number, 1}, false, false}}},
         false},
        {"nothing at all", {}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mostlyRightToLeft(c.rows), c.expected) << c.name;
    }
}

TEST(XlsxExportTest, AFileThatCannotBeWrittenIsAReportErrorNamingIt) {
    fakes::TempFolder folder;
    const auto taken = folder / "taken.xlsx";
    // A directory is made where the workbook should go.
    std::filesystem::create_directory(taken);
    PreparedPage tooLong;
    // 32768 characters is one more than the 32767 named in the expected message.
    tooLong.items.emplace_back(memoAt(10, 10, std::u16string(32768, u'x')));
    struct Case {
        const char* name;
        std::vector<PreparedPage> pages;
        std::filesystem::path path;
        const char* message;
    };
    const Case cases[] = {
        {"a folder that does not exist", listing(), folder / "missing" / "out.xlsx",
         "cannot write the file"},
        {"a folder in the file's place", listing(), taken, "cannot write the file"},
        {"a text longer than a cell holds", {tooLong}, folder / "long.xlsx", "32767 characters"},
    };
    for (const Case& c : cases) {
        try {
            exportXlsx(c.pages, c.path);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const ReportError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                << c.name << ": " << error.what();
            // Each error must name the path that was asked for.
            EXPECT_EQ(error.file(), c.path.string()) << c.name;
        }
    }
    // The failed export must not remove the folder that took the file's place.
    EXPECT_TRUE(std::filesystem::is_directory(taken)) << "the folder in the file's place stays";
    // The over-long text leaves no partial workbook behind.
    EXPECT_FALSE(std::filesystem::exists(folder / "long.xlsx"));
}

}  // namespace
}  // namespace tarn::report_export
