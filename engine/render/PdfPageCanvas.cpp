// Writes a page's drawing as PDF content-stream operators.
#include "engine/render/PdfPageCanvas.h"

#include <QHash>
#include <QTextLayout>
#include <cmath>
#include <limits>
#include <map>

namespace tarn::render {
namespace {

bool separatesWords(QChar c) {
    return c.isSpace();  // spaces, tabs and the line separator a memo's line breaks become
}

}  // namespace

PdfPageCanvas::PdfPageCanvas(PdfFile& file, PdfFonts& fonts, PdfImages& images,
                             double pointsPerUnit, double pageHeightPoints)
    : m_file(file), m_fonts(fonts), m_images(images) {
    // y runs downwards, as on the screen; text matrices turn glyphs upright again.
    number(pointsPerUnit);
    m_content += " 0 0 ";
    number(-pointsPerUnit);
    m_content += " 0 ";
    number(pageHeightPoints);
    // Square caps and bevelled joins, as Qt's default pen draws frames on the screen.
    m_content += " cm 2 J 2 j\n";
}

void PdfPageCanvas::number(double value) {
    appendNumber(m_content, value);
}

void PdfPageCanvas::point(const QPointF& p) {
    number(p.x());
    m_content += ' ';
    number(p.y());
    m_content += ' ';
}

void PdfPageCanvas::colorOperator(const QColor& color, const char* op) {
    appendNumber(m_content, color.redF(), 3);
    m_content += ' ';
    appendNumber(m_content, color.greenF(), 3);
    m_content += ' ';
    appendNumber(m_content, color.blueF(), 3);
    m_content += op;
}

void PdfPageCanvas::setFillColor(const QColor& color) {
    if (m_fillColor == color) {
        return;
    }
    m_fillColor = color;
    colorOperator(color, " rg\n");
}

void PdfPageCanvas::setStroke(const QColor& color, double width) {
    if (m_strokeColor != color) {
        m_strokeColor = color;
        colorOperator(color, " RG\n");
    }
    if (m_lineWidth != width) {
        m_lineWidth = width;
        number(width);
        m_content += " w\n";
    }
}

void PdfPageCanvas::fillRect(const QRectF& rect, const QColor& color) {
    setFillColor(color);
    point(rect.topLeft());
    number(rect.width());
    m_content += ' ';
    number(rect.height());
    m_content += " re f\n";
}

void PdfPageCanvas::strokeLine(const QPointF& from, const QPointF& to, const QColor& color,
                               double width) {
    setStroke(color, width);
    point(from);
    m_content += "m ";
    point(to);
    m_content += "l S\n";
}

void PdfPageCanvas::pathOperators(const QPainterPath& path) {
    QPointF start;
    QPointF current;
    int elementsInSubpath = 0;
    const auto closeIfBack = [&] {
        if (elementsInSubpath > 2 && current == start) {
            m_content += "h ";
        }
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            closeIfBack();
            start = e;
            elementsInSubpath = 0;
            point(e);
            m_content += "m ";
        } else if (e.isLineTo()) {
            point(e);
            m_content += "l ";
        } else if (i + 2 < path.elementCount()) {
            point(e);
            point(path.elementAt(i + 1));
            point(path.elementAt(i + 2));
            m_content += "c ";
            i += 2;
        }
        current = path.elementAt(i);
        ++elementsInSubpath;
    }
    closeIfBack();
}

void PdfPageCanvas::drawPath(const QPainterPath& path, const QColor& stroke, double width,
                             const std::optional<QColor>& fill) {
    setStroke(stroke, width);
    if (fill) {
        setFillColor(*fill);
    }
    pathOperators(path);
    m_content += fill ? "B\n" : "S\n";
}

void PdfPageCanvas::drawImage(const QRectF& target, const QImage& image, std::string_view encoded) {
    const std::string name = m_images.nameOf(image, encoded, m_file);
    m_content += "q ";
    number(target.width());
    m_content += " 0 0 ";
    number(-target.height());
    m_content += ' ';
    point(target.bottomLeft());
    m_content += "cm /" + name + " Do Q\n";
}

void PdfPageCanvas::drawText(const TextBlock& block) {
    m_content += "q ";
    point(block.clip.topLeft());
    number(block.clip.width());
    m_content += ' ';
    number(block.clip.height());
    m_content += " re W n ";
    colorOperator(block.color, " rg\n");
    const QString text = block.layout->text();
    for (int i = 0; i < block.layout->lineCount(); ++i) {
        drawLine(block.layout->lineAt(i), text, block);
    }
    m_content += "Q\n";
}

