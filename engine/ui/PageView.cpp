// Drawing a prepared page in the preview.
#include "engine/ui/PageView.h"

#include <QPainter>
#include <cmath>

#include "engine/render/PageRenderer.h"

namespace tarn::ui {

// The paper measures the page's millimetres times kPixelsPerMm times scale. A translucent shadow
// three pixels down and right goes under it, and the zero-width pen draws a one-pixel border.
// save/restore keeps the renderer's painter state from reaching anything painted afterwards.
void paintPaper(QPainter& painter, const engine::PreparedPage& page, double scale) {
    const QRectF paper(0, 0, page.widthMm * engine::kPixelsPerMm * scale,
                       page.heightMm * engine::kPixelsPerMm * scale);
    painter.fillRect(paper.translated(3, 3), QColor(0, 0, 0, 60));
    painter.fillRect(paper, Qt::white);
    painter.setPen(QPen(QColor(160, 160, 160), 0));
    painter.drawRect(paper);
    painter.save();
    render::drawPreparedPage(painter, page, scale);
    painter.restore();
}

PageView::PageView(QWidget* parent) : QWidget(parent) {
    setBackgroundRole(QPalette::Dark);
    setAutoFillBackground(true);
}

void PageView::setPage(const engine::PreparedPage* page) {
    // The page is held by pointer; the view does not own it.
    m_page = page;
    // A highlight belongs to the page it was set on, so it is dropped when the page changes.
    m_highlight.reset();
    updateGeometry();
    // Resizing to the new hint lets an enclosing scroll area see the new extent; setZoom does the
    // same.
    resize(sizeHint());
    update();
}

void PageView::setZoom(double zoom) {
    m_zoom = zoom;
    updateGeometry();
    resize(sizeHint());
    update();
}

void PageView::setHighlight(std::optional<engine::PixelRect> area) {
    m_highlight = area;
    update();
}

// The scale combines zoom with the screen's logical DPI against 96. For example, zoom 1.5 at 144
// DPI gives 2.25.
double PageView::scale() const {
    return m_zoom * logicalDpiX() / 96.0;
}

QSize PageView::paperSize() const {
    if (m_page == nullptr) {
        return {0, 0};
    }
    const double factor = engine::kPixelsPerMm * scale();
    // Rounding up keeps the last fractional pixel of the paper inside the widget.
    return {static_cast<int>(std::ceil(m_page->widthMm * factor)),
            static_cast<int>(std::ceil(m_page->heightMm * factor))};
}

QSize PageView::sizeHint() const {
    // The margin is added on both sides, in both directions.
    return paperSize() + QSize(2 * kPaperMargin, 2 * kPaperMargin);
}

void PageView::paintEvent(QPaintEvent* /*event*/) {
    if (m_page == nullptr) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Centred when the window is wider than the paper.
    const int left = std::max(kPaperMargin, (width() - paperSize().width()) / 2);
    painter.translate(left, kPaperMargin);
    paintPaper(painter, *m_page, scale());
    if (m_highlight) {
        const double s = scale();
        // The highlight is in pixels at scale 1 and is scaled the same way as the page. It is
        // drawn in paper coordinates because the painter is already translated.
        const QRectF area(m_highlight->left * s, m_highlight->top * s, m_highlight->width * s,
                          m_highlight->height * s);
        painter.fillRect(area, QColor(255, 210, 0, 90));
        painter.setPen(QPen(QColor(230, 140, 0), 2));
        painter.drawRect(area);
    }
}

}  // namespace tarn::ui
