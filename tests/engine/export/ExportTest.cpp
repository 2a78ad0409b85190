// The exports beside PDF as their users open them: CSV read back cell by cell, the HTML a
// browser is given, PNG files read back as images.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/export/BandLines.h"
#include "engine/export/CsvExport.h"
#include "engine/export/HtmlExport.h"
#include "engine/export/PngExport.h"
#include "engine/export/ReportExport.h"
#include "engine/report/ReportError.h"
#include "fakes/QtEnvironment.h"
#include "fakes/TempFolder.h"

namespace tarn::report_export {
namespace {

using namespace tarn::engine;

// Built at namespace scope, so a QGuiApplication exists before any test here draws.
// ScannedBarcodesTest.cpp in the same program uses this one and makes none of its own. The pointer
// itself is never read.
[[maybe_unused]] const auto* const kQtEnvironment = fakes::addQtEnvironment<QGuiApplication>();

// Every memo is 100 by 20, so each test places a memo by its top-left corner alone. The empty
// ShownValue default marks plain text, which the exports are expected to write as the memo's text.
PreparedText memoAt(double left, double top, std::u16string text, ShownValue shown = {}) {
    PreparedText memo;
    memo.rect = {left, top, 100, 20};
    memo.text = std::move(text);
    memo.shown = shown;
    return memo;
}

// A small reader of RFC 4180 CSV: records of fields, quotes doubled inside quoted fields.
std::vector<std::vector<std::string>> readCsv(std::string text) {
    // Drops the UTF-8 mark when the file starts with it, so the mark does not end up inside the
    // first field.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) {
        text.erase(0, 3);
    }
    // Parsing starts with one record holding one empty field. A comma opens a new field in the
    // last record, and CR LF opens a new record, so "a,b\r\n" becomes {{"a","b"},{""}} before the
    // final pop.
    std::vector<std::vector<std::string>> records(1, std::vector<std::string>(1));
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // Inside quotes, a doubled quote stands for one quote and skips its partner: "He said
            // ""fine""" reads back as He said "fine".
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                records.back().back() += '"';
                ++i;
            } else if (c == '"') {
                // A lone quote ends quoting. Anything after it up to the next comma is still added
                // to the same field.
                quoted = false;
            } else {
                // Inside quotes, commas, CR and LF are kept as text. This is how a memo with a
                // line break stays one field.
                records.back().back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            records.back().emplace_back();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            records.emplace_back(1);
            ++i;
        } else {
            records.back().back() += c;
        }
    }
    // This assumes the text ends with CR LF. Without it, the last real record would be the one
    // dropped.
    records.pop_back();  // after the last CR LF
    return records;
}

// Two pages: a header line, two band lines whose memos were placed right to left in the file,
// a memo one pixel lower that still belongs to its line, blank memos, a barcode's digits under
// its bars that belong to the line of the barcode's top, a second page.
std::vector<PreparedPage> twoPages() {
    PreparedPage first;
    first.items.emplace_back(memoAt(10, 10, u"Sales, by day"));
    // Added before the memos at x 10 and 150, yet expected last in its row. The CSV orders a line
    // by left edge, not by the order items were added.
    first.items.emplace_back(memoAt(300, 40, u"1,234.50", {ShownKind::Number, 1234.5}));
    // Top 41 against 40 is one unit lower, yet the memo is expected in the same row as the memos
    // at 40.
    first.items.emplace_back(memoAt(10, 41, u"2026-12-13", {ShownKind::DateTime, 46369}));
    first.items.emplace_back(memoAt(150, 40, u"He said \"fine\""));
    // Only spaces. No row is expected for top 70, so a line made only of blank memos yields no
    // record.
    first.items.emplace_back(memoAt(10, 70, u"   "));
    first.items.emplace_back(memoAt(10, 100, u"جمع فروش"));
    // The text holds CR LF, but the expected field holds a lone LF.
    first.items.emplace_back(memoAt(150, 100, u"two\r\nlines"));
    PreparedText digits = memoAt(300, 130, u"6261001000015");
    // Top 130 minus rowRise 30 is 100, the top of the Persian memo's line. That is why the digits
    // end that row instead of starting a fourth one.
    digits.rowRise = 30;
    first.items.emplace_back(digits);
    PreparedPage second;
    // The second page continues the same CSV file, right after the first page's three records.
    second.items.emplace_back(memoAt(10, 10, u"-0.25", {ShownKind::Number, -0.25}));
    return {first, second};
}