void PdfPageCanvas::drawLine(const QTextLine& line, const QString& text, const TextBlock& block) {
    const QList<QTextLayout::FormatRange> formats = block.layout->formats();
    if (formats.isEmpty()) {
        const QList<QGlyphRun> runs = line.glyphRuns();
        drawPiece(line, line.textStart(), runs,
                  QStringView(text).mid(line.textStart(), line.textLength()), block.origin);
        drawDecorations(line, runs, block.layout->font(), block.color, block.origin);
        return;
    }
    // Rich text: each format's part of the line in its own colour, with its own rules.
    const int lineEnd = line.textStart() + line.textLength();
    for (const QTextLayout::FormatRange& range : formats) {
        const int from = std::max(range.start, line.textStart());
        const int to = std::min(range.start + range.length, lineEnd);
        if (from >= to) {
            continue;
        }
        const QColor color = range.format.foreground().color();
        colorOperator(color, " rg\n");
        const QList<QGlyphRun> runs = line.glyphRuns(from, to - from);
        drawPiece(line, from, runs, QStringView(text).mid(from, to - from), block.origin);
        drawDecorations(line, runs, range.format.font(), color, block.origin);
    }
}

// The glyphs `runs` of a part of the line, `pieceText`, which starts at `from` in the layout.
void PdfPageCanvas::drawPiece(const QTextLine& line, int from, const QList<QGlyphRun>& runs,
                              QStringView pieceText, const QPointF& origin) {
    if (mapGlyphsToText(runs, pieceText) || mapClustersToText(line, from, pieceText)) {
        for (const QGlyphRun& run : runs) {
            drawRun(run, origin);
        }
    } else {
        drawWordsWithActualText(line, from, pieceText, origin);
    }
}

// Where the glyphs are the fonts' own glyphs for the line's characters, one for one and in
// order (no joined forms, no ligatures, left to right), notes each glyph's character and says so.
// The common case, and cheap.
bool PdfPageCanvas::mapGlyphsToText(const QList<QGlyphRun>& runs, QStringView text) {
    struct Pair {
        PdfFont* font;
        quint32 glyph;
        char16_t character;
    };
    std::vector<Pair> pairs;
    pairs.reserve(static_cast<std::size_t>(text.size()));
    qsizetype at = 0;
    const auto nextCharacter = [&]() -> int {
        while (at < text.size() && text[at] == QChar::LineSeparator) {
            ++at;
        }
        return at < text.size() ? text[at++].unicode() : -1;
    };
    for (const QGlyphRun& run : runs) {
        PdfFont& font = m_fonts.fontOf(run.rawFont(), m_file);
        for (quint32 glyph : run.glyphIndexes()) {
            const int character = nextCharacter();
            if (character < 0 || QChar::isSurrogate(static_cast<char32_t>(character)) ||
                glyph == 0 || font.glyphOf(static_cast<char16_t>(character)) != glyph) {
                return false;
            }
            const auto unit = static_cast<char16_t>(character);
            if (!font.mapsTo(glyph, std::u16string_view(&unit, 1))) {
                return false;
            }
            pairs.push_back({&font, glyph, unit});
        }
    }
    if (nextCharacter() >= 0) {
        return false;
    }
    for (const Pair& pair : pairs) {
        pair.font->mapToText(pair.glyph, std::u16string_view(&pair.character, 1));
    }
    return true;
}

// Shaped text (Persian letters in their joined forms, ligatures, marks): asks Qt which glyphs
// each character became, and gives each glyph the characters it draws ("la" for the lam-alef
// ligature). Readers then place each glyph's text where the glyph is, which keeps right-to-left
// words in reading order. False when a glyph would need a second meaning in the document.
bool PdfPageCanvas::mapClustersToText(const QTextLine& line, int from, QStringView text) {
    std::map<std::pair<PdfFont*, quint32>, std::u16string> textOf;
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype length = text[at].isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
        // Joiners and direction marks draw nothing of their own; Qt gives them the space's glyph.
        if (text[at] != QChar::LineSeparator && text[at].category() != QChar::Other_Format) {
            const std::u16string characters(reinterpret_cast<const char16_t*>(text.utf16()) + at,
                                            static_cast<std::size_t>(length));
            for (const QGlyphRun& run :
                 line.glyphRuns(from + static_cast<int>(at), static_cast<int>(length))) {
                PdfFont& font = m_fonts.fontOf(run.rawFont(), m_file);
                for (quint32 glyph : run.glyphIndexes()) {
                    std::u16string& glyphText = textOf[{&font, glyph}];
                    if (glyphText.find(characters) == std::u16string::npos) {
                        glyphText += characters;
                    }
                }
            }
        }
        at += length;
    }
    for (const auto& [key, glyphText] : textOf) {
        if (!key.first->embeddable() || !key.first->mapsTo(key.second, glyphText)) {
            return false;
        }
    }
    for (const auto& [key, glyphText] : textOf) {
        key.first->mapToText(key.second, glyphText);
    }
    return true;
}

