// Draws a prepared page item by item on a canvas; the painter's canvas.
#include "engine/render/PageRenderer.h"

#include <QPolygonF>
#include <algorithm>

namespace tarn::render {
namespace {

using namespace tarn::engine;

QColor toQColor(const Rgb& c) {
    return QColor(c.red, c.green, c.blue);
}

// Report pixels are multiplied by the device scale. At 7.5 (720 dpi over 96), a rect 10 pixels
// from the left starts at 75 device units.
QRectF toDevice(const PixelRect& r, double scale) {
    return QRectF(r.left * scale, r.top * scale, r.width * scale, r.height * scale);
}

// Hairlines stay visible at every zoom and on paper.
double penWidth(double width, double scale) {
    // A width of 0 or anything under 0.5 is raised to 0.5 before scaling. At scale 7.5 that gives
    // 3.75 device units.
    return std::max(0.5, width) * scale;
}

// Each side is stroked on its own, centred on the rect's edge, so a frame with only some sides set
// draws just those.
void drawFrame(PageCanvas& canvas, const QRectF& r, const FrameSpec& frame, double scale) {
    if (!frame.any()) {
        return;
    }
    const QColor color = toQColor(frame.color);
    const double width = penWidth(frame.width, scale);
    if (frame.left) {
        canvas.strokeLine(r.topLeft(), r.bottomLeft(), color, width);
    }
    if (frame.right) {
        canvas.strokeLine(r.topRight(), r.bottomRight(), color, width);
    }
    if (frame.top) {
        canvas.strokeLine(r.topLeft(), r.topRight(), color, width);
    }
    if (frame.bottom) {
        canvas.strokeLine(r.bottomLeft(), r.bottomRight(), color, width);
    }
}

// The fill goes under the text and the frame goes over it, so the order of these three steps
// decides what covers what.
void drawText(PageCanvas& canvas, const PreparedText& text, double scale, FontCache& fonts) {
    const QRectF r = toDevice(text.rect, scale);
    if (text.fill) {
        canvas.fillRect(r, toQColor(*text.fill));
    }
    // Empty text skips the layout, but its fill and frame are still drawn.
    if (!text.text.empty()) {
        canvas.drawText(layoutText(text, scale, fonts));
    }
    drawFrame(canvas, r, text.frame, scale);
}

void drawLine(PageCanvas& canvas, const PreparedLine& line, double scale) {
    canvas.strokeLine(QPointF(line.x1 * scale, line.y1 * scale),
                      QPointF(line.x2 * scale, line.y2 * scale), toQColor(line.color),
                      penWidth(line.width, scale));
}

// Rounded corners have radii of an eighth of each side: an 80 by 40 box gets 10 and 5. The
// triangle's apex is at the top centre. The two diagonals are open paths.
QPainterPath shapePath(ShapeKind kind, const QRectF& r) {
    QPainterPath path;
    switch (kind) {
        case ShapeKind::Rectangle:
            path.addRect(r);
            break;
        case ShapeKind::RoundRectangle:
            path.addRoundedRect(r, r.width() / 8, r.height() / 8);
            break;
        case ShapeKind::Ellipse:
            path.addEllipse(r);
            break;
        case ShapeKind::Triangle:
            path.addPolygon(
                QPolygonF({QPointF(r.center().x(), r.top()), r.bottomRight(), r.bottomLeft()}));
            path.closeSubpath();
            break;
        case ShapeKind::Diamond:
            path.addPolygon(QPolygonF(
                {QPointF(r.center().x(), r.top()), QPointF(r.right(), r.center().y()),
                 QPointF(r.center().x(), r.bottom()), QPointF(r.left(), r.center().y())}));
            path.closeSubpath();
            break;
        case ShapeKind::Diagonal1:
            path.moveTo(r.bottomLeft());
            path.lineTo(r.topRight());
            break;
        case ShapeKind::Diagonal2:
            path.moveTo(r.topLeft());
            path.lineTo(r.bottomRight());
            break;
    }
    return path;
}

void drawShape(PageCanvas& canvas, const PreparedShape& shape, double scale) {
    // An outline, however thin, would widen a bar and shift the next one's edge.
    if (!shape.framed) {
        // An unframed shape draws only when it is a filled rectangle. Every other unframed kind
        // draws nothing.
        if (shape.fill && shape.kind == ShapeKind::Rectangle) {
            canvas.fillRect(toDevice(shape.rect, scale), toQColor(*shape.fill));
        }
        return;
    }
    const bool line = shape.kind == ShapeKind::Diagonal1 || shape.kind == ShapeKind::Diagonal2;
    std::optional<QColor> fill;
    // Diagonals are lines, so their fill is dropped even when one is set.
    if (shape.fill && !line) {
        fill = toQColor(*shape.fill);
    }
    canvas.drawPath(shapePath(shape.kind, toDevice(shape.rect, scale)), toQColor(shape.frameColor),
                    penWidth(shape.frameWidth, scale), fill);
}

void drawPicture(PageCanvas& canvas, const PreparedPicture& picture, double scale) {
    QImage image;
    const auto& bytes = picture.imageBytes;
    // Empty bytes, or bytes that QImage cannot decode, leave the picture out with no error.
    if (bytes.empty() || !image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                                             static_cast<int>(bytes.size()))) {
        return;
    }
    const QRectF r = toDevice(picture.rect, scale);
    // Without stretch, the image keeps its pixel size in device units, unscaled. No clip is set,
    // so it can spill past its box.
    QSizeF size = image.size();
    if (picture.stretch) {
        // With keepAspect, the image fits inside the box: a 100 by 50 image in a 300 by 300 box
        // becomes 300 by 150.
        size.scale(r.size(), picture.keepAspect ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio);
    }
    QRectF target(r.topLeft(), size);
    if (picture.center) {
        target.moveCenter(r.center());
    }
    canvas.drawImage(target, image, bytes);
}

// Pens are set on each call and left in place. The brush is reset after every path so that later
// drawing is not filled.
class PainterCanvas final : public PageCanvas {
public:
    explicit PainterCanvas(QPainter& painter) : m_painter(painter) {}

