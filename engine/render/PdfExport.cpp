// Exports prepared pages to PDF.
#include "engine/render/PdfExport.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "engine/render/PageRenderer.h"
#include "engine/report/ReportError.h"

namespace tarn::render {
namespace {

constexpr int kResolution = 300;  // dots per inch: fine lines, moderate file size

QPageLayout layoutOf(const engine::PreparedPage& page) {
    QPageSize size(QSizeF(page.widthMm, page.heightMm), QPageSize::Millimeter);
    return QPageLayout(size, QPageLayout::Portrait, QMarginsF());
}

std::string pathText(const std::filesystem::path& path) {
    auto text = path.u8string();
    return {text.begin(), text.end()};
}

}  // namespace

void exportPdf(const std::vector<engine::PreparedPage>& pages, const std::filesystem::path& path) {
    QPdfWriter writer(QString::fromStdU16String(path.u16string()));
    writer.setResolution(kResolution);
    writer.setCreator(QStringLiteral("Tarn report"));
    if (!pages.empty()) {
        writer.setPageLayout(layoutOf(pages.front()));
    }
    QPainter painter;
    if (!painter.begin(&writer)) {
        throw engine::ReportError("cannot write the PDF file", pathText(path), 1, 1);
    }
    const double scale = kResolution / 96.0;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            writer.setPageLayout(layoutOf(pages[i]));
            writer.newPage();
        }
        drawPreparedPage(painter, pages[i], scale);
    }
    if (!painter.end()) {
        throw engine::ReportError("cannot write the PDF file", pathText(path), 1, 1);
    }
}

}  // namespace tarn::render
