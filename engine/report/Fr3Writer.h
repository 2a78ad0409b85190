// Writes a document as a report file: UTF-8 XML the original designer reads, every property and
// element kept in its order, line breaks in values as &#13;&#10;.
#pragma once

#include <filesystem>
#include <string>

#include "engine/report/ReportDocument.h"

namespace tarn::engine {

std::string writeFr3(const ReportDocument& document);
// Writes beside the target, then renames over it, so a failed save never leaves half a file.
// ReportError naming the file when it cannot be written.
void writeFr3File(const ReportDocument& document, const std::filesystem::path& path);

}  // namespace tarn::engine
