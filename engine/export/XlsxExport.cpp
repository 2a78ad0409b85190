// Writes printed band lines as a workbook.
#include "engine/export/XlsxExport.h"

#include <QChar>
#include <algorithm>
#include <cmath>

#include "engine/export/XlsxWorkbook.h"
#include "engine/render/TextBlock.h"
#include "engine/value/DateTimeValue.h"

namespace tarn::report_export {
namespace {

// Spreadsheets count days from 1899-12-30 as we do, but hold a 1900-02-29 that never was and
// show nothing before 1900: dates before 1900-03-01 are written as their text.
constexpr double kFirstSharedDay = 61;
constexpr double kSecondsPerDay = 86400;
// Column widths in digits: the default width at least, and no column wider than a screen.
constexpr double kNarrowest = 8.43;
constexpr double kWidest = 80;
constexpr double kCellPadding = 2;

bool isDate(const Cell& cell) {
    return cell.shown.kind == engine::ShownKind::DateTime &&
           script::isDateTimeInRange(cell.shown.value) && cell.shown.value >= kFirstSharedDay;
}

bool isNumber(const Cell& cell) {
    return cell.shown.kind == engine::ShownKind::Number && std::isfinite(cell.shown.value);
}

bool hasTime(double days) {
    return script::decodeDateTime(days).time != platform::CivilTime{};
}

// The longest of the cell's lines, in characters.
std::size_t longestLine(const std::u16string& text) {
    std::size_t longest = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        auto end = text.find(u'\n', start);
        end = end == std::u16string::npos ? text.size() : end;
        std::size_t length = end - start;
        if (length > 0 && text[end - 1] == u'\r') {
            --length;
        }
        longest = std::max(longest, length);
        start = end + 1;
    }
    return longest;
}

// What the cell shows in its column: the memo's longest line, a date in the sheet's format.
double shownWidth(const Cell& cell) {
    const auto lineWidth = static_cast<double>(longestLine(cell.text));
    if (!isDate(cell)) {
        return lineWidth;
    }
    return std::max(lineWidth, hasTime(cell.shown.value) ? 19.0 : 10.0);
}

void writeCell(XlsxWorkbook& book, std::size_t row, std::size_t column, const Cell& cell) {
    if (isNumber(cell)) {
        book.writeNumber(row, column, cell.shown.value, XlsxStyle::Plain, cell.bold);
    } else if (isDate(cell)) {
        // To the second, as the format shows it: a time a hair before midnight is the next day.
        const double days = std::round(cell.shown.value * kSecondsPerDay) / kSecondsPerDay;
        book.writeNumber(row, column, days, hasTime(days) ? XlsxStyle::DateTime : XlsxStyle::Date,
                         cell.bold);
    } else {
        const std::string text = cellText(cell);
        const bool lines = text.find('\n') != std::string::npos;
        book.writeText(row, column, text, lines ? XlsxStyle::Wrapped : XlsxStyle::Plain, cell.bold);
    }
}

std::vector<double> columnWidths(const std::vector<Row>& rows) {
    std::vector<double> widths;
    for (const Row& row : rows) {
        widths.resize(std::max(widths.size(), row.size()), kNarrowest);
        for (std::size_t i = 0; i < row.size(); ++i) {
            const double shown = shownWidth(row[i]) + kCellPadding;
            widths[i] = std::clamp(shown, widths[i], kWidest);
        }
    }
    return widths;
}

}  // namespace

bool mostlyRightToLeft(const std::vector<Row>& rows) {
    long balance = 0;
    for (const Row& row : rows) {
        for (const Cell& cell : row) {
            if (cell.shown.kind != engine::ShownKind::Text) {
                continue;
            }
            if (cell.rightToLeft || render::startsRightToLeft(cell.text)) {
                ++balance;
            } else if (std::any_of(cell.text.begin(), cell.text.end(), [](char16_t c) {
                           return QChar(c).direction() == QChar::DirL;
                       })) {
                --balance;
            }
        }
    }
    return balance > 0;
}

void exportXlsx(const std::vector<engine::PreparedPage>& pages, const std::filesystem::path& path) {
    const std::vector<Row> rows = bandLines(pages);
    XlsxWorkbook book(path);
    if (mostlyRightToLeft(rows)) {
        book.setRightToLeft();
    }
    const std::vector<double> widths = columnWidths(rows);
    for (std::size_t column = 0; column < widths.size(); ++column) {
        book.setColumnWidth(column, widths[column]);
    }
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (std::size_t column = 0; column < rows[row].size(); ++column) {
            writeCell(book, row, column, rows[row][column]);
        }
    }
    book.close();
}

}  // namespace tarn::report_export
