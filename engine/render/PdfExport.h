// Exports prepared pages to PDF through the same drawing routine as the preview.
// Needs a QGuiApplication (offscreen where there is no display).
#pragma once

#include <filesystem>
#include <vector>

#include "engine/report/PreparedPage.h"

namespace tarn::render {

// ReportError naming the file when it cannot be written.
void exportPdf(const std::vector<engine::PreparedPage>& pages, const std::filesystem::path& path);

}  // namespace tarn::render