// The last resort: each word's glyphs carry the word as typed.
void PdfPageCanvas::drawWordsWithActualText(const QTextLine& line, int from, QStringView text,
                                            const QPointF& origin) {
    qsizetype at = 0;
    while (at < text.size()) {
        while (at < text.size() && separatesWords(text[at])) {
            ++at;
        }
        const qsizetype wordStart = at;
        while (at < text.size() && !separatesWords(text[at])) {
            ++at;
        }
        if (at == wordStart) {
            break;
        }
        const QStringView word = text.mid(wordStart, at - wordStart);
        m_content +=
            "/Span << /ActualText " +
            utf16HexString(std::u16string_view(reinterpret_cast<const char16_t*>(word.utf16()),
                                               static_cast<std::size_t>(word.size()))) +
            " >> BDC ";
        for (const QGlyphRun& run :
             line.glyphRuns(from + static_cast<int>(wordStart), static_cast<int>(at - wordStart))) {
            drawRun(run, origin);
        }
        m_content += "EMC\n";
    }
}

void PdfPageCanvas::drawRun(const QGlyphRun& run, const QPointF& origin) {
    PdfFont& font = m_fonts.fontOf(run.rawFont(), m_file);
    if (font.embeddable()) {
        drawGlyphsAsText(font, run, origin);
    } else {
        drawGlyphsAsOutlines(run, origin);
    }
}

// Glyphs by number, each placed where Qt placed it: the font's advance moves to the next glyph,
// and a TJ adjustment makes up the difference (kerning, justification, marks).
void PdfPageCanvas::drawGlyphsAsText(PdfFont& font, const QGlyphRun& run, const QPointF& origin) {
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    const double size = run.rawFont().pixelSize();
    if (glyphs.isEmpty() || size <= 0) {
        return;
    }
    m_content += "BT /" + font.resourceName() + ' ';
    number(size);
    m_content += " Tf ";
    double expectedX = 0;
    double lineY = std::numeric_limits<double>::quiet_NaN();
    bool inHex = false;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        const QPointF p = origin + positions[i];
        if (!(std::abs(p.y() - lineY) < 0.01)) {
            if (!std::isnan(lineY)) {
                m_content += inHex ? ">] TJ " : "] TJ ";
            }
            m_content += "1 0 0 -1 ";
            point(p);
            m_content += "Tm [<";
            inHex = true;
            lineY = p.y();
        } else if (const double gap = p.x() - expectedX; std::abs(gap) > 0.005) {
            m_content += inHex ? ">" : "";
            appendNumber(m_content, -gap * 1000 / size, 1);
            m_content += '<';
            inHex = true;
        }
        font.markUsed(glyphs[i]);
        appendHex4(m_content, glyphs[i]);
        expectedX = p.x() + font.widthOf(glyphs[i]) * size / 1000;
    }
    m_content += ">] TJ ET\n";
}

// A face without TrueType outlines cannot be embedded by glyph number: its glyphs are drawn as
// filled outlines, which look the same but hold no text.
void PdfPageCanvas::drawGlyphsAsOutlines(const QGlyphRun& run, const QPointF& origin) {
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        pathOperators(run.rawFont().pathForGlyph(glyphs[i]).translated(origin + positions[i]));
    }
    m_content += "f\n";
}

void PdfPageCanvas::drawDecorations(const QTextLine& line, const QList<QGlyphRun>& runs,
                                    const QFont& font, const QColor& color, const QPointF& origin) {
    if ((!font.underline() && !font.strikeOut()) || runs.isEmpty()) {
        return;
    }
    double left = std::numeric_limits<double>::max();
    double right = std::numeric_limits<double>::lowest();
    for (const QGlyphRun& run : runs) {
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        const QList<QPointF> advances = run.rawFont().advancesForGlyphIndexes(glyphs);
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            left = std::min(left, origin.x() + positions[i].x());
            right = std::max(right, origin.x() + positions[i].x() + advances[i].x());
        }
    }
    const QRawFont raw = runs.front().rawFont();
    const double baseline = origin.y() + line.y() + line.ascent();
    colorOperator(color, " RG ");
    number(std::max(0.5, raw.lineThickness()));
    m_content += " w 0 J ";
    const auto rule = [&](double y) {
        point(QPointF(left, y));
        m_content += "m ";
        point(QPointF(right, y));
        m_content += "l S\n";
    };
    if (font.underline()) {
        rule(baseline + raw.underlinePosition());
    }
    if (font.strikeOut()) {
        rule(baseline - raw.ascent() / 3);
    }
}

}  // namespace tarn::render
