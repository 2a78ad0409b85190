// Prepared pages as one HTML file that a browser shows as the preview does: each page a sheet of
// its size, memos as boxes at their places with their font, colours, frames, alignment and
// direction, lines and shapes as SVG, pictures embedded. Needs a QGuiApplication (fonts).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/report/PreparedPage.h"

namespace tarn::report_export {

// `page` (1-based) exports that page alone; without it, every page.
std::string htmlText(const std::vector<engine::PreparedPage>& pages, std::optional<int> page = {});

// ReportError naming the file when it cannot be written, or naming a page the report lacks.
void exportHtml(const std::vector<engine::PreparedPage>& pages, const std::filesystem::path& path,
                std::optional<int> page = {});

}  // namespace tarn::report_export
