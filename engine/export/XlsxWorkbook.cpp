// Writes a workbook through libxlsxwriter.
#include "engine/export/XlsxWorkbook.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <system_error>

#include "engine/report/ReportError.h"
#include "platform/TextCodec.h"

namespace tarn::report_export {
namespace {

// Day numbers as a reader of the file expects them, the time to the second.
constexpr const char* kDateFormat = "yyyy-mm-dd";
constexpr const char* kDateTimeFormat = "yyyy-mm-dd hh:mm:ss";

// Turns a libxlsxwriter error code into the text of a ReportError. The string-length and
// index-range errors get a message that names the sheet's limit; any other code gets the library's
// own description after a fixed prefix.
std::string messageOf(lxw_error error) {
    switch (error) {
        case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
            return "a text is longer than the 32767 characters a spreadsheet cell holds";
        case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE:
            return "the report has more lines (1048576) or memos on a line (16384) than a sheet "
                   "holds";
        default:
            return std::string("cannot write the file: ") + lxw_strerror(error);
    }
}

}  // namespace

// The unique_ptr's deleter. It runs only while the workbook is still owned, for instance when the
// constructor throws or the object is dropped without close(). close() releases the pointer first,
// so this deleter never frees a closed workbook.
void XlsxWorkbook::Free::operator()(lxw_workbook* workbook) const noexcept {
    lxw_workbook_free(workbook);
}

XlsxWorkbook::XlsxWorkbook(const std::filesystem::path& path) : m_path(path) {
    // libxlsxwriter takes file names in UTF-8 (on Windows it opens them by their wide name).
    m_workbook.reset(workbook_new(platform::pathToUtf8(path).c_str()));
    // When workbook_new fails, m_sheet stays null, so the single test below covers both failures.
    // If only the sheet fails, the already-built m_workbook frees the workbook as the constructor
    // throws.
    if (m_workbook) {
        m_sheet = workbook_add_worksheet(m_workbook.get(), nullptr);
    }
    if (!m_sheet) {
        throw engine::ReportError("cannot write the file", platform::pathToUtf8(path), 1, 1);
    }
}

XlsxWorkbook::~XlsxWorkbook() = default;

void XlsxWorkbook::check(int error, std::size_t row) const {
    if (error != LXW_NO_ERROR) {
        throw engine::ReportError(messageOf(static_cast<lxw_error>(error)),
                                  platform::pathToUtf8(m_path), static_cast<int>(row + 1), 1);
    }
}

// Before the narrowing to libxlsxwriter's types, which would wrap a column past the last.
void XlsxWorkbook::checkPlace(std::size_t row, std::size_t column) const {
    if (row >= LXW_ROW_MAX || column >= LXW_COL_MAX) {
        check(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE, std::min<std::size_t>(row, LXW_ROW_MAX));
    }
}

lxw_format* XlsxWorkbook::format(XlsxStyle style, bool bold) {
    // Each style has two slots, plain and bold, at style * 2 + bold. With four styles that gives
    // the eight entries of m_formats. For example, Date (2) in bold uses slot 5.
    lxw_format*& slot = m_formats[static_cast<std::size_t>(style) * 2 + (bold ? 1 : 0)];
    // Plain without bold keeps a null slot, and a null format gives the sheet's default. Every
    // other pair is made on first use and then reused.
    if (slot || (style == XlsxStyle::Plain && !bold)) {
        return slot;
    }
    slot = workbook_add_format(m_workbook.get());
    if (bold) {
        format_set_bold(slot);
    }
    switch (style) {
        case XlsxStyle::Wrapped:
            format_set_text_wrap(slot);
            break;
        case XlsxStyle::Date:
            format_set_num_format(slot, kDateFormat);
            break;
        case XlsxStyle::DateTime:
            format_set_num_format(slot, kDateTimeFormat);
            break;
        case XlsxStyle::Plain:
            break;
    }
    return slot;
}

void XlsxWorkbook::writeNumber(std::size_t row, std::size_t column, double value, XlsxStyle style,
                               bool bold) {
    // The range is checked first because the casts below would wrap an index past the last one.
    checkPlace(row, column);
    check(worksheet_write_number(m_sheet, static_cast<lxw_row_t>(row),
                                 static_cast<lxw_col_t>(column), value, format(style, bold)),
          row);
}

void XlsxWorkbook::writeText(std::size_t row, std::size_t column, const std::string& utf8,
                             XlsxStyle style, bool bold) {
    checkPlace(row, column);
    check(worksheet_write_string(m_sheet, static_cast<lxw_row_t>(row),
                                 static_cast<lxw_col_t>(column), utf8.c_str(), format(style, bold)),
          row);
}

void XlsxWorkbook::setColumnWidth(std::size_t column, double width) {
    checkPlace(0, column);
    check(worksheet_set_column(m_sheet, static_cast<lxw_col_t>(column),
                               static_cast<lxw_col_t>(column), width, nullptr),
          0);
}

void XlsxWorkbook::setRightToLeft() {
    worksheet_right_to_left(m_sheet);
}

void XlsxWorkbook::close() {
    // The pointer leaves the unique_ptr before workbook_close, so the Free deleter cannot free it
    // again, whatever the result.
    const lxw_error error = workbook_close(m_workbook.release());
    if (error != LXW_NO_ERROR) {
        // Only the file the workbook began: a folder of that name is left as it is.
        std::error_code ignored;
        // Both filesystem calls take an error_code and never throw, so the ReportError below is
        // always the exception the caller sees.
        if (std::filesystem::is_regular_file(m_path, ignored)) {
            std::filesystem::remove(m_path, ignored);
        }
        throw engine::ReportError("cannot write the file", platform::pathToUtf8(m_path), 1, 1);
    }
}

}  // namespace tarn::report_export
