// One report page in the designer: the paper with its margins, bands and views drawn, the
// selection with its resize handle, and the mouse to select, move, resize and place objects.
// A click on the empty paper selects the page itself.
#pragma once

#include <QWidget>
#include <optional>

#include "engine/ui/DesignerModel.h"

namespace tarn::ui {

class DesignCanvas final : public QWidget {
    Q_OBJECT

public:
    DesignCanvas(DesignerModel& model, engine::ReportObject& page, QWidget* parent = nullptr);

    engine::ReportObject& page() const noexcept { return m_page; }
    engine::ReportObject* selected() const noexcept { return m_selected; }
    void select(engine::ReportObject* object);
    // The next click on the page places a new view of this kind.
    void placeNext(NewObjectKind kind) { m_pending = kind; }
    double scale() const;
    QSize sizeHint() const override;
    // Paper pixels of a point of the widget and back.
    QPointF toPaper(const QPointF& point) const;
    QPointF toWidget(const QPointF& paperPoint) const;

signals:
    void selectionChanged(engine::ReportObject* object);
    void changed();
    // The Delete key while the page has the focus.
    void deleteRequested();
    // A double click on a memo.
    void textEditRequested(engine::ReportObject* memo);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class Drag { None, Move, Resize };
    QRectF widgetRect(const engine::ReportObject& object) const;
    QRectF resizeHandle(const engine::ReportObject& object) const;
    bool pageSelected() const noexcept { return m_selected == &m_page; }
    void paintOutlines(QPainter& painter) const;
    void paintSelection(QPainter& painter) const;

    DesignerModel& m_model;
    engine::ReportObject& m_page;
    engine::ReportObject* m_selected = nullptr;
    std::optional<NewObjectKind> m_pending;
    Drag m_drag = Drag::None;
    QPointF m_last;  // paper pixels
};

}  // namespace tarn::ui
