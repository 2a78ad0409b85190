// Prepared pages as an Excel workbook (.xlsx) of one sheet: the rows of the CSV export (a row
// per printed band line), numbers as numbers, dates as dates in a date format, text as text,
// bold where the memo's font is; the sheet reads right to left when most of its text does.
#pragma once

#include <filesystem>
#include <vector>

#include "engine/export/BandLines.h"

namespace tarn::report_export {

// ReportError naming the file when it cannot be written, or when the report holds more than
// a sheet does.
void exportXlsx(const std::vector<engine::PreparedPage>& pages, const std::filesystem::path& path);

// True when more of the rows' texts with a direction start right to left than left to right.
bool mostlyRightToLeft(const std::vector<Row>& rows);

}  // namespace tarn::report_export
