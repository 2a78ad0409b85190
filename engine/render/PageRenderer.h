// Draws a prepared page with QPainter: the one drawing routine behind preview, print and PDF.
#pragma once

#include <QPainter>

#include "engine/report/PreparedPage.h"

namespace tarn::render {

// The family used when a text's own font lacks its characters (Persian above all).
inline constexpr const char* kFallbackFamily = "Noto Sans Arabic";

// Draws `page` with its top-left corner at the painter's origin; `scale` is device pixels per
// 96-dpi report pixel (the device's dots per inch / 96, times any zoom).
void drawPreparedPage(QPainter& painter, const engine::PreparedPage& page, double scale);

// True when the text's first letter with a direction is written right to left.
bool startsRightToLeft(const std::u16string& text);

}  // namespace tarn::render
