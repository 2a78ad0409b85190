// One PDF page's content stream, drawn through the same canvas as the screen. Text goes in as
// the glyphs Qt shaped, at the positions it laid them out, each glyph with the characters it
// draws (or, where a glyph would need two meanings, each word with its actual text), so a PDF
// reader finds, copies and extracts what was typed: Persian letters, not their presentation
// forms, in reading order; "ffi" as three letters.
#pragma once

#include <QGlyphRun>
#include <QTextLine>
#include <optional>
#include <string>

#include "engine/render/PageCanvas.h"
#include "engine/render/PdfFile.h"
#include "engine/render/PdfFonts.h"
#include "engine/render/PdfImages.h"

namespace tarn::render {

class PdfPageCanvas final : public PageCanvas {
public:
    // Draws in device units with the origin at the page's top-left corner, y downwards;
    // `pointsPerUnit` and `pageHeightPoints` place that on the PDF page.
    PdfPageCanvas(PdfFile& file, PdfFonts& fonts, PdfImages& images, double pointsPerUnit,
                  double pageHeightPoints);

    void fillRect(const QRectF& rect, const QColor& color) override;
    void strokeLine(const QPointF& from, const QPointF& to, const QColor& color,
                    double width) override;
    void drawPath(const QPainterPath& path, const QColor& stroke, double width,
                  const std::optional<QColor>& fill) override;
    void drawImage(const QRectF& target, const QImage& image, std::string_view encoded) override;
    void drawText(const TextBlock& block) override;

    const std::string& content() const { return m_content; }

private:
    void number(double value);
    void point(const QPointF& p);
    // "r g b" and the operator that follows: " rg" fills, " RG" strokes.
    void colorOperator(const QColor& color, const char* op);
    void setFillColor(const QColor& color);
    void setStroke(const QColor& color, double width);
    void pathOperators(const QPainterPath& path);
    void drawLine(const QTextLine& line, const QString& text, const TextBlock& block);
    void drawPiece(const QTextLine& line, int from, const QList<QGlyphRun>& runs,
                   QStringView pieceText, const QPointF& origin);
    bool mapGlyphsToText(const QList<QGlyphRun>& runs, QStringView text);
    // `text` is a part of the line that starts at `from` in the layout.
    bool mapClustersToText(const QTextLine& line, int from, QStringView text);
    void drawWordsWithActualText(const QTextLine& line, int from, QStringView text,
                                 const QPointF& origin);
    void drawRun(const QGlyphRun& run, const QPointF& origin);
    void drawGlyphsAsText(PdfFont& font, const QGlyphRun& run, const QPointF& origin);
    void drawGlyphsAsOutlines(const QGlyphRun& run, const QPointF& origin);
    void drawDecorations(const QTextLine& line, const QList<QGlyphRun>& runs, const QFont& font,
                         const QColor& color, const QPointF& origin);

    PdfFile& m_file;
    PdfFonts& m_fonts;
    PdfImages& m_images;
    std::string m_content;
    // The graphics state outside text blocks, so it is not set again to what it is.
    std::optional<QColor> m_fillColor;
    std::optional<QColor> m_strokeColor;
    double m_lineWidth = -1;
};

}  // namespace tarn::render
