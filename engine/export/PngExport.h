// Prepared pages as PNG images, one file a page, drawn as the preview draws them. Needs a
// QGuiApplication.
#pragma once

#include <filesystem>
#include <vector>

#include "engine/report/PreparedPage.h"

namespace tarn::report_export {

inline constexpr double kPngDotsPerInch = 150;

// The files the pages go to: `path` itself for one page; else the page number before the
// extension, padded so the files sort in page order (out-01.png ... out-12.png).
std::vector<std::filesystem::path> pngFileNames(const std::filesystem::path& path,
                                                std::size_t pages);

// ReportError naming the file that cannot be written.
void exportPng(const std::vector<engine::PreparedPage>& pages, const std::filesystem::path& path);

}  // namespace tarn::report_export
