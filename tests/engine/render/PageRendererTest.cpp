// Drawing prepared pages: pixels on an image, and a PDF whose text reads back with pdftotext.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <utility>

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
    // The letters as typed, not the presentation forms a viewer's search would not match.
    for (QChar c : text) {
        EXPECT_FALSE(c.unicode() >= 0xFB50 && c.unicode() <= 0xFEFF && c.unicode() != 0xFEFF)
            << "presentation form U+" << std::hex << static_cast<int>(c.unicode());
    }
}

std::filesystem::path temporaryPdf(const char* stem) {
    std::random_device seed;
    return std::filesystem::temp_directory_path() /
           (std::string(stem) + std::to_string(seed()) + ".pdf");
}

// Every face drawn with is in the file, cut down to what it draws, with the map from its glyphs
// back to text; no face is left for the reader's system to guess.
TEST_F(PageRendererTest, EmbedsEveryFaceAsASubsetWithItsTextMap) {
    const auto pdf = temporaryPdf("tarn-render-fonts-");
    PreparedPage page;
    page.items.emplace_back(textAt(40, 40, u"Plain text"));
    auto bold = textAt(40, 80, u"Bold text \u062C\u0645\u0639");
    bold.font.bold = true;
    page.items.emplace_back(bold);
    exportPdf({page}, pdf);
    const auto fonts = fakes::runCommand("pdffonts '" + pdf.string() + "'").output;
    std::filesystem::remove(pdf);
    int faces = 0;
    std::istringstream lines(fonts);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.find("CID TrueType") != std::string::npos) {
            ++faces;
            EXPECT_NE(line.find("Identity-H       yes yes yes"), std::string::npos) << line;
            EXPECT_EQ(line[6], '+') << "a subset is named with a tag: " << line;
        }
    }
    EXPECT_GE(faces, 2) << fonts;
}

QByteArray pngOf(const QColor& color) {
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A logo in every page header is one image in the file, drawn on each page.
TEST_F(PageRendererTest, APictureOnEveryPageIsStoredOnce) {
    const auto pdf = temporaryPdf("tarn-render-images-");
    PreparedPicture logo;
    logo.rect = {10, 10, 40, 20};
    const QByteArray png = pngOf(Qt::red);
    logo.imageBytes.assign(png.constData(), static_cast<std::size_t>(png.size()));
    PreparedPicture other = logo;
    other.rect.top = 100;
    const QByteArray bluePng = pngOf(Qt::blue);
    other.imageBytes.assign(bluePng.constData(), static_cast<std::size_t>(bluePng.size()));
    PreparedPage page;
    page.items.emplace_back(logo);
    std::vector<PreparedPage> pages(3, page);
    pages[1].items.emplace_back(other);
    exportPdf(pages, pdf);
    const auto list = fakes::runCommand("pdfimages -list '" + pdf.string() + "'").output;
    std::filesystem::remove(pdf);
    // page num type width height color comp bpc enc interp object ...
    std::istringstream lines(list);
    std::string line;
    std::map<std::string, int> drawsByObject;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string pageNumber, number, type, width, height, color, comp, bpc, enc, interp, object;
        fields >> pageNumber >> number >> type >> width >> height >> color >> comp >> bpc >> enc >>
            interp >> object;
        if (type == "image") {
            ++drawsByObject[object];
        }
    }
    ASSERT_EQ(drawsByObject.size(), 2U) << list;
    std::multiset<int> draws;
    for (const auto& [object, count] : drawsByObject) {
        draws.insert(count);
    }
    EXPECT_EQ(draws, (std::multiset<int>{1, 3})) << list;
}

