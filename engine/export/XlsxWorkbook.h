// A workbook of libxlsxwriter with one sheet, owned while it is written: cells in the few
// styles the exports use, column widths and the sheet's direction. Its errors are ReportErrors
// naming the file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/ClassicNumberLocale.h"

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace tarn::report_export {

enum class XlsxStyle : std::uint8_t { Plain, Wrapped, Date, DateTime };

class XlsxWorkbook {
public:
    explicit XlsxWorkbook(const std::filesystem::path& path);
    ~XlsxWorkbook();
    XlsxWorkbook(const XlsxWorkbook&) = delete;
    XlsxWorkbook& operator=(const XlsxWorkbook&) = delete;

    // Rows and columns count from 0; a place beyond the sheet's last row or column is an error.
    void writeNumber(std::size_t row, std::size_t column, double value, XlsxStyle style, bool bold);
    void writeText(std::size_t row, std::size_t column, const std::string& utf8, XlsxStyle style,
                   bool bold);
    // In the widths of a digit, as spreadsheets measure columns.
    void setColumnWidth(std::size_t column, double width);
    void setRightToLeft();

    // Writes the file and ends the workbook; a file not written whole is removed.
    void close();

private:
    struct Free {
        void operator()(lxw_workbook* workbook) const noexcept;
    };

    lxw_format* format(XlsxStyle style, bool bold);
    void checkPlace(std::size_t row, std::size_t column) const;
    void check(int error, std::size_t row) const;

    // libxlsxwriter writes numbers with printf, so the locale's decimal sign would reach the
    // file; it stays the C locale's from the first number to the closed file.
    platform::ClassicNumberLocale m_numbers;
    std::filesystem::path m_path;
    std::unique_ptr<lxw_workbook, Free> m_workbook;
    lxw_worksheet* m_sheet = nullptr;
    std::array<lxw_format*, 8> m_formats{};
};

}  // namespace tarn::report_export
