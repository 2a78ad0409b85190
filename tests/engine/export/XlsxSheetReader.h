// A small reader of the first sheet of an .xlsx file, of our own so that the export is checked
// against the file format and not against the library that wrote it: each cell's type, value,
// number format and boldness, the columns' widths and the sheet's direction.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace tarn::report_export {

struct XlsxCellRead {
    std::string type;   // "n", "s", "inlineStr", ... as the sheet gives it; "n" when left out
    std::string value;  // the number as written, or the text (shared strings looked up)
    std::string numberFormat;  // the format code, empty for the general format
    bool bold = false;
};

struct XlsxSheetRead {
    std::map<std::string, XlsxCellRead> cells;  // by reference: "A1", "C2", ...
    std::map<int, double> columnWidths;         // 1-based column
    bool rightToLeft = false;
};

// Throws std::runtime_error when the file is no workbook of ours.
XlsxSheetRead readXlsxSheet(const std::filesystem::path& path);

// One file inside the zip archive: readZipEntry throws std::runtime_error when the archive lacks
// it, readZipEntryIfAny gives nothing.
std::string readZipEntry(const std::filesystem::path& path, const std::string& name);
std::optional<std::string> readZipEntryIfAny(const std::filesystem::path& path,
                                             const std::string& name);

}  // namespace tarn::report_export