// What the PDF draws, read back as pixels: fills, frames, shapes, pictures and an underline.
TEST_F(PageRendererTest, ShapesFramesPicturesAndUnderlinesReachThePdf) {
    const auto pdf = temporaryPdf("tarn-render-drawing-");
    PreparedPage page;
    page.widthMm = 60;
    page.heightMm = 60;
    PreparedShape ellipse;
    ellipse.rect = {10, 10, 60, 40};
    ellipse.kind = ShapeKind::Ellipse;
    ellipse.fill = Rgb{255, 0, 0};
    page.items.emplace_back(ellipse);
    PreparedText framed = textAt(100, 10, u"");
    framed.rect = {100, 10, 60, 40};
    framed.fill = Rgb{0, 0, 255};
    framed.frame = FrameSpec{true, true, true, true, 3, Rgb{0, 160, 0}};
    page.items.emplace_back(framed);
    PreparedPicture picture;
    picture.rect = {10, 120, 40, 20};
    const QByteArray png = pngOf(QColor(255, 255, 0));
    picture.imageBytes.assign(png.constData(), static_cast<std::size_t>(png.size()));
    page.items.emplace_back(picture);
    PreparedText underlined = textAt(100, 120, u"iiiiiiiiii");
    underlined.font.family = u"Arial";
    underlined.font.pixelHeight = 20;
    underlined.font.underline = true;
    page.items.emplace_back(underlined);
    exportPdf({page}, pdf);
    const auto stem = pdf.string().substr(0, pdf.string().size() - 4);
    fakes::runCommand("pdftoppm -r 96 -png -singlefile '" + pdf.string() + "' '" + stem + "'");
    const QImage image(QString::fromStdString(stem + ".png"));
    std::filesystem::remove(pdf);
    std::filesystem::remove(stem + ".png");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixelColor(40, 30), QColor(255, 0, 0)) << "the ellipse's inside";
    EXPECT_EQ(image.pixelColor(12, 12), QColor(Qt::white)) << "outside the ellipse, in its box";
    EXPECT_EQ(image.pixelColor(130, 30), QColor(0, 0, 255)) << "the memo's fill";
    EXPECT_EQ(image.pixelColor(100, 30), QColor(0, 160, 0)) << "the memo's left frame line";
    EXPECT_EQ(image.pixelColor(30, 130), QColor(255, 255, 0)) << "the picture";
    // The letters i are thin; the underline is one long dark row under them.
    int longestDarkRow = 0;
    for (int y = 120; y < 150; ++y) {
        int dark = 0;
        for (int x = 100; x < 200; ++x) {
            dark += image.pixelColor(x, y).lightness() < 160 ? 1 : 0;
        }
        longestDarkRow = std::max(longestDarkRow, dark);
    }
    EXPECT_GT(longestDarkRow, 30);
}

TEST_F(PageRendererTest, LatinReadsBackWithoutLigatureCharacters) {
    std::random_device seed;
    auto pdf = std::filesystem::temp_directory_path() /
               ("tarn-render-latin-" + std::to_string(seed()) + ".pdf");
    PreparedPage page;
    auto latin = textAt(40, 40, u"Coffee office affluent");
    latin.font.family = u"Arial";
    page.items.emplace_back(latin);
    exportPdf({page}, pdf);
    // Not normalised: a search in a PDF viewer sees the characters as they are.
    auto text = QString::fromUtf8(runPdfToText(pdf));
    std::filesystem::remove(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Coffee office affluent"))) << text.toStdString();
}

// The ink of a Persian word in the PDF, rasterised at 96 dpi, against the same word drawn by
// QPainter with the Persian face directly: joined letters give the same width; letters left in
// their separate forms, or a word cut in two, give a wider or broken ink.
TEST_F(PageRendererTest, PersianWordsInThePdfAreJoinedAsDrawnDirectly) {
    const auto inkColumns = [](const QImage& image) {
        int first = -1;
        int last = -1;
        for (int x = 0; x < image.width(); ++x) {
            for (int y = 0; y < image.height(); ++y) {
                if (image.pixelColor(x, y).lightness() < 128) {
                    first = first < 0 ? x : first;
                    last = x;
                    break;
                }
            }
        }
        return std::pair{first, last};
    };
    struct Case {
        const char16_t* word;
        const char16_t* family;
    };
    for (const Case& row :
         {Case{u"فروش", u"Arial"}, Case{u"درس", u"Tahoma"}, Case{u"گزارش", u"Noto Sans Arabic"}}) {
        const QString word = QString::fromStdU16String(row.word);
        std::random_device seed;
        const auto stem =
            std::filesystem::temp_directory_path() / ("tarn-render-word-" + std::to_string(seed()));
        PreparedPage page;
        page.widthMm = 50;
        page.heightMm = 20;
        auto text = textAt(10, 10, row.word);
        text.rect.width = 150;
        text.rect.height = 60;
        text.font.family = row.family;
        text.font.pixelHeight = 40;
        text.rightToLeft = true;
        page.items.emplace_back(text);
        exportPdf({page}, stem.string() + ".pdf");
        fakes::runCommand("pdftoppm -r 96 -png -singlefile '" + stem.string() + ".pdf' '" +
                          stem.string() + "'");
        QImage fromPdf(QString::fromStdString(stem.string() + ".png"));
        std::filesystem::remove(stem.string() + ".pdf");
        std::filesystem::remove(stem.string() + ".png");
        ASSERT_FALSE(fromPdf.isNull()) << word.toStdString();

        QImage direct(fromPdf.size(), QImage::Format_RGB32);
        direct.fill(Qt::white);
        QPainter painter(&direct);
        QFont font(QStringLiteral("Noto Sans Arabic"));
        font.setPixelSize(40);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(10, 10, 150, 60), Qt::AlignLeft | Qt::TextForceRightToLeft, word);
        painter.end();

        const auto [pdfLeft, pdfRight] = inkColumns(fromPdf);
        const auto [directLeft, directRight] = inkColumns(direct);
        ASSERT_GE(directLeft, 0) << word.toStdString();
        EXPECT_NEAR(pdfRight - pdfLeft, directRight - directLeft, 2) << word.toStdString();
    }
}

