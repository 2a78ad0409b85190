// One report page in the designer: the paper with its margins, bands and views drawn, the
// selection with its handles, and the mouse and keys to select (click, Shift+click, a rubber
// band), move, resize from any handle, nudge and place objects. A click on the empty paper
// selects the page itself, a click on the grey around it the report. Moves snap to a grid; the
// page is drawn at a zoom. A data set's field dropped onto a band becomes a memo there; a view
// moved onto another band becomes that band's.
#pragma once

#include <QWidget>
#include <optional>
#include <utility>
#include <vector>

#include "engine/ui/DesignUnit.h"
#include "engine/ui/DesignerModel.h"

namespace tarn::ui {

enum class ClipboardAction { Copy, Cut, Paste, Duplicate };

class DesignCanvas final : public QWidget {
    Q_OBJECT

public:
    DesignCanvas(DesignerModel& model, engine::ReportObject& page, QWidget* parent = nullptr);

    engine::ReportObject& page() const noexcept { return m_page; }
    // The first of the selected objects (the one others are aligned with), or the page.
    engine::ReportObject* selected() const noexcept {
        return m_selection.empty() ? nullptr : m_selection.front();
    }
    const std::vector<engine::ReportObject*>& selection() const noexcept { return m_selection; }
    void select(engine::ReportObject* object);
    void selectAll(std::vector<engine::ReportObject*> objects);
    // Every view of the page, in bands or not (Select All, Ctrl+A); the page when it has none.
    void selectAllViews();
    // The next click on the page places a new view of this kind, of the size dragged out.
    void placeNext(NewObjectKind kind) { m_pending = kind; }
    double scale() const;
    double zoom() const noexcept { return m_zoom; }
    void setZoom(double zoom);
    // Grid size in millimetres; 0 turns snapping off.
    void setGrid(double millimetres);
    double grid() const noexcept { return m_gridMm; }
    // The unit of the rulers along the paper's top and left edges.
    void setUnit(DesignUnit unit);
    QSize sizeHint() const override;
    // Where the object lies on the widget, at the present zoom.
    QRect placeOf(const engine::ReportObject& object) const {
        return widgetRect(object).toAlignedRect();
    }
    // Paper pixels of a point of the widget and back.
    QPointF toPaper(const QPointF& point) const;
    QPointF toWidget(const QPointF& paperPoint) const;

signals:
    void selectionChanged(engine::ReportObject* object);
    void changed();
    // The Delete key while the page has the focus.
    void deleteRequested();
    // Copy, cut, paste or duplicate keys while the page has the focus (Ctrl+A selects all here).
    void clipboardRequested(ClipboardAction action);
    // A double click on a memo, or F2 or Enter while one memo is selected.
    void textEditRequested(engine::ReportObject* memo);
    // Views moved onto another band went into it, and the report's document was rebuilt: the
    // page is to be drawn anew, with these objects selected.
    void documentReplaced(const std::vector<std::u16string>& selectedNames);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // A field dragged from the data tree is taken where a band lies under the pointer.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    enum class Drag { None, Move, Resize, RubberBand, Place };
    QRectF widgetRect(const engine::ReportObject& object) const;
    // The handles of an object (DesignerModel::gripsOf) with their places on the widget.
    std::vector<std::pair<Grip, QRectF>> handles(const engine::ReportObject& object) const;
    std::optional<Grip> handleAt(const QPointF& point) const;
    bool pageSelected() const noexcept { return selected() == &m_page; }
    bool objectsSelected() const noexcept {
        return !m_selection.empty() &&
               (selected()->isView() || selected()->kind() == engine::ObjectKind::Band);
    }
    bool onPaper(const QPointF& paperPoint) const;
    void toggle(engine::ReportObject* object);
    void finishRubberBand();
    bool nudge(int key, Qt::KeyboardModifiers modifiers);
    // The field a drag carries when it may be dropped at the point (paper pixels).
    std::optional<DraggedField> droppable(const QDropEvent& event) const;
    double snapped(double value) const;
    // A place on the paper snapped to the grid of the band (or page) under the second point.
    QPointF snappedOnPaper(const QPointF& paperPoint, const QPointF& inBandAt) const;
    // A move or resize of the selection begins: one step of the history until the release.
    void startGesture(Drag drag);
    void moveTo(const QPointF& point);
    void resizeTo(const QPointF& point);
    void finishPlacing();
    void finishMove();
    void paintGrid(QPainter& painter) const;
    void paintRulers(QPainter& painter) const;
    void paintOutlines(QPainter& painter) const;
    void paintSelection(QPainter& painter) const;

    DesignerModel& m_model;
    engine::ReportObject& m_page;
    std::vector<engine::ReportObject*> m_selection;
    std::optional<NewObjectKind> m_pending;
    NewObjectKind m_placing = NewObjectKind::Memo;
    Drag m_drag = Drag::None;
    Grip m_handle = Grip::BottomRight;
    QPointF m_last;       // paper pixels
    QPointF m_bandStart;  // paper pixels
    QPointF m_press;      // paper pixels
    // The own Left, Top, Width and Height of the first selected object when the drag began.
    QRectF m_start;
    LineEnds m_lineStart;  // a line's ends on the paper when the drag began
    double m_zoom = 1;
    double m_gridMm = 1;
    DesignUnit m_unit = DesignUnit::Millimetres;
};

}  // namespace tarn::ui