TEST(ExportTest, CsvHasARowPerPrintedLineWithNumbersAndDatesAsValues) {
    fakes::TempFolder folder;
    const auto path = folder / "out.csv";
    exportCsv(twoPages(), path);
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The export must write the UTF-8 mark at offset 0, not just somewhere in the file.
    EXPECT_EQ(bytes.rfind("\xEF\xBB\xBF", 0), 0U) << "UTF-8 marked for spreadsheets";
    const std::vector<std::vector<std::string>> expected{
        {"Sales, by day"},
        {"2026-12-13", "He said \"fine\"", "1234.5"},
        {"جمع فروش", "two\nlines", "6261001000015"},
        {"-0.25"},
    };
    // The number cell holds 1234.5, its value, and not the shown 1,234.50.
    EXPECT_EQ(readCsv(bytes), expected);
}

TEST(ExportTest, DatesAreWrittenInIsoForm) {
    struct Case {
        double days;
        const char* expected;
    };
    // 46369.5 is half a day later and gains a 12:00:00 time, while whole days print the date
    // alone. 45657.999999999 is under a tenth of a millisecond before midnight, so it rounds into
    // the next day. -109511 checks days before the start of the count.
    for (const Case& c :
         {Case{46369, "2026-12-13"}, Case{46369.5, "2026-12-13 12:00:00"}, Case{2, "1900-01-01"},
          Case{-109511, "1600-03-01"}, Case{45657.999999999, "2025-01-01"}}) {
        EXPECT_EQ(isoDateText(c.days), c.expected) << c.days;
    }
}

