// Writes an export's file.
#include "engine/export/OutputFile.h"

#include <fstream>
#include <system_error>

#include "engine/report/ReportError.h"

namespace tarn::report_export {

std::string pathText(const std::filesystem::path& path) {
    const auto text = path.u8string();
    return {text.begin(), text.end()};
}

void writeWholeFile(const std::filesystem::path& path, std::string_view bytes) {
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (out) {
            return;
        }
    }
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    throw engine::ReportError("cannot write the file", pathText(path), 1, 1);
}

}  // namespace tarn::report_export