    void fillRect(const QRectF& rect, const QColor& color) override {
        m_painter.fillRect(rect, color);
    }

    void strokeLine(const QPointF& from, const QPointF& to, const QColor& color,
                    double width) override {
        m_painter.setPen(penOf(color, width));
        m_painter.drawLine(from, to);
    }

    void drawPath(const QPainterPath& path, const QColor& stroke, double width,
                  const std::optional<QColor>& fill) override {
        m_painter.setPen(penOf(stroke, width));
        m_painter.setBrush(fill ? QBrush(*fill) : QBrush(Qt::NoBrush));
        m_painter.drawPath(path);
        m_painter.setBrush(Qt::NoBrush);
    }

    void drawImage(const QRectF& target, const QImage& image, std::string_view) override {
        m_painter.drawImage(target, image);
    }

    void drawText(const TextBlock& block) override {
        // save and restore keep one block's clip and pen from reaching the next item.
        // IntersectClip keeps any clip the caller had already set.
        m_painter.save();
        m_painter.setClipRect(block.clip, Qt::IntersectClip);
        m_painter.setPen(block.color);
        block.layout->draw(&m_painter, block.origin);
        m_painter.restore();
    }

private:
    static QPen penOf(const QColor& color, double width) {
        QPen pen(color);
        pen.setWidthF(width);
        return pen;
    }

    QPainter& m_painter;
};

}  // namespace

void drawPreparedPage(PageCanvas& canvas, const PreparedPage& page, double scale) {
    // One FontCache serves every text item of the page. Items are drawn in list order, so a later
    // item covers an earlier one.
    FontCache fonts;
    for (const auto& item : page.items) {
        std::visit(
            [&](const auto& it) {
                using T = std::decay_t<decltype(it)>;
                if constexpr (std::is_same_v<T, PreparedText>) {
                    drawText(canvas, it, scale, fonts);
                } else if constexpr (std::is_same_v<T, PreparedLine>) {
                    drawLine(canvas, it, scale);
                } else if constexpr (std::is_same_v<T, PreparedShape>) {
                    drawShape(canvas, it, scale);
                } else {
                    // The last branch takes whatever alternative remains, and drawPicture must
                    // accept it.
                    drawPicture(canvas, it, scale);
                }
            },
            item);
    }
}

void drawPreparedPage(QPainter& painter, const PreparedPage& page, double scale) {
    // save and restore give the caller back its painter without these render hints and without the
    // pen left by the canvas.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    PainterCanvas canvas(painter);
    drawPreparedPage(canvas, page, scale);
    painter.restore();
}

}  // namespace tarn::render
