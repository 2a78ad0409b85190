// Lays out a memo's text with QTextLayout, the same way for every output.
#include "engine/render/TextBlock.h"

#include <QFontMetricsF>
#include <QTextOption>
#include <algorithm>
#include <cmath>

#include "engine/render/FontSubstitutions.h"

namespace tarn::render {
namespace {

using namespace tarn::engine;

Qt::Alignment horizontalAlignmentOf(HorizontalAlign align) {
    switch (align) {
        case HorizontalAlign::Left:
            return Qt::AlignLeft | Qt::AlignAbsolute;
        case HorizontalAlign::Right:
            return Qt::AlignRight | Qt::AlignAbsolute;
        case HorizontalAlign::Center:
            return Qt::AlignHCenter;
        case HorizontalAlign::Block:
            return Qt::AlignJustify;
    }
    return Qt::AlignLeft | Qt::AlignAbsolute;
}

QTextOption optionFor(const PreparedText& text) {
    QTextOption option(horizontalAlignmentOf(text.hAlign));
    const bool rtl = text.rightToLeft || startsRightToLeft(text.text);
    option.setTextDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    // At word boundaries, and inside a word only where it is longer than the line: breaking
    // anywhere cut Persian words in two, each half drawn in the wrong letter forms.
    option.setWrapMode(text.wordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                     : QTextOption::NoWrap);
    return option;
}

// Lines one under the other, the font's leading between them; returns their whole height.
double placeLines(QTextLayout& layout, double lineWidth, double leading) {
    double height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(0.0, lineWidth));
        if (line.lineNumber() > 0) {
            height += leading;
        }
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return height;
}

// The text as the layout takes it: one line separator for each CR LF, LF or CR.
QString layoutContent(std::u16string_view text) {
    QString content = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
    content.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    content.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return content;
}

// A rich text's runs as the layout's formats, each in its own font and colour.
QList<QTextLayout::FormatRange> formatsOf(const PreparedText& text, double scale,
                                          FontCache& fonts) {
    QList<QTextLayout::FormatRange> formats;
    const std::u16string_view whole(text.text);
    for (const TextRun& run : text.runs) {
        if (run.start >= whole.size()) {
            break;
        }
        // Where a CR LF became one separator, the runs after it move up by one.
        const auto before = layoutContent(whole.substr(0, run.start)).size();
        const auto inside = layoutContent(whole.substr(run.start, run.length)).size();
        QTextLayout::FormatRange range;
        range.start = static_cast<int>(before);
        range.length = static_cast<int>(inside);
        // Each run by its own letters: a Latin run of a Persian text keeps its Latin face, with
        // its own italic rather than one made by slanting the Persian face's fallback.
        const bool persian = hasArabicScript(whole.substr(run.start, run.length));
        range.format.setFont(fonts.fontFor(run.font, scale, persian).font);
        range.format.setForeground(
            QColor(run.font.color.red, run.font.color.green, run.font.color.blue));
        formats.push_back(std::move(range));
    }
    return formats;
}

}  // namespace

bool hasArabicScript(std::u16string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](char16_t c) { return QChar(c).script() == QChar::Script_Arabic; });
}

bool startsRightToLeft(const std::u16string& text) {
    for (char16_t c : text) {
        auto direction = QChar(c).direction();
        if (direction == QChar::DirR || direction == QChar::DirAL) {
            return true;
        }
        if (direction == QChar::DirL) {
            return false;
        }
    }
    return false;
}

QFont fontFor(const FontSpec& fontSpec, double scale, bool persian) {
    QFont font;
    font.setFamilies(familiesFor(QString::fromStdU16String(fontSpec.family), persian));
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(fontSpec.pixelHeight * scale))));
    font.setBold(fontSpec.bold);
    font.setItalic(fontSpec.italic);
    font.setUnderline(fontSpec.underline);
    font.setStrikeOut(fontSpec.strikeOut);
    return font;
}

const FontCache::Entry& FontCache::fontFor(const FontSpec& requested, double scale, bool persian) {
    for (const Entry& entry : m_entries) {
        if (entry.persian == persian && entry.scale == scale && entry.requested == requested) {
            return entry;
        }
    }
    QFont font = render::fontFor(requested, scale, persian);
    const double leading = QFontMetricsF(font).leading();
    m_entries.push_back({requested, scale, persian, std::move(font), leading});
    return m_entries.back();
}

TextBlock layoutText(const PreparedText& text, double scale, FontCache& fonts) {
    TextBlock block;
    const QRectF box(text.rect.left * scale, text.rect.top * scale, text.rect.width * scale,
                     text.rect.height * scale);
    // Lines are laid out with the line height of the font that draws them, which for Persian is
    // often a fallback with a taller line than the memo was sized for: clip at the memo's box,
    // as the frame shows it, not at the laid-out lines inside the gaps.
    block.clip = box.adjusted(-1, -1, 1, 1);
    block.color = QColor(text.font.color.red, text.font.color.green, text.font.color.blue);
    const QRectF inner =
        box.adjusted(text.gapX * scale, text.gapY * scale, -text.gapX * scale, -text.gapY * scale);
    const bool persian = hasArabicScript(text.text);
    // The runs' fonts first: asking the cache for more fonts may move its entries.
    const auto formats = formatsOf(text, scale, fonts);
    const auto& font = fonts.fontFor(text.font, scale, persian);
    block.layout = std::make_unique<QTextLayout>(layoutContent(text.text), font.font);
    block.layout->setTextOption(optionFor(text));
    if (!formats.isEmpty()) {
        block.layout->setFormats(formats);
    }
    // Keeps the shaped glyphs for drawing: without it every output shaped the text twice.
    block.layout->setCacheEnabled(true);
    const double height = placeLines(*block.layout, inner.width(), font.leading);
    double top = inner.top();
    if (text.vAlign == VerticalAlign::Center) {
        top += (inner.height() - height) / 2;
    } else if (text.vAlign == VerticalAlign::Bottom) {
        top += inner.height() - height;
    }
    block.origin = QPointF(inner.left(), top);
    return block;
}

}  // namespace tarn::render
