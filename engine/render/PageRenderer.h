// Draws a prepared page: the one drawing routine behind preview, print and PDF.
#pragma once

#include <QPainter>

#include "engine/render/PageCanvas.h"
#include "engine/report/PreparedPage.h"

namespace tarn::render {

// Draws `page` with its top-left corner at the canvas's origin; `scale` is device units per
// 96-dpi report pixel (the device's dots per inch / 96, times any zoom).
void drawPreparedPage(PageCanvas& canvas, const engine::PreparedPage& page, double scale);

// The same on a painter.
void drawPreparedPage(QPainter& painter, const engine::PreparedPage& page, double scale);

}  // namespace tarn::render
