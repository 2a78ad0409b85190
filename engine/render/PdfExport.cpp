// Exports prepared pages to PDF with our own writer: the pages drawn by the same routine as the
// preview, the faces embedded as subsets, the text kept as text.
#include "engine/render/PdfExport.h"

#include "engine/render/PageRenderer.h"
#include "engine/render/PdfFile.h"
#include "engine/render/PdfFonts.h"
#include "engine/render/PdfImages.h"
#include "engine/render/PdfPageCanvas.h"

namespace tarn::render {
namespace {

// Pages are laid out at this resolution: fine enough that fonts sized in whole device pixels
// keep their size within a third of a per cent, and one device unit is a tenth of a point.
constexpr double kDotsPerInch = 720;
constexpr double kPointsPerUnit = 72 / kDotsPerInch;
constexpr double kPointsPerMm = 72 / 25.4;

struct PageObjects {
    int page;
    int content;
};

std::string mediaBox(const engine::PreparedPage& page) {
    std::string box = "[0 0 ";
    appendNumber(box, page.widthMm * kPointsPerMm);
    box += ' ';
    appendNumber(box, page.heightMm * kPointsPerMm);
    box += ']';
    return box;
}

void writePage(PdfFile& file, PdfFonts& fonts, PdfImages& images, const engine::PreparedPage& page,
               int pagesId, int resourcesId) {
    PdfPageCanvas canvas(file, fonts, images, kPointsPerUnit, page.heightMm * kPointsPerMm);
    drawPreparedPage(canvas, page, kDotsPerInch / 96);
    const int content = file.reserveObject();
    file.writeStream(content, "", canvas.content(), true);
    file.writeObject(file.reserveObject(), "<< /Type /Page /Parent " + std::to_string(pagesId) +
                                               " 0 R /MediaBox " + mediaBox(page) + " /Resources " +
                                               std::to_string(resourcesId) + " 0 R /Contents " +
                                               std::to_string(content) + " 0 R >>");
}

}  // namespace

void exportPdf(const std::vector<engine::PreparedPage>& pages, const std::filesystem::path& path) {
    PdfFile file(path);
    PdfFonts fonts;
    PdfImages images;
    const int catalog = file.reserveObject();
    const int pagesId = file.reserveObject();
    const int resources = file.reserveObject();
    std::string kids;
    // A document without pages still opens: it gets one blank A4 page.
    const std::vector<engine::PreparedPage> blank(pages.empty() ? 1 : 0);
    for (const auto& page : pages.empty() ? blank : pages) {
        writePage(file, fonts, images, page, pagesId, resources);
        kids += std::to_string(file.lastObject()) + " 0 R ";
    }
    fonts.writeAll(file);
    file.writeObject(resources, "<< /ProcSet [/PDF /Text /ImageC] /Font << " +
                                    fonts.resourceEntries() + ">> /XObject << " +
                                    images.resourceEntries() + ">> >>");
    file.writeObject(pagesId, "<< /Type /Pages /Kids [" + kids + "] /Count " +
                                  std::to_string(std::max<std::size_t>(1, pages.size())) + " >>");
    file.writeObject(catalog, "<< /Type /Catalog /Pages " + std::to_string(pagesId) + " 0 R >>");
    const int info = file.reserveObject();
    file.writeObject(info, "<< /Producer (Tarn report) /Creator (Tarn report) >>");
    file.finish(catalog, info);
}

}  // namespace tarn::render
