// One prepared page drawn at a zoom, with an optional highlighted area (a found text).
#pragma once

#include <QWidget>
#include <optional>

#include "engine/report/PreparedPage.h"

namespace tarn::ui {

class PageView final : public QWidget {
    Q_OBJECT

public:
    explicit PageView(QWidget* parent = nullptr);

    void setPage(const engine::PreparedPage* page);
    void setZoom(double zoom);
    double zoom() const noexcept { return m_zoom; }
    void setHighlight(std::optional<engine::PixelRect> area);
    // Device pixels per report pixel at the current zoom.
    double scale() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize paperSize() const;

    const engine::PreparedPage* m_page = nullptr;
    double m_zoom = 1;
    std::optional<engine::PixelRect> m_highlight;
};

// The page's white paper with a thin border, then the page drawn by the report's own drawing.
void paintPaper(QPainter& painter, const engine::PreparedPage& page, double scale);

inline constexpr int kPaperMargin = 16;  // grey around the paper

}  // namespace tarn::ui
