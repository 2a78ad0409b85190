// Reads report files (".fr3": XML, one TfrxReport root) into a new document. A damaged or
// non-report file raises ReportError naming the file, line and column; nothing half-read escapes.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/report/ReportDocument.h"

namespace tarn::engine {

// `fileName` (UTF-8) only names the source in errors.
std::unique_ptr<ReportDocument> readFr3(std::string_view bytes, const std::string& fileName);
// ReportError when the file cannot be read.
std::unique_ptr<ReportDocument> readFr3File(const std::filesystem::path& path);

}  // namespace tarn::engine
