// Drawing, mouse and keys of a designer page.
#include "engine/ui/DesignCanvas.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "engine/ui/LocaleNumber.h"
#include "engine/ui/PageView.h"

namespace tarn::ui {
namespace {

// Side in widget pixels of the square drawn and hit-tested around each grip point, independent of
// zoom.
constexpr double kHandle = 7;
// Arrow-key step in millimetres used when the grid is off.
constexpr double kNudgeWithoutGridMm = 0.5;

// Same test as isCopyable. toggle uses it so that a page or the report never joins a multiple
// selection.
bool isViewOrBand(const engine::ReportObject& object) {
    return object.isView() || object.kind() == engine::ObjectKind::Band;
}

}  // namespace

// Mouse tracking makes mouseMoveEvent arrive without a button held, which the cursor change over
// handles needs. The initial resize sizes the widget to paper plus margins.
DesignCanvas::DesignCanvas(DesignerModel& model, engine::ReportObject& page, QWidget* parent)
    : QWidget(parent), m_model(model), m_page(page) {
    setObjectName(QStringLiteral("DesignCanvas"));
    setBackgroundRole(QPalette::Dark);
    setAutoFillBackground(true);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    resize(sizeHint());
}

// Widget pixels per paper pixel. For example, 144 logical DPI at zoom 1.5 gives 144 / 96 × 1.5 =
// 2.25.
double DesignCanvas::scale() const {
    return logicalDpiX() / 96.0 * m_zoom;
}

// The zoom is clamped to 0.25–4. The resize is needed because sizeHint depends on scale.
void DesignCanvas::setZoom(double zoom) {
    m_zoom = std::clamp(zoom, 0.25, 4.0);
    resize(sizeHint());
    update();
}

// A negative value becomes 0, which turns off both snapping and the grid dots.
void DesignCanvas::setGrid(double millimetres) {
    m_gridMm = std::max(0.0, millimetres);
    update();
}

void DesignCanvas::setUnit(DesignUnit unit) {
    m_unit = unit;
    update();
}

// Rounds a paper-pixel offset to the nearest whole grid step. For example, with a step of 10 paper
// pixels, 14 becomes 10 and 15 becomes 20. With no grid the value passes through unchanged.
double DesignCanvas::snapped(double value) const {
    if (m_gridMm <= 0) {
        return value;
    }
    const double step = m_gridMm * engine::kPixelsPerMm;
    return std::round(value / step) * step;
}

// Snapping is measured from the corner of the band under inBandAt, or from the margins' corner
// when no band is there. Callers pass the gesture's starting point as inBandAt, so a point being
// dragged keeps the grid of the band it started in.
QPointF DesignCanvas::snappedOnPaper(const QPointF& paperPoint, const QPointF& inBandAt) const {
    engine::PixelRect origin{m_page.number(u"LeftMargin") * engine::kPixelsPerMm,
                             m_page.number(u"TopMargin") * engine::kPixelsPerMm, 0, 0};
    if (const engine::ReportObject* band =
            DesignerModel::bandAt(m_page, inBandAt.x(), inBandAt.y())) {
        origin = DesignerModel::paperRect(*band);
    }
    return {origin.left + snapped(paperPoint.x() - origin.left),
            origin.top + snapped(paperPoint.y() - origin.top)};
}

// Inclusive bounds in paper pixels from the paper's top-left corner. Clicks in the ruler strip
// fall outside.
bool DesignCanvas::onPaper(const QPointF& paperPoint) const {
    const engine::PreparedPage paper = DesignerModel::paperOf(m_page);
    return paperPoint.x() >= 0 && paperPoint.y() >= 0 &&
           paperPoint.x() <= paper.widthMm * engine::kPixelsPerMm &&
           paperPoint.y() <= paper.heightMm * engine::kPixelsPerMm;
}

// Rounding up keeps the paper's last partial pixel inside the widget. kPaperMargin on each side
// leaves room for the rulers.
QSize DesignCanvas::sizeHint() const {
    const engine::PreparedPage paper = DesignerModel::paperOf(m_page);
    const double factor = engine::kPixelsPerMm * scale();
    return {static_cast<int>(std::ceil(paper.widthMm * factor)) + 2 * kPaperMargin,
            static_cast<int>(std::ceil(paper.heightMm * factor)) + 2 * kPaperMargin};
}

// Inverse of toWidget: removes the margin offset, then divides by scale.
QPointF DesignCanvas::toPaper(const QPointF& point) const {
    return (point - QPointF(kPaperMargin, kPaperMargin)) / scale();
}

QPointF DesignCanvas::toWidget(const QPointF& paperPoint) const {
    return paperPoint * scale() + QPointF(kPaperMargin, kPaperMargin);
}

QRectF DesignCanvas::widgetRect(const engine::ReportObject& object) const {
    const engine::PixelRect rect = DesignerModel::paperRect(object);
    return {toWidget({rect.left, rect.top}), QSizeF(rect.width, rect.height) * scale()};
}

// Handle squares in widget coordinates, one per grip that gripsOf lists for the object. Line ends
// are computed only for lines, since only lines have the LineStart and LineEnd grips.
std::vector<std::pair<Grip, QRectF>> DesignCanvas::handles(
    const engine::ReportObject& object) const {
    const QRectF r = widgetRect(object);
    const LineEnds ends = object.kind() == engine::ObjectKind::Line
                              ? DesignerModel::lineEndsOnPaper(object)
                              : LineEnds{};
    std::vector<std::pair<Grip, QRectF>> out;
    for (Grip grip : DesignerModel::gripsOf(object)) {
        QPointF point;
        switch (grip) {
            case Grip::TopLeft:
                point = r.topLeft();
                break;
            case Grip::Top:
                point = {r.center().x(), r.top()};
                break;
            case Grip::TopRight:
                point = r.topRight();
                break;
            case Grip::Right:
                point = {r.right(), r.center().y()};
                break;
            case Grip::BottomRight:
                point = r.bottomRight();
                break;
            case Grip::Bottom:
                point = {r.center().x(), r.bottom()};
                break;
            case Grip::BottomLeft:
                point = r.bottomLeft();
                break;
            case Grip::Left:
                point = {r.left(), r.center().y()};
                break;
            case Grip::LineStart:
                point = toWidget({ends.x1, ends.y1});
                break;
            case Grip::LineEnd:
                point = toWidget({ends.x2, ends.y2});
                break;
        }
        out.emplace_back(
            grip, QRectF(point - QPointF(kHandle / 2, kHandle / 2), QSizeF(kHandle, kHandle)));
    }
    return out;
}

// Handles exist only for a single selected object, and not when the selection is the page or the
// report.
std::optional<Grip> DesignCanvas::handleAt(const QPointF& point) const {
    if (m_selection.size() != 1 || !objectsSelected()) {
        return std::nullopt;
    }
    for (const auto& [grip, rect] : handles(*m_selection.front())) {
        if (rect.contains(point)) {
            return grip;
        }
    }
    return std::nullopt;
}

// A null object leaves the selection empty, and the signal then carries null.
void DesignCanvas::select(engine::ReportObject* object) {
    m_selection.clear();
    if (object != nullptr) {
        m_selection.push_back(object);
    }
    update();
    emit selectionChanged(object);
}

// The signal carries selected(), the first object, which is the one the others align with.
void DesignCanvas::selectAll(std::vector<engine::ReportObject*> objects) {
    m_selection = std::move(objects);
    update();
    emit selectionChanged(selected());
}

// Collects every view at any depth under the page. With none, the page itself is selected so that
// the inspector shows something.
void DesignCanvas::selectAllViews() {
    std::vector<engine::ReportObject*> views;
    m_page.forEach([&views](engine::ReportObject& object) {
        if (object.isView()) {
            views.push_back(&object);
        }
    });
    if (views.empty()) {
        select(&m_page);
        return;
    }
    selectAll(std::move(views));
}

// Pages and the report are refused. When the current selection is not objects (the page or the
// report), toggling starts a fresh selection. Toggling the last object off leaves the selection
// empty.
void DesignCanvas::toggle(engine::ReportObject* object) {
    if (!isViewOrBand(*object)) {
        return;
    }
    if (!objectsSelected()) {
        m_selection.clear();
    }
    const auto found = std::find(m_selection.begin(), m_selection.end(), object);
    if (found != m_selection.end()) {
        m_selection.erase(found);
    } else {
        m_selection.push_back(object);
    }
    update();
    emit selectionChanged(selected());
}

// Paint order matters, because each layer draws over the previous one: paper, grid dots, rulers,
// the margin rectangle, dotted outlines, and the selection with its handles on top. The paper is
// drawn translated by the margin at the canvas scale.
void DesignCanvas::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.save();
    painter.translate(kPaperMargin, kPaperMargin);
    paintPaper(painter, DesignerModel::designLayout(m_page, layoutDirection() == Qt::RightToLeft),
               scale());
    painter.restore();
    paintGrid(painter);
    paintRulers(painter);
    // The printable area inside the margins.
    const double s = scale();
    const engine::PreparedPage paper = DesignerModel::paperOf(m_page);
    const double left = m_page.number(u"LeftMargin") * engine::kPixelsPerMm;
    const double top = m_page.number(u"TopMargin") * engine::kPixelsPerMm;
    const double right = (paper.widthMm - m_page.number(u"RightMargin")) * engine::kPixelsPerMm;
    const double bottom = (paper.heightMm - m_page.number(u"BottomMargin")) * engine::kPixelsPerMm;
    painter.setPen(QPen(QColor(170, 170, 200), 0, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    // Pen width 0 is Qt's cosmetic pen, one device pixel at any zoom.
    painter.drawRect(QRectF(toWidget({left, top}), QSizeF(right - left, bottom - top) * s));
    paintOutlines(painter);
    paintSelection(painter);
}

// Dots at every fifth grid step where they stay apart enough to help rather than clutter. Views
// snap to the grid of the band they lie in (their own Left and Top), so each band has its dots
// from its own corner, and the rest of the printable area from the margins' corner.
void DesignCanvas::paintGrid(QPainter& painter) const {
    // Dots are five grid steps apart. For example, a 2 mm grid gives dots every 10 mm. They are
    // skipped when they would fall fewer than 8 widget pixels apart.
    const double step = m_gridMm * 5 * engine::kPixelsPerMm;
    if (m_gridMm <= 0 || step * scale() < 8) {
        return;
    }
    std::vector<QRectF> bands;
    for (const auto& child : m_page.children()) {
        if (child->kind() == engine::ObjectKind::Band) {
            const engine::PixelRect rect = DesignerModel::paperRect(*child);
            bands.emplace_back(rect.left, rect.top, rect.width, rect.height);
        }
    }
    const engine::PreparedPage paper = DesignerModel::paperOf(m_page);
    const double left = m_page.number(u"LeftMargin") * engine::kPixelsPerMm;
    const double top = m_page.number(u"TopMargin") * engine::kPixelsPerMm;
    const QRectF printable(left, top, paper.widthMm * engine::kPixelsPerMm - left,
                           paper.heightMm * engine::kPixelsPerMm - top);
    painter.setPen(QPen(QColor(200, 205, 215), 1.5));
    const auto dots = [&](const QRectF& area, bool skipBands) {
        // Each area's dots start one step in from its corner and stop before its far edges, so
        // none land on a band's border.
        for (double x = area.left() + step; x < area.right(); x += step) {
            for (double y = area.top() + step; y < area.bottom(); y += step) {
                // In the printable pass, points inside any band are left out; that band's own pass
                // draws its dots from the band's corner.
                const bool inBand =
                    skipBands && std::any_of(bands.begin(), bands.end(), [&](const QRectF& band) {
                        return band.contains(x, y);
                    });
                if (!inBand) {
                    painter.drawPoint(toWidget({x, y}));
                }
            }
        }
    };
    dots(printable, true);
    for (const QRectF& band : bands) {
        dots(band, false);
    }
}

// Ticks in the grey strip above and left of the paper: a labelled tick every centimetre (every
// inch in inches), short ones between them where they stay apart.
void DesignCanvas::paintRulers(QPainter& painter) const {
    const engine::PreparedPage paper = DesignerModel::paperOf(m_page);
    // Inches use 25.4 mm majors split into 8. Other units use 10 mm majors split into 10.
    // Millimetre labels count 10 per major, so they read 10, 20, ..., and the other units read 1,
    // 2, ....
    const double majorMm = m_unit == DesignUnit::Inches ? 25.4 : 10;
    const int minorPerMajor = m_unit == DesignUnit::Inches ? 8 : 10;
    const double labelPerMajor = m_unit == DesignUnit::Millimetres ? 10 : 1;
    const double minorPx = majorMm / minorPerMajor * engine::kPixelsPerMm * scale();
    QFont small = font();
    small.setPixelSize(9);
    painter.setFont(small);
    // The paper is not mirrored, so neither are its rulers: each label starts at its tick's right
    // (a right-to-left painter would run it off the left edge).
    const Qt::LayoutDirection direction = painter.layoutDirection();
    painter.setLayoutDirection(Qt::LeftToRight);
    painter.setPen(palette().color(QPalette::BrightText));
    const auto ticks = [&](double lengthMm, bool across) {
        // Truncation drops the last partial division, so no tick is drawn past the paper's edge.
        const int count = static_cast<int>(lengthMm / majorMm * minorPerMajor);
        for (int tick = 0; tick <= count; ++tick) {
            const bool major = tick % minorPerMajor == 0;
            // Minor ticks are dropped when they would fall closer than 4 widget pixels apart.
            // Majors are always drawn.
            if (!major && minorPx < 4) {
                continue;
            }
            const double at = tick * majorMm / minorPerMajor * engine::kPixelsPerMm;
            const QPointF point = across ? toWidget({at, 0}) : toWidget({0, at});
            const double size = major ? kPaperMargin * 0.6 : kPaperMargin * 0.25;
            if (across) {
                painter.drawLine(QPointF(point.x(), kPaperMargin - size),
                                 QPointF(point.x(), kPaperMargin));
            } else {
                painter.drawLine(QPointF(kPaperMargin - size, point.y()),
                                 QPointF(kPaperMargin, point.y()));
            }
            if (major && tick > 0) {
                // The integer division is exact here because only major ticks reach this line. For
                // example, tick 30 with 10 per major gives label 3, or 30 in millimetres.
                const QString label = localeNumberText(tick / minorPerMajor * labelPerMajor);
                const QPointF where =
                    across ? QPointF(point.x() + 2, 9) : QPointF(1, point.y() - 2);
                painter.drawText(where, label);
            }
        }
    };
    ticks(paper.widthMm, true);
    ticks(paper.heightMm, false);
    // Restores the painter's direction, so the paint steps after the rulers see it unchanged.
    painter.setLayoutDirection(direction);
}

// Views without a frame still need an edge the user can see and grab.
void DesignCanvas::paintOutlines(QPainter& painter) const {
    // Lines are skipped because they have no box; their extent is only the segment between their
    // ends.
    painter.setPen(QPen(QColor(150, 150, 150), 0, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    m_page.forEach([&](engine::ReportObject& object) {
        if (object.isView() && object.kind() != engine::ObjectKind::Line) {
            painter.drawRect(widgetRect(object));
        }
    });
}

void DesignCanvas::paintSelection(QPainter& painter) const {
    // While placing or rubber-banding, the rectangle from the press point to the latest pointer
    // position is shown. It is drawn even when the selection is not objects.
    if (m_drag == Drag::RubberBand || m_drag == Drag::Place) {
        painter.setPen(QPen(QColor(0, 90, 200), 1, Qt::DashLine));
        painter.setBrush(QColor(0, 90, 200, 30));
        painter.drawRect(QRectF(toWidget(m_bandStart), toWidget(m_last)).normalized());
    }
    if (!objectsSelected()) {
        return;
    }
    for (const engine::ReportObject* object : m_selection) {
        painter.setPen(QPen(QColor(0, 90, 200), 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(widgetRect(*object));
        // The first selected object, which the others align with, has filled handles.
        painter.setPen(QPen(QColor(0, 90, 200), 1));
        painter.setBrush(object == selected() ? QColor(0, 90, 200) : QColor(Qt::white));
        for (const auto& handle : handles(*object)) {
            painter.drawRect(handle.second);
        }
    }
}

// Order of precedence: a pending new object, then a handle, then a hit test. Off the paper the
// report root is selected. An empty spot on the paper selects the page and starts a rubber band.
// Shift toggles without dragging. Pressing an object that is already selected keeps a multiple
// selection, so that all of it moves.
void DesignCanvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const QPointF point = toPaper(event->position());
    m_last = point;
    m_press = point;
    if (m_pending) {
        m_placing = *m_pending;
        m_pending.reset();
        m_drag = Drag::Place;
        m_bandStart = point;
        return;
    }
    if (const std::optional<Grip> handle = handleAt(event->position())) {
        m_handle = *handle;
        startGesture(Drag::Resize);
        return;
    }
    engine::ReportObject* hit = DesignerModel::objectAt(m_page, point.x(), point.y());
    if (hit == nullptr && !onPaper(point)) {
        select(&m_model.report().document().root());  // the report's own properties
        return;
    }
    if (hit == nullptr) {
        select(&m_page);
        m_drag = Drag::RubberBand;
        m_bandStart = point;
        return;
    }
    if (event->modifiers() & Qt::ShiftModifier) {
        toggle(hit);
        return;
    }
    if (std::find(m_selection.begin(), m_selection.end(), hit) == m_selection.end()) {
        select(hit);
    }
    startGesture(Drag::Move);
}

// Requires a non-null selected(). Both callers guarantee it: after handleAt found a single object,
// or after select(hit). The lead's own Left, Top and size, and a line's ends, are recorded so that
// every later pointer move is computed from the gesture's start.
void DesignCanvas::startGesture(Drag drag) {
    m_drag = drag;
    const engine::ReportObject& lead = *selected();
    m_start = QRectF(lead.left(), lead.top(), lead.width(), lead.height());
    if (lead.kind() == engine::ObjectKind::Line) {
        m_lineStart = DesignerModel::lineEndsOnPaper(lead);
    }
    m_model.beginGesture();  // the whole drag is one step to undo
}

// The edges the handle pulls follow the pointer onto the grid's lines; the others stay. A line's
// end follows the pointer, the other end stays.
void DesignCanvas::resizeTo(const QPointF& point) {
    // A line end moves by the pointer's total travel from the press and is snapped to the band
    // under the end's original position. The other end stays as recorded at the start.
    engine::ReportObject& object = *m_selection.front();
    const QPointF moved = point - m_press;
    if (m_handle == Grip::LineStart || m_handle == Grip::LineEnd) {
        LineEnds ends = m_lineStart;
        const QPointF end =
            m_handle == Grip::LineStart ? QPointF(ends.x1, ends.y1) : QPointF(ends.x2, ends.y2);
        const QPointF to = snappedOnPaper(end + moved, end);
        (m_handle == Grip::LineStart ? ends.x1 : ends.x2) = to.x();
        (m_handle == Grip::LineStart ? ends.y1 : ends.y2) = to.y();
        m_model.setLineEndsOnPaper(object, ends);
        return;
    }
    const Grip handle = m_handle;
    const bool left = handle == Grip::TopLeft || handle == Grip::BottomLeft || handle == Grip::Left;
    const bool right =
        handle == Grip::TopRight || handle == Grip::Right || handle == Grip::BottomRight;
    const bool top = handle == Grip::TopLeft || handle == Grip::Top || handle == Grip::TopRight;
    const bool bottom =
        handle == Grip::BottomRight || handle == Grip::Bottom || handle == Grip::BottomLeft;
    const double r = right ? snapped(m_start.right() + moved.x()) : m_start.right();
    const double b = bottom ? snapped(m_start.bottom() + moved.y()) : m_start.bottom();
    // Left and top may not pass right and bottom, so size never goes negative. For example,
    // pulling the left grip past the right edge gives width 0.
    const double l = left ? std::min(snapped(m_start.left() + moved.x()), r) : m_start.left();
    const double t = top ? std::min(snapped(m_start.top() + moved.y()), b) : m_start.top();
    // The object is moved and resized only when a value changed, so that unchanged pointer moves
    // add nothing to the gesture.
    if (l != object.left() || t != object.top()) {
        m_model.moveObject(object, l - object.left(), t - object.top());
    }
    if (r - l != object.width() || b - t != object.height()) {
        m_model.resizeObject(object, r - l, b - t);
    }
}

// The first selected object's own place lands on the grid; the others keep their distance to it.
void DesignCanvas::moveTo(const QPointF& point) {
    // dx is measured against the lead's current Left rather than its start, so repeated calls do
    // not accumulate. For example, with start Left 40, grid 10 and travel 13, the snapped position
    // is 50 and dx is 10. A following call at travel 14 again snaps to 50, giving dx 0 and no
    // move.
    const engine::ReportObject& lead = *selected();
    const QPointF moved = point - m_press;
    const double dx = snapped(m_start.left() + moved.x()) - lead.left();
    const double dy = snapped(m_start.top() + moved.y()) - lead.top();
    if (dx != 0 || dy != 0) {
        m_model.moveObjects(m_selection, dx, dy);
    }
}

void DesignCanvas::mouseMoveEvent(QMouseEvent* event) {
    const QPointF point = toPaper(event->position());
    if (m_drag == Drag::None) {
        // The table is indexed by Grip's integer value, so its entries must follow the enum's
        // order.
        const std::optional<Grip> handle = handleAt(event->position());
        // By Grip: the box's handles clockwise from the top-left, then a line's two ends.
        static constexpr Qt::CursorShape kShapes[] = {
            Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor,
            Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor,
            Qt::CrossCursor,     Qt::CrossCursor};
        setCursor(handle ? kShapes[static_cast<int>(*handle)] : Qt::ArrowCursor);
        return;
    }
    m_last = point;
    if (m_drag == Drag::Move) {
        moveTo(point);
    } else if (m_drag == Drag::Resize) {
        resizeTo(point);
    }
    update();
    // Only move and resize change the document. A rubber band or a placement only repaints until
    // release.
    if (m_drag == Drag::Move || m_drag == Drag::Resize) {
        emit changed();
    }
}

// Every view whose paper rectangle meets the area is selected. A zero width or height is widened
// to 1 pixel so that straight lines can be caught. When nothing is inside, the page chosen at the
// press stays selected.
void DesignCanvas::finishRubberBand() {
    const QRectF area = QRectF(m_bandStart, m_last).normalized();
    std::vector<engine::ReportObject*> inside;
    m_page.forEach([&](engine::ReportObject& object) {
        if (!object.isView()) {
            return;
        }
        const engine::PixelRect rect = DesignerModel::paperRect(object);
        const QRectF place(rect.left, rect.top, std::max(rect.width, 1.0),
                           std::max(rect.height, 1.0));
        if (area.intersects(place)) {
            inside.push_back(&object);
        }
    });
    if (!inside.empty()) {
        selectAll(std::move(inside));
    }
    update();
}

// A click places a view of its usual size; a drag gives it the size dragged out.
void DesignCanvas::finishPlacing() {
    // Both corners are snapped against the band under the drag's start, so the new object's size
    // follows that band's grid.
    const QPointF from = snappedOnPaper(m_bandStart, m_bandStart);
    const QPointF to = snappedOnPaper(m_last, m_bandStart);
    const QRectF area = QRectF(from, to).normalized();
    constexpr double kLeastDrag = 4;  // paper pixels: less is a click that slipped
    // It counts as a click when the pointer moved less than 4 paper pixels (Manhattan distance),
    // or when snapping collapsed both width and height to zero.
    const bool dragged = (m_last - m_bandStart).manhattanLength() >= kLeastDrag &&
                         (area.width() > 0 || area.height() > 0);
    const auto add = [&]() -> engine::ReportObject& {
        if (!dragged) {
            return m_model.addObject(m_page, m_placing, from.x(), from.y());
        }
        // A line runs from where the drag began to where it ended, whichever way that is.
        if (m_placing == NewObjectKind::Line) {
            return m_model.addLine(m_page, {from.x(), from.y(), to.x(), to.y()});
        }
        return m_model.addObject(m_page, m_placing, area.left(), area.top(), area.width(),
                                 area.height());
    };
    engine::ReportObject& added = add();
    select(&added);
    emit changed();
}

// Views dropped onto another band go into it; the document is rebuilt when one does.
void DesignCanvas::finishMove() {
    // Names are collected first because, when the document is replaced, the selection is cleared.
    // The names are then all that identify the moved objects to the receiver of documentReplaced.
    std::vector<std::u16string> names;
    for (const engine::ReportObject* object : m_selection) {
        names.push_back(object->name());
    }
    const bool replaced = m_model.moveIntoBandsUnder(m_selection);
    // Closes the undo step that startGesture opened. The move into other bands falls inside it, so
    // the whole drag undoes at once.
    m_model.endGesture();
    if (replaced) {
        m_selection.clear();
        emit documentReplaced(names);
        return;
    }
    emit selectionChanged(selected());  // the property list shows the new place
}

void DesignCanvas::mouseReleaseEvent(QMouseEvent* /*event*/) {
    // m_drag is reset before finishing, so later repaints no longer draw the rubber-band or
    // placement rectangle.
    const Drag drag = m_drag;
    m_drag = Drag::None;
    if (drag == Drag::RubberBand) {
        finishRubberBand();
    } else if (drag == Drag::Place) {
        finishPlacing();
    } else if (drag == Drag::Move) {
        finishMove();
    } else if (drag == Drag::Resize) {
        m_model.endGesture();
        emit selectionChanged(selected());  // the property list shows the new place
    }
}

void DesignCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPointF point = toPaper(event->position());
    engine::ReportObject* hit = DesignerModel::objectAt(m_page, point.x(), point.y());
    if (hit != nullptr &&
        (hit->kind() == engine::ObjectKind::Memo || hit->kind() == engine::ObjectKind::SysMemo)) {
        emit textEditRequested(hit);
    }
}

// Refuses data without the field type, or a point with no band under it. draggedFieldOf may still
// reject text it cannot parse.
std::optional<DraggedField> DesignCanvas::droppable(const QDropEvent& event) const {
    const QByteArray carried = event.mimeData()->data(QString::fromLatin1(kFieldMimeType));
    const QPointF point = toPaper(event.position());
    if (carried.isEmpty() || DesignerModel::bandAt(m_page, point.x(), point.y()) == nullptr) {
        return std::nullopt;
    }
    return draggedFieldOf(QString::fromUtf8(carried).toStdU16String());
}

// Accepting on the data type alone keeps move events coming while the pointer crosses areas where
// a drop would be refused.
void DesignCanvas::dragEnterEvent(QDragEnterEvent* event) {
    // Taken wherever it enters, so that dragMoveEvent follows it over the bands.
    if (event->mimeData()->hasFormat(QString::fromLatin1(kFieldMimeType))) {
        event->acceptProposedAction();
    }
}

void DesignCanvas::dragMoveEvent(QDragMoveEvent* event) {
    if (droppable(*event)) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void DesignCanvas::dropEvent(QDropEvent* event) {
    const std::optional<DraggedField> field = droppable(*event);
    if (!field) {
        event->ignore();
        return;
    }
    QPointF point = toPaper(event->position());
    // Snaps relative to the band under the drop point itself.
    const QPointF grid = snappedOnPaper(point, point);
    // On the grid, unless that moves the point off the band it was dropped on.
    if (DesignerModel::bandAt(m_page, grid.x(), grid.y()) ==
        DesignerModel::bandAt(m_page, point.x(), point.y())) {
        point = grid;
    }
    // The memo that dropField creates is selected, so the inspector shows it at once.
    engine::ReportObject* memo = m_model.dropField(m_page, *field, point.x(), point.y());
    event->acceptProposedAction();
    setFocus(Qt::MouseFocusReason);
    select(memo);
    emit changed();
}

// Arrows move the selection by a grid step; with Shift they resize it.
bool DesignCanvas::nudge(int key, Qt::KeyboardModifiers modifiers) {
    double dx = 0;
    double dy = 0;
    // Step in paper pixels: one grid step, or 0.5 mm with no grid.
    const double step = (m_gridMm > 0 ? m_gridMm : kNudgeWithoutGridMm) * engine::kPixelsPerMm;
    switch (key) {
        case Qt::Key_Left:
            dx = -step;
            break;
        case Qt::Key_Right:
            dx = step;
            break;
        case Qt::Key_Up:
            dy = -step;
            break;
        case Qt::Key_Down:
            dy = step;
            break;
        default:
            return false;
    }
    // Arrow keys are consumed even when no objects are selected, so they never reach
    // QWidget::keyPressEvent.
    if (!objectsSelected()) {
        return true;
    }
    if (modifiers & Qt::ShiftModifier) {
        // All the resizes share one gesture, so a Shift+arrow undoes as a single step. For
        // example, Shift+Left shrinks each selected object's width by one step.
        m_model.beginGesture();
        for (engine::ReportObject* object : m_selection) {
            m_model.resizeObject(*object, object->width() + dx, object->height() + dy);
        }
        m_model.endGesture();
    } else {
        m_model.moveObjects(m_selection, dx, dy);
    }
    update();
    emit changed();
    emit selectionChanged(selected());
    return true;
}

// Precedence: Delete with objects selected, then arrows, then the edit keys, then copy, cut and
// paste, then select all, then Ctrl+D. Any other key goes to QWidget.
void DesignCanvas::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete && objectsSelected()) {
        emit deleteRequested();
        return;
    }
    if (nudge(event->key(), event->modifiers())) {
        return;
    }
    // F2 or Enter edits the selected memo's text where it lies.
    const bool editKey = event->key() == Qt::Key_F2 || event->key() == Qt::Key_Return ||
                         event->key() == Qt::Key_Enter;
    // Requires exactly no modifiers, so Shift+Enter and similar combinations fall through to the
    // later checks.
    if (editKey && event->modifiers() == Qt::NoModifier && m_selection.size() == 1 &&
        (selected()->kind() == engine::ObjectKind::Memo ||
         selected()->kind() == engine::ObjectKind::SysMemo)) {
        emit textEditRequested(selected());
        return;
    }
    // Standard keys, so the platform's own bindings for copy, cut and paste are matched.
    static constexpr std::pair<QKeySequence::StandardKey, ClipboardAction> kKeys[] = {
        {QKeySequence::Copy, ClipboardAction::Copy},
        {QKeySequence::Cut, ClipboardAction::Cut},
        {QKeySequence::Paste, ClipboardAction::Paste},
    };
    for (const auto& [keys, action] : kKeys) {
        if (event->matches(keys)) {
            emit clipboardRequested(action);
            return;
        }
    }
    if (event->matches(QKeySequence::SelectAll)) {
        selectAllViews();
        return;
    }
    if (event->key() == Qt::Key_D && event->modifiers() == Qt::ControlModifier) {
        emit clipboardRequested(ClipboardAction::Duplicate);
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace tarn::ui