TEST_F(PageRendererTest, PdfIntoMissingFolderFails) {
    EXPECT_THROW(exportPdf({PreparedPage{}}, "/nonexistent/folder/out.pdf"), ReportError);
}

}  // namespace
}  // namespace tarn::render

namespace tarn::render {
namespace {

// Pixels of the rich text's red run, and the longest red row (its underline).
std::pair<int, int> redInk(const QImage& image) {
    int pixels = 0;
    int longestRow = 0;
    for (int y = 0; y < image.height(); ++y) {
        int row = 0;
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const bool red = c.red() > 180 && c.green() < 90 && c.blue() < 90;
            pixels += red ? 1 : 0;
            row += red ? 1 : 0;
        }
        longestRow = std::max(longestRow, row);
    }
    return {pixels, longestRow};
}

// A rich text's run in its own colour, weight and rule between two plain runs, on the screen
// and in the PDF; the plain runs stay black.
TEST_F(PageRendererTest, RichTextRunsKeepTheirColourAndRules) {
    PreparedPage page;
    page.widthMm = 80;
    page.heightMm = 20;
    PreparedText rich = textAt(10, 10, u"plain RED plain");
    rich.font.family = u"Arial";
    rich.font.pixelHeight = 20;
    FontSpec red = rich.font;
    red.color = Rgb{255, 0, 0};
    red.bold = true;
    red.underline = true;
    rich.runs = {{0, 6, rich.font}, {6, 3, red}, {9, 6, rich.font}};
    page.items.emplace_back(rich);

    QImage screen(300, 75, QImage::Format_RGB32);
    screen.fill(Qt::white);
    QPainter painter(&screen);
    drawPreparedPage(painter, page, 1.0);
    painter.end();

    const auto pdf = temporaryPdf("tarn-render-rich-");
    exportPdf({page}, pdf);
    const auto stem = pdf.string().substr(0, pdf.string().size() - 4);
    fakes::runCommand("pdftoppm -r 96 -png -singlefile '" + pdf.string() + "' '" + stem + "'");
    const QImage printed(QString::fromStdString(stem + ".png"));
    std::filesystem::remove(pdf);
    std::filesystem::remove(stem + ".png");
    ASSERT_FALSE(printed.isNull());

    for (const auto& [name, image] : {std::pair<const char*, const QImage*>{"screen", &screen},
                                      std::pair<const char*, const QImage*>{"pdf", &printed}}) {
        const auto [pixels, longestRow] = redInk(*image);
        EXPECT_GT(pixels, 40) << name << ": the red run";
        EXPECT_GT(longestRow, 25) << name << ": the red run's underline";
        EXPECT_LT(longestRow, 60) << name << ": the plain runs are not underlined";
        int darkOutsideRed = 0;  // the plain runs' letters, left of the red run
        for (int y = 0; y < image->height(); ++y) {
            for (int x = 0; x < 50; ++x) {
                darkOutsideRed += image->pixelColor(x, y).lightness() < 100 ? 1 : 0;
            }
        }
        EXPECT_GT(darkOutsideRed, 20) << name << ": the plain run before the red one";
    }
}

}  // namespace
}  // namespace tarn::render
