// Draws a prepared page with QPainter.
#include "engine/render/PageRenderer.h"

#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>

#include "engine/render/FontSubstitutions.h"

namespace tarn::render {
namespace {

using namespace tarn::engine;

QColor toQColor(const Rgb& c) {
    return QColor(c.red, c.green, c.blue);
}

QRectF toDevice(const PixelRect& r, double scale) {
    return QRectF(r.left * scale, r.top * scale, r.width * scale, r.height * scale);
}

bool hasArabicScript(const QString& text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.script() == QChar::Script_Arabic; });
}

QFont toQFont(const FontSpec& fontSpec, double scale, bool persian) {
    QFont font;
    font.setFamilies(familiesFor(QString::fromStdU16String(fontSpec.family), persian));
    // Qt's PDF writer maps a ligature glyph back to a ligature character ("ff" became U+FB00), so
    // "Coffee" could not be searched for. Qt 6.4 forms no Latin ligatures in letter-spaced text;
    // 1/64 px, its smallest step, is far below what shows. Text with Persian keeps none: the
    // step made pdftotext split a Persian word, and QFont::PreferNoShaping left Persian unjoined.
    if (!persian) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, 1.0 / 64);
    }
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(fontSpec.pixelHeight * scale))));
    font.setBold(fontSpec.bold);
    font.setItalic(fontSpec.italic);
    font.setUnderline(fontSpec.underline);
    font.setStrikeOut(fontSpec.strikeOut);
    return font;
}

void drawFrame(QPainter& painter, const QRectF& r, const FrameSpec& frame, double scale) {
    if (!frame.any()) {
        return;
    }
    QPen pen(toQColor(frame.color));
    pen.setWidthF(std::max(0.5, frame.width) * scale);
    painter.setPen(pen);
    if (frame.left) {
        painter.drawLine(r.topLeft(), r.bottomLeft());
    }
    if (frame.right) {
        painter.drawLine(r.topRight(), r.bottomRight());
    }
    if (frame.top) {
        painter.drawLine(r.topLeft(), r.topRight());
    }
    if (frame.bottom) {
        painter.drawLine(r.bottomLeft(), r.bottomRight());
    }
}

Qt::Alignment alignmentOf(const PreparedText& text) {
    Qt::Alignment a = Qt::AlignAbsolute;
    switch (text.hAlign) {
        case HorizontalAlign::Left:
            a |= Qt::AlignLeft;
            break;
        case HorizontalAlign::Right:
            a |= Qt::AlignRight;
            break;
        case HorizontalAlign::Center:
            a |= Qt::AlignHCenter;
            break;
        case HorizontalAlign::Block:
            a |= Qt::AlignJustify;
            break;
    }
    switch (text.vAlign) {
        case VerticalAlign::Top:
            a |= Qt::AlignTop;
            break;
        case VerticalAlign::Center:
            a |= Qt::AlignVCenter;
            break;
        case VerticalAlign::Bottom:
            a |= Qt::AlignBottom;
            break;
    }
    return a;
}

void drawText(QPainter& painter, const PreparedText& text, double scale) {
    auto r = toDevice(text.rect, scale);
    if (text.fill) {
        painter.fillRect(r, toQColor(*text.fill));
    }
    auto inner =
        r.adjusted(text.gapX * scale, text.gapY * scale, -text.gapX * scale, -text.gapY * scale);
    QString content = QString::fromStdU16String(text.text);
    content.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    int flags = static_cast<int>(alignmentOf(text));
    if (text.wordWrap) {
        // At word boundaries, and inside a word only where it is longer than the line: breaking
        // anywhere cut Persian words in two, each half drawn in the wrong letter forms.
        flags |= Qt::TextWordWrap;
    }
    const bool rtl = text.rightToLeft || startsRightToLeft(text.text);
    flags |= rtl ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight;
    // Lines are laid out with the line height of the font that draws them, which for Persian is
    // often a fallback with a taller line than the memo was sized for: clip at the memo's box,
    // as the frame shows it, not at the laid-out lines inside the gaps.
    flags |= Qt::TextDontClip;
    painter.setFont(toQFont(text.font, scale, hasArabicScript(content)));
    painter.setPen(toQColor(text.font.color));
    painter.save();
    painter.setClipRect(r.adjusted(-1, -1, 1, 1));
    painter.drawText(inner, flags, content);
    painter.restore();
    drawFrame(painter, r, text.frame, scale);
}

void drawLine(QPainter& painter, const PreparedLine& line, double scale) {
    QPen pen(toQColor(line.color));
    pen.setWidthF(std::max(0.5, line.width) * scale);
    painter.setPen(pen);
    painter.drawLine(QPointF(line.x1 * scale, line.y1 * scale),
                     QPointF(line.x2 * scale, line.y2 * scale));
}

void drawShape(QPainter& painter, const PreparedShape& shape, double scale) {
    auto r = toDevice(shape.rect, scale);
    QPen pen(toQColor(shape.frameColor));
    pen.setWidthF(std::max(0.5, shape.frameWidth) * scale);
    painter.setPen(pen);
    painter.setBrush(shape.fill ? QBrush(toQColor(*shape.fill)) : QBrush(Qt::NoBrush));
    switch (shape.kind) {
        case ShapeKind::Rectangle:
            painter.drawRect(r);
            break;
        case ShapeKind::RoundRectangle:
            painter.drawRoundedRect(r, r.width() / 8, r.height() / 8);
            break;
        case ShapeKind::Ellipse:
            painter.drawEllipse(r);
            break;
        case ShapeKind::Triangle:
            painter.drawPolygon(
                QPolygonF({QPointF(r.center().x(), r.top()), r.bottomRight(), r.bottomLeft()}));
            break;
        case ShapeKind::Diamond:
            painter.drawPolygon(QPolygonF(
                {QPointF(r.center().x(), r.top()), QPointF(r.right(), r.center().y()),
                 QPointF(r.center().x(), r.bottom()), QPointF(r.left(), r.center().y())}));
            break;
        case ShapeKind::Diagonal1:
            painter.drawLine(r.bottomLeft(), r.topRight());
            break;
        case ShapeKind::Diagonal2:
            painter.drawLine(r.topLeft(), r.bottomRight());
            break;
    }
    painter.setBrush(Qt::NoBrush);
}

void drawPicture(QPainter& painter, const PreparedPicture& picture, double scale) {
    QImage image;
    const auto& bytes = picture.imageBytes;
    if (bytes.empty() || !image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                                             static_cast<int>(bytes.size()))) {
        return;
    }
    auto r = toDevice(picture.rect, scale);
    QSizeF size = image.size();
    if (picture.stretch) {
        size.scale(r.size(), picture.keepAspect ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio);
    }
    QRectF target(r.topLeft(), size);
    if (picture.center) {
        target.moveCenter(r.center());
    }
    painter.drawImage(target, image);
}

}  // namespace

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

void drawPreparedPage(QPainter& painter, const engine::PreparedPage& page, double scale) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const auto& item : page.items) {
        std::visit(
            [&](const auto& it) {
                using T = std::decay_t<decltype(it)>;
                if constexpr (std::is_same_v<T, PreparedText>) {
                    drawText(painter, it, scale);
                } else if constexpr (std::is_same_v<T, PreparedLine>) {
                    drawLine(painter, it, scale);
                } else if constexpr (std::is_same_v<T, PreparedShape>) {
                    drawShape(painter, it, scale);
                } else {
                    drawPicture(painter, it, scale);
                }
            },
            item);
    }
    painter.restore();
}

}  // namespace tarn::render
