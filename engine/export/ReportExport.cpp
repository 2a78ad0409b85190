// Chooses the export by the file's extension.
#include "engine/export/ReportExport.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/export/CsvExport.h"
#include "engine/export/HtmlExport.h"
#include "engine/export/OutputFile.h"
#include "engine/export/PngExport.h"
#include "engine/export/XlsxExport.h"
#include "engine/render/PdfExport.h"
#include "engine/report/ReportError.h"
#include "platform/TextCodec.h"

namespace tarn::report_export {
namespace {

std::string extensionOf(const std::filesystem::path& path) {
    // The extension includes its dot and is empty for a name without one.
    std::string extension = path.extension().string();
    // Each byte is lowercased through unsigned char, so ".PDF" matches ".pdf" and bytes above 127
    // never reach tolower as negative values.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

}  // namespace

bool canExportTo(const std::filesystem::path& path) {
    // This list has to match the branches in exportPages.
    const auto extension = extensionOf(path);
    return extension == ".pdf" || extension == ".csv" || extension == ".html" ||
           extension == ".htm" || extension == ".png" || extension == ".xlsx";
}

void exportPages(const std::vector<engine::PreparedPage>& pages, const std::filesystem::path& path,
                 std::optional<int> page) {
    const auto extension = extensionOf(path);
    // Only the HTML export takes the page number; the other exports write every page.
    if (extension == ".pdf") {
        render::exportPdf(pages, path);
    } else if (extension == ".csv") {
        exportCsv(pages, path);
    } else if (extension == ".html" || extension == ".htm") {
        exportHtml(pages, path, page);
    } else if (extension == ".png") {
        exportPng(pages, path);
    } else if (extension == ".xlsx") {
        exportXlsx(pages, path);
    } else {
        // A name without an extension arrives here with an empty extension, which the message
        // quotes as "".
        throw engine::ReportError("no export writes files ending in \"" + extension +
                                      "\": name it .pdf, .csv, .xlsx, .html or .png",
                                  platform::pathToUtf8(path), 1, 1);
    }
}

}  // namespace tarn::report_export