TEST(ExportTest, HtmlShowsEachPageOrTheOneAskedFor) {
    auto pages = twoPages();
    // One memo carries markup characters, the right-to-left flag and a red fill, and each of these
    // is looked for separately below.
    auto rtl = memoAt(10, 130, u"<b>&");
    rtl.rightToLeft = true;
    rtl.fill = Rgb{255, 0, 0};
    pages[0].items.emplace_back(rtl);
    PreparedShape shape;
    shape.kind = ShapeKind::Ellipse;
    pages[1].items.emplace_back(shape);
    PreparedShape bar;  // a barcode's bar: its fill alone
    bar.fill = Rgb{};
    bar.framed = false;
    pages[1].items.emplace_back(bar);
    // With no page argument, every page is written, one class="page" element each.
    const QString all = QString::fromStdString(htmlText(pages));
    EXPECT_EQ(all.count(QStringLiteral("class=\"page\"")), 2);
    EXPECT_TRUE(all.contains(QStringLiteral("&lt;b&gt;&amp;"))) << "text is escaped";
    EXPECT_TRUE(all.contains(QStringLiteral("dir=\"rtl\"")));
    EXPECT_TRUE(all.contains(QStringLiteral("background:#ff0000")));
    EXPECT_TRUE(all.contains(QStringLiteral("<ellipse")));
    EXPECT_TRUE(all.contains(QStringLiteral(" fill=\"#000000\"/>"))) << "a bar has no stroke";
    EXPECT_TRUE(all.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    EXPECT_TRUE(all.contains(QString::fromUtf8("جمع فروش")));

    // Page numbers are 1-based, so 2 picks the second page and leaves out the first page's title.
    const QString second = QString::fromStdString(htmlText(pages, 2));
    EXPECT_EQ(second.count(QStringLiteral("class=\"page\"")), 1);
    EXPECT_FALSE(second.contains(QStringLiteral("Sales, by day")));
    fakes::TempFolder folder;
    // Asking for page 3 of two throws, and no partly written file is left behind.
    EXPECT_THROW(exportHtml(pages, folder / "x.html", 3), ReportError);
    EXPECT_FALSE(std::filesystem::exists(folder / "x.html"));
}

TEST(ExportTest, PngIsAFileAPageAtItsSize) {
    fakes::TempFolder folder;
    auto pages = twoPages();
    PreparedShape filled;
    filled.rect = {200, 200, 100, 100};
    filled.fill = Rgb{0, 0, 255};
    filled.frameColor = Rgb{0, 0, 255};
    pages[1].items.emplace_back(filled);
    // A bar without outline ends at its edge: 64 px and 96 px are whole dots at 150 dpi.
    PreparedShape bar;
    bar.rect = {64, 200, 32, 100};
    bar.fill = Rgb{};
    bar.framed = false;
    pages[1].items.emplace_back(bar);
    // A .png target for two pages writes one file per page, numbered from 1, and nothing under the
    // given name.
    exportPages(pages, folder / "out.png");
    EXPECT_FALSE(std::filesystem::exists(folder / "out.png"));
    const QImage second(QString::fromStdString((folder / "out-2.png").string()));
    ASSERT_FALSE(second.isNull());
    EXPECT_TRUE(std::filesystem::exists(folder / "out-1.png"));
    // At 150 dots per inch the scale is 1.5625, so the bar from x 64 to 96 covers pixel columns
    // 100 to 149.
    const double scale = kPngDotsPerInch / 96;
    EXPECT_EQ(second.width(), static_cast<int>(std::lround(210 * kPixelsPerMm * scale)));
    // The filled square's centre is 250 (200 + 100 / 2), which becomes pixel 390 after scaling.
    EXPECT_EQ(second.pixelColor(static_cast<int>(250 * scale), static_cast<int>(250 * scale)),
              QColor(0, 0, 255));
    // Column 149 is the bar's last column and column 150 the first one past it. Column 99 lies
    // just before the bar.
    EXPECT_EQ(second.pixelColor(149, 400), QColor(0, 0, 0));
    EXPECT_EQ(second.pixelColor(150, 400), QColor(255, 255, 255)) << "no outline past the bar";
    EXPECT_EQ(second.pixelColor(99, 400), QColor(255, 255, 255)) << "no outline before the bar";

    // A single page keeps the given name. Twelve pages get two-digit numbers, so the names sort in
    // page order.
    EXPECT_EQ(pngFileNames("r/out.png", 1), (std::vector<std::filesystem::path>{"r/out.png"}));
    EXPECT_EQ(pngFileNames("out.png", 12)[0], std::filesystem::path("out-01.png"));
    EXPECT_EQ(pngFileNames("out.png", 12)[11], std::filesystem::path("out-12.png"));
}

TEST(ExportTest, AnExtensionWithoutAnExportIsRefusedByName) {
    fakes::TempFolder folder;
    try {
        exportPages(twoPages(), folder / "out.docx");
        FAIL() << "no error";
    } catch (const ReportError& error) {
        // The message has to name the refused extension.
        EXPECT_NE(std::string(error.what()).find(".docx"), std::string::npos) << error.what();
    }
    // Extensions match without regard to case.
    EXPECT_TRUE(canExportTo("A.CSV"));
    EXPECT_TRUE(canExportTo("a.XLSX"));
    EXPECT_FALSE(canExportTo("a.xls"));
    // An unwritable folder is reported as a ReportError like the other export failures.
    EXPECT_THROW(exportPages(twoPages(), "/nonexistent/folder/out.csv"), ReportError);
}

}  // namespace
}  // namespace tarn::report_export
