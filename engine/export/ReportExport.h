// Exporting prepared pages to the format a file name's extension names: .pdf, .csv, .xlsx,
// .html (or .htm) and .png. Needs a QGuiApplication.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "engine/report/PreparedPage.h"

namespace tarn::report_export {

// Whether the extension (".csv", case-insensitive) names a format there is an export for.
bool canExportTo(const std::filesystem::path& path);

// ReportError naming the file when its extension names no format, or it cannot be written.
// `page` limits HTML to one page.
void exportPages(const std::vector<engine::PreparedPage>& pages, const std::filesystem::path& path,
                 std::optional<int> page = {});

}  // namespace tarn::report_export
