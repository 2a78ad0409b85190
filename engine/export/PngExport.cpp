// Draws each prepared page onto an image and saves it as PNG.
#include "engine/export/PngExport.h"

#include <QImage>
#include <QPainter>
#include <cmath>

#include "engine/export/OutputFile.h"
#include "engine/render/PageRenderer.h"
#include "engine/report/ReportError.h"
#include "platform/TextCodec.h"

namespace tarn::report_export {

std::vector<std::filesystem::path> pngFileNames(const std::filesystem::path& path,
                                                std::size_t pages) {
    // A single page, or none at all, keeps the given name; with no pages, exportPng writes
    // nothing.
    if (pages <= 1) {
        return {path};
    }
    // The padding width is the number of digits in the page total: 12 pages give 2 digits, so page
    // 3 of out.png becomes out-03.png.
    const std::size_t digits = std::to_string(pages).size();
    std::vector<std::filesystem::path> names;
    for (std::size_t page = 1; page <= pages; ++page) {
        std::string number = std::to_string(page);
        number.insert(0, digits - number.size(), '0');
        auto name = path;
        name.replace_filename(path.stem().u8string() + u8"-" +
                              std::u8string(number.begin(), number.end()) +
                              path.extension().u8string());
        names.push_back(name);
    }
    return names;
}

void exportPng(const std::vector<engine::PreparedPage>& pages, const std::filesystem::path& path) {
    // The scale is 150 / 96 = 1.5625, and it applies to both the image size and the drawing.
    const double scale = kPngDotsPerInch / 96;
    const auto names = pngFileNames(path, pages.size());
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const auto& page = pages[i];
        QImage image(static_cast<int>(std::lround(page.widthMm * engine::kPixelsPerMm * scale)),
                     static_cast<int>(std::lround(page.heightMm * engine::kPixelsPerMm * scale)),
                     QImage::Format_RGB32);
        // 150 dots per inch divided by 0.0254 metres per inch rounds to 5906 dots per metre, and
        // this is stored in the image so viewers know its print size.
        image.setDotsPerMeterX(static_cast<int>(std::lround(kPngDotsPerInch / 0.0254)));
        image.setDotsPerMeterY(image.dotsPerMeterX());
        image.fill(Qt::white);
        QPainter painter(&image);
        render::drawPreparedPage(painter, page, scale);
        // The painter has to be ended before the image is saved.
        painter.end();
        // A failed save stops the export at that page; the files already written for earlier pages
        // stay on disk.
        if (!image.save(QString::fromStdU16String(names[i].u16string()), "PNG")) {
            throw engine::ReportError("cannot write the file", platform::pathToUtf8(names[i]), 1,
                                      1);
        }
    }
}

}  // namespace tarn::report_export
