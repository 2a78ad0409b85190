// Writes prepared pages as HTML with absolutely placed boxes.
#include "engine/export/HtmlExport.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QStringList>

#include "engine/export/OutputFile.h"
#include "engine/render/FontSubstitutions.h"
#include "engine/render/PdfFile.h"
#include "engine/render/TextBlock.h"
#include "engine/report/ReportError.h"
#include "platform/TextCodec.h"

namespace tarn::report_export {
namespace {

using namespace tarn::engine;

// Numbers as short as they are exact to a hundredth of a pixel, as the PDF writes them.
std::string number(double value) {
    // Uses the PDF writer's number formatting, so both exports write the same coordinates.
    std::string out;
    render::appendNumber(out, value);
    return out;
}

std::string px(double value) {
    return number(value) + "px";
}

std::string color(const Rgb& c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.red, c.green, c.blue);
    return text;
}

// Converts to UTF-8 first and then escapes byte by byte; multi-byte sequences pass through
// unchanged because none of their bytes match these characters.
std::string escaped(std::u16string_view text) {
    std::string out;
    for (char c : platform::utf16ToUtf8(std::u16string(text))) {
        switch (c) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '&':
                out += "&amp;";
                break;
            case '"':
                out += "&quot;";
                break;
            // Dropping CR turns a memo's CR LF into LF, which the box's pre-wrap or pre
            // white-space shows as a line break.
            case '\r':
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string fontFamilies(const FontSpec& font, bool persian) {
    std::string out;
    // Each family that familiesFor gives for the font and script is quoted and listed in order,
    // with sans-serif last as the browser's fallback.
    for (const QString& family :
         render::familiesFor(QString::fromStdU16String(font.family), persian)) {
        out += "'" + escaped(family.toStdU16String()) + "',";
    }
    return out + "sans-serif";
}

std::string borders(const FrameSpec& frame) {
    // Widths below half a pixel are raised to 0.5, so a frame of width 0 still draws as a
    // hairline; every framed side gets this same line.
    const std::string line = px(std::max(0.5, frame.width)) + " solid " + color(frame.color) + ";";
    std::string out;
    out += frame.left ? "border-left:" + line : "";
    out += frame.right ? "border-right:" + line : "";
    out += frame.top ? "border-top:" + line : "";
    out += frame.bottom ? "border-bottom:" + line : "";
    return out;
}

std::string box(const PixelRect& r) {
    return "left:" + px(r.left) + ";top:" + px(r.top) + ";width:" + px(r.width) +
           ";height:" + px(r.height) + ";";
}

void appendText(std::string& out, const PreparedText& text) {
    // These tables are indexed by the alignment enums' values, so their order has to follow the
    // order of the enums.
    static constexpr const char* kHorizontal[] = {"left", "right", "center", "justify"};
    // The box is a column flexbox, so its vertical alignment is set through justify-content.
    static constexpr const char* kVertical[] = {"flex-start", "center", "flex-end"};
    const bool persian = render::hasArabicScript(text.text);
    // The gaps become padding inside the box, and the page style's box-sizing: border-box keeps
    // the padding and the frame within the memo's rectangle.
    out += "<div class=\"t\" style=\"" + box(text.rect) + "padding:" + px(text.gapY) + " " +
           px(text.gapX) + ";font-family:" + fontFamilies(text.font, persian) +
           ";font-size:" + px(text.font.pixelHeight) + ";color:" + color(text.font.color) + ";";
    out += text.font.bold ? "font-weight:bold;" : "";
    out += text.font.italic ? "font-style:italic;" : "";
    if (text.font.underline || text.font.strikeOut) {
        out += std::string("text-decoration:") + (text.font.underline ? "underline " : "") +
               (text.font.strikeOut ? "line-through" : "") + ";";
    }
    out += text.fill ? "background:" + color(*text.fill) + ";" : "";
    out += borders(text.frame);
    out += std::string("text-align:") + kHorizontal[static_cast<int>(text.hAlign)] +
           ";justify-content:" + kVertical[static_cast<int>(text.vAlign)] + ";";
    // Memos without word wrap keep their lines as written; otherwise the class default pre-wrap
    // wraps the text at the box width.
    out += text.wordWrap ? "" : "white-space:pre;";
    out += "\"";
    // Without RTLReading, the browser takes the direction from the text's first strong character.
    out += text.rightToLeft ? " dir=\"rtl\"" : " dir=\"auto\"";
    out += "><span>" + escaped(text.text) + "</span></div>\n";
}

std::string svgShape(const PreparedShape& shape) {
    const auto& r = shape.rect;
    // A shape without a fill is left unfilled, and it gets a stroke only when it is framed, so a
    // shape that is neither framed nor filled draws nothing.
    const std::string fill = "fill=\"" + (shape.fill ? color(*shape.fill) : "none") + "\"";
    const std::string paint = shape.framed ? fill + " stroke=\"" + color(shape.frameColor) +
                                                 "\" stroke-width=\"" +
                                                 number(std::max(0.5, shape.frameWidth)) + "\""
                                           : fill;
    const auto n = number;
    switch (shape.kind) {
        case ShapeKind::Rectangle:
        // Round corners take an eighth of each side: an 80 by 40 rectangle gets rx 10 and ry 5.
        case ShapeKind::RoundRectangle:
            return "<rect x=\"" + n(r.left) + "\" y=\"" + n(r.top) + "\" width=\"" + n(r.width) +
                   "\" height=\"" + n(r.height) + "\"" +
                   (shape.kind == ShapeKind::RoundRectangle
                        ? " rx=\"" + n(r.width / 8) + "\" ry=\"" + n(r.height / 8) + "\""
                        : "") +
                   " " + paint + "/>";
        case ShapeKind::Ellipse:
            return "<ellipse cx=\"" + n(r.left + r.width / 2) + "\" cy=\"" +
                   n(r.top + r.height / 2) + "\" rx=\"" + n(r.width / 2) + "\" ry=\"" +
                   n(r.height / 2) + "\" " + paint + "/>";
        case ShapeKind::Triangle:
            return "<polygon points=\"" + n(r.left + r.width / 2) + "," + n(r.top) + " " +
                   n(r.left + r.width) + "," + n(r.top + r.height) + " " + n(r.left) + "," +
                   n(r.top + r.height) + "\" " + paint + "/>";
        case ShapeKind::Diamond:
            return "<polygon points=\"" + n(r.left + r.width / 2) + "," + n(r.top) + " " +
                   n(r.left + r.width) + "," + n(r.top + r.height / 2) + " " +
                   n(r.left + r.width / 2) + "," + n(r.top + r.height) + " " + n(r.left) + "," +
                   n(r.top + r.height / 2) + "\" " + paint + "/>";
        // Diagonal1 runs from bottom-left to top-right and Diagonal2 from top-left to
        // bottom-right; a line has no area to fill, so it shows only when framed.
        case ShapeKind::Diagonal1:
            return "<line x1=\"" + n(r.left) + "\" y1=\"" + n(r.top + r.height) + "\" x2=\"" +
                   n(r.left + r.width) + "\" y2=\"" + n(r.top) + "\" " + paint + "/>";
        case ShapeKind::Diagonal2:
            return "<line x1=\"" + n(r.left) + "\" y1=\"" + n(r.top) + "\" x2=\"" +
                   n(r.left + r.width) + "\" y2=\"" + n(r.top + r.height) + "\" " + paint + "/>";
    }
    return {};
}

std::string svgLine(const PreparedLine& line) {
    return "<line x1=\"" + number(line.x1) + "\" y1=\"" + number(line.y1) + "\" x2=\"" +
           number(line.x2) + "\" y2=\"" + number(line.y2) + "\" stroke=\"" + color(line.color) +
           "\" stroke-width=\"" + number(std::max(0.5, line.width)) + "\"/>";
}

// The picture as a browser takes it: its own bytes where the format is one browsers show, else
// PNG; empty when it cannot be read.
std::pair<const char*, QByteArray> browserImage(const std::string& bytes) {
    // fromRawData wraps the bytes without copying them, so the three formats passed through here
    // depend on the bytes outliving the returned data.
    const QByteArray data =
        QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    // The leading bytes are matched against the PNG, JPEG and GIF signatures, and these formats go
    // out untouched.
    if (data.startsWith("\x89PNG")) {
        return {"image/png", data};
    }
    if (data.startsWith("\xFF\xD8")) {
        return {"image/jpeg", data};
    }
    if (data.startsWith("GIF8")) {
        return {"image/gif", data};
    }
    // Any other format that Qt can read is re-encoded as PNG in memory; if loading, opening the
    // buffer or saving fails, the result is empty.
    QImage image;
    QByteArray png;
    QBuffer buffer(&png);
    if (!image.loadFromData(data) || !buffer.open(QIODevice::WriteOnly) ||
        !image.save(&buffer, "PNG")) {
        return {"", {}};
    }
    return {"image/png", png};
}

void appendPicture(std::string& out, const PreparedPicture& picture) {
    const auto [mime, data] = browserImage(picture.imageBytes);
    // A picture that cannot be read is left out of the page.
    if (data.isEmpty()) {
        return;
    }
    // An unstretched picture keeps its size (none); a stretched one either fits inside the box
    // with its aspect kept (contain) or fills the box exactly (fill).
    const char* fit = !picture.stretch ? "none" : picture.keepAspect ? "contain" : "fill";
    out += "<img style=\"position:absolute;" + box(picture.rect) + "object-fit:" + fit +
           ";object-position:" + (picture.center ? "center" : "left top") +
           "\" alt=\"\" src=\"data:" + mime + ";base64," + data.toBase64().toStdString() + "\">\n";
}

void appendPage(std::string& out, const PreparedPage& page) {
    // The page size is converted from millimetres to the pixel units the prepared items use.
    const double width = page.widthMm * kPixelsPerMm;
    const double height = page.heightMm * kPixelsPerMm;
    out += "<div class=\"page\" style=\"width:" + px(width) + ";height:" + px(height) + "\">\n";
    // Lines and shapes are collected into one SVG that follows every memo and picture on the page,
    // so it paints above them; pointer-events: none lets clicks pass through it.
    std::string svg;
    for (const auto& item : page.items) {
        if (const auto* text = std::get_if<PreparedText>(&item)) {
            // A memo with no fill, no frame and empty text would draw nothing, so it is skipped;
            // text made only of whitespace is still written.
            if (text->fill || text->frame.any() || !text->text.empty()) {
                appendText(out, *text);
            }
        } else if (const auto* line = std::get_if<PreparedLine>(&item)) {
            svg += svgLine(*line) + "\n";
        } else if (const auto* shape = std::get_if<PreparedShape>(&item)) {
            svg += svgShape(*shape) + "\n";
        } else {
            appendPicture(out, std::get<PreparedPicture>(item));
        }
    }
    // A page with no lines or shapes gets no SVG element.
    if (!svg.empty()) {
        out +=
            "<svg width=\"" + px(width) + "\" height=\"" + px(height) + "\">\n" + svg + "</svg>\n";
    }
    out += "</div>\n";
}

}  // namespace

std::string htmlText(const std::vector<PreparedPage>& pages, std::optional<int> page) {
    std::string out =
        "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>Report</title>\n"
        "<style>\n"
        "body { background: #888; margin: 0; padding: 16px 0; }\n"
        ".page { position: relative; background: #fff; margin: 0 auto 16px; overflow: hidden; "
        "box-shadow: 0 1px 4px rgba(0,0,0,.5); }\n"
        ".page svg { position: absolute; left: 0; top: 0; pointer-events: none; }\n"
        ".t { position: absolute; box-sizing: border-box; overflow: hidden; display: flex; "
        "flex-direction: column; white-space: pre-wrap; overflow-wrap: break-word; "
        "line-height: normal; }\n"
        "@media print { body { background: none; padding: 0; } .page { margin: 0; box-shadow: "
        "none; page-break-after: always; } }\n"
        "</style>\n</head>\n<body>\n";
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // Page numbers here are 1-based; a number outside the report writes a document with no
        // pages, which exportHtml rules out before this is called.
        if (!page || static_cast<std::size_t>(*page) == i + 1) {
            appendPage(out, pages[i]);
        }
    }
    out += "</body>\n</html>\n";
    return out;
}

void exportHtml(const std::vector<PreparedPage>& pages, const std::filesystem::path& path,
                std::optional<int> page) {
    // The page number is checked before writing, so a bad one leaves any existing file untouched.
    if (page && (*page < 1 || static_cast<std::size_t>(*page) > pages.size())) {
        throw ReportError("the report has no page " + std::to_string(*page) + " (it has " +
                              std::to_string(pages.size()) + ")",
                          platform::pathToUtf8(path), 1, 1);
    }
    writeWholeFile(path, htmlText(pages, page));
}

}  // namespace tarn::report_export
