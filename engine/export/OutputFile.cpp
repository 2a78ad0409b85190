// Writes an export's file.
#include "engine/export/OutputFile.h"

#include <fstream>
#include <system_error>

#include "engine/report/ReportError.h"
#include "platform/TextCodec.h"

namespace tarn::report_export {

void writeWholeFile(const std::filesystem::path& path, std::string_view bytes) {
    {
        // Checking the stream after close catches a failed open, a short write or a failed flush
        // alike.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (out) {
            return;
        }
    }
    std::error_code ignored;
    // The partial file is removed without throwing, so the error below is the one reported.
    std::filesystem::remove(path, ignored);
    throw engine::ReportError("cannot write the file", platform::pathToUtf8(path), 1, 1);
}

}  // namespace tarn::report_export
