// What a prepared page is drawn on: a QPainter (screen, printer, image) or a page of our PDF
// writer. One drawing routine feeds both, so the preview shows what the PDF holds.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <optional>
#include <string_view>

#include "engine/render/TextBlock.h"

namespace tarn::render {

class PageCanvas {
public:
    virtual ~PageCanvas() = default;
    virtual void fillRect(const QRectF& rect, const QColor& color) = 0;
    virtual void strokeLine(const QPointF& from, const QPointF& to, const QColor& color,
                            double width) = 0;
    // The path's outline, and its inside when `fill` is given.
    virtual void drawPath(const QPainterPath& path, const QColor& stroke, double width,
                          const std::optional<QColor>& fill) = 0;
    // `encoded` is the image as the report stores it: the same bytes are the same image.
    virtual void drawImage(const QRectF& target, const QImage& image, std::string_view encoded) = 0;
    // The block's lines, clipped at its box.
    virtual void drawText(const TextBlock& block) = 0;
};

}  // namespace tarn::render
