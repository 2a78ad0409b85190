// Writing an export's bytes to its file: whole, or an error naming the file.
#pragma once

#include <filesystem>
#include <string_view>

namespace tarn::report_export {

// ReportError "cannot write the file" naming the path when it cannot be written; a file that
// could not be written whole is removed.
void writeWholeFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace tarn::report_export
