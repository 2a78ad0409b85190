// Prepared pages as a CSV file: a row per printed band line, numbers as numbers and dates as
// dates (ISO 8601) where a memo shows one value, UTF-8 with a byte-order mark so that
// spreadsheets read Persian right.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/export/BandLines.h"

namespace tarn::report_export {

// The CSV text of the rows (RFC 4180: commas, quotes where needed, CR LF between records).
std::string csvText(const std::vector<Row>& rows);

// ReportError naming the file when it cannot be written.
void exportCsv(const std::vector<engine::PreparedPage>& pages, const std::filesystem::path& path);

// A date-time (days since 1899-12-30) as "2026-12-13", or "2026-12-13 14:05:00" with a time.
std::string isoDateText(double days);

}  // namespace tarn::report_export
