// Reads report files (".fr3": XML, one TfrxReport root) into a new document. A damaged or
// non-report file raises ReportError naming the file, line and column; nothing half-read escapes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/report/ReportDocument.h"

namespace tarn::engine {

// Far beyond any report a designer makes (the largest, with pictures, take a few MiB): a
// larger file is refused before it is read, so that loading cannot exhaust the memory of the
// service or the panel.
inline constexpr std::uintmax_t kMaxReportFileBytes = std::uintmax_t{32} << 20;

// `fileName` (UTF-8) only names the source in errors.
std::unique_ptr<ReportDocument> readFr3(std::string_view bytes, const std::string& fileName);
// ReportError when the file cannot be read or holds more than `maxBytes`. Every program loads
// its report files through here.
std::unique_ptr<ReportDocument> readFr3File(const std::filesystem::path& path,
                                            std::uintmax_t maxBytes = kMaxReportFileBytes);

}  // namespace tarn::engine
