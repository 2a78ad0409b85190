// Drawing prepared pages: pixels on an image, and a PDF whose text reads back with pdftotext.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <filesystem>
#include <random>

#include "ReadablePdfText.h"
#include "engine/render/PageRenderer.h"
#include "engine/render/PdfExport.h"
#include "engine/report/ReportError.h"
#include "fakes/CommandOutput.h"
#include "fakes/QtEnvironment.h"

namespace tarn::render {
namespace {

using namespace tarn::engine;

[[maybe_unused]] const auto* const kQtEnvironment = fakes::addQtEnvironment<QGuiApplication>();

using PageRendererTest = ::testing::Test;

PreparedText textAt(double left, double top, std::u16string text) {
    PreparedText t;
    t.rect = {left, top, 400, 30};
    t.text = std::move(text);
    t.font.pixelHeight = 16;
    return t;
}

std::string runPdfToText(const std::filesystem::path& pdf) {
    return fakes::runCommand("pdftotext -layout '" + pdf.string() + "' -").output;
}

TEST_F(PageRendererTest, FillsFramesAndShapesWhereThePageSays) {
    PreparedPage page;
    page.widthMm = 50;
    page.heightMm = 50;
    PreparedShape shape;
    shape.rect = {10, 10, 40, 40};
    shape.fill = Rgb{255, 0, 0};
    shape.frameColor = Rgb{255, 0, 0};
    page.items.emplace_back(shape);
    PreparedText framed = textAt(60, 60, u"");
    framed.rect = {60, 60, 50, 50};
    framed.fill = Rgb{0, 0, 255};
    page.items.emplace_back(framed);

    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    drawPreparedPage(painter, page, 1.0);
    painter.end();
    EXPECT_EQ(image.pixelColor(30, 30), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(85, 85), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(150, 150), QColor(Qt::white));
}

// Persian in a memo sized for its designed font: the fallback font that draws the glyphs has a
// taller line, which must not clip glyphs that lie inside the memo's box.
TEST_F(PageRendererTest, AFallbackFontsTallerLineDoesNotClipTextInsideTheBox) {
    const auto ink = [](double boxHeight) {
        PreparedPage page;
        page.widthMm = 60;
        page.heightMm = 30;
        PreparedText text = textAt(10, 10,
                                   u"\u062C\u0645\u0639 \u0647\u0632\u06CC\u0646\u0647 "
                                   u"\u06AF\u0631\u062F\u0634");
        text.font.family = u"Arial";
        text.font.pixelHeight = 13;
        text.rect.height = boxHeight;
        text.rightToLeft = true;
        page.items.emplace_back(text);
        QImage image(420, 120, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        drawPreparedPage(painter, page, 1.0);
        painter.end();
        int dark = 0;
        for (int y = 9; y <= 10 + 17; ++y) {  // only the small box and its edge
            for (int x = 0; x < image.width(); ++x) {
                dark += image.pixelColor(x, y).lightness() < 128 ? 1 : 0;
            }
        }
        return dark;
    };
    const int roomy = ink(100);
    ASSERT_GT(roomy, 0);
    EXPECT_EQ(ink(17), roomy);
}

TEST_F(PageRendererTest, TellsRightToLeftText) {
    EXPECT_TRUE(startsRightToLeft(u"  تارن 123"));
    EXPECT_FALSE(startsRightToLeft(u"Tarn تارن"));
    EXPECT_FALSE(startsRightToLeft(u"123"));
}

TEST_F(PageRendererTest, PdfTextReadsBackIncludingPersian) {
    std::random_device seed;
    auto pdf = std::filesystem::temp_directory_path() /
               ("tarn-render-test-" + std::to_string(seed()) + ".pdf");
    PreparedPage first;
    first.items.emplace_back(textAt(40, 40, u"Meessage From"));
    auto persian = textAt(40, 80, u"جمع فروش تارن");
    persian.rightToLeft = true;
    persian.hAlign = HorizontalAlign::Right;
    first.items.emplace_back(persian);
    PreparedPage second;
    second.widthMm = 297;
    second.heightMm = 210;
    second.items.emplace_back(textAt(40, 40, u"Second page"));
    exportPdf({first, second}, pdf);

    auto text = readablePdfText(QString::fromUtf8(runPdfToText(pdf)));
    std::filesystem::remove(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Meessage From"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Second page")));
    // The words in the order they were typed, read back right to left as a reader reads them.
    EXPECT_TRUE(text.contains(QString::fromUtf8("جمع فروش تارن"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QChar(0x0C)));  // a page break between the two pages
}

TEST_F(PageRendererTest, PdfIntoMissingFolderFails) {
    EXPECT_THROW(exportPdf({PreparedPage{}}, "/nonexistent/folder/out.pdf"), ReportError);
}

}  // namespace
}  // namespace tarn::render
