// Drawing and mouse handling of a designer page.
#include "engine/ui/DesignCanvas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "engine/ui/PageView.h"

namespace tarn::ui {
namespace {

constexpr double kHandle = 7;
constexpr double kGrid = 96.0 / 25.4;  // moves snap to whole millimetres

double snapped(double value) {
    return std::round(value / kGrid) * kGrid;
}

}  // namespace

DesignCanvas::DesignCanvas(DesignerModel& model, engine::ReportObject& page, QWidget* parent)
    : QWidget(parent), m_model(model), m_page(page) {
    setObjectName(QStringLiteral("DesignCanvas"));
    setBackgroundRole(QPalette::Dark);
    setAutoFillBackground(true);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    resize(sizeHint());
}

double DesignCanvas::scale() const {
    return logicalDpiX() / 96.0;
}

QSize DesignCanvas::sizeHint() const {
    const engine::PreparedPage paper = DesignerModel::paperOf(m_page);
    const double factor = engine::kPixelsPerMm * scale();
    return {static_cast<int>(std::ceil(paper.widthMm * factor)) + 2 * kPaperMargin,
            static_cast<int>(std::ceil(paper.heightMm * factor)) + 2 * kPaperMargin};
}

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

QRectF DesignCanvas::resizeHandle(const engine::ReportObject& object) const {
    const QPointF corner = widgetRect(object).bottomRight();
    return {corner - QPointF(kHandle / 2, kHandle / 2), QSizeF(kHandle, kHandle)};
}

void DesignCanvas::select(engine::ReportObject* object) {
    m_selected = object;
    update();
    emit selectionChanged(object);
}

void DesignCanvas::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.save();
    painter.translate(kPaperMargin, kPaperMargin);
    paintPaper(painter, DesignerModel::designLayout(m_page), scale());
    painter.restore();
    // The printable area inside the margins.
    const double s = scale();
    const engine::PreparedPage paper = DesignerModel::paperOf(m_page);
    const double left = m_page.number(u"LeftMargin") * engine::kPixelsPerMm;
    const double top = m_page.number(u"TopMargin") * engine::kPixelsPerMm;
    const double right = (paper.widthMm - m_page.number(u"RightMargin")) * engine::kPixelsPerMm;
    const double bottom = (paper.heightMm - m_page.number(u"BottomMargin")) * engine::kPixelsPerMm;
    painter.setPen(QPen(QColor(170, 170, 200), 0, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(toWidget({left, top}), QSizeF(right - left, bottom - top) * s));
    paintOutlines(painter);
    paintSelection(painter);
}

// Views without a frame still need an edge the user can see and grab.
void DesignCanvas::paintOutlines(QPainter& painter) const {
    painter.setPen(QPen(QColor(150, 150, 150), 0, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    m_page.forEach([&](engine::ReportObject& object) {
        if (object.isView() && object.kind() != engine::ObjectKind::Line) {
            painter.drawRect(widgetRect(object));
        }
    });
}

void DesignCanvas::paintSelection(QPainter& painter) const {
    if (m_selected == nullptr || pageSelected()) {
        return;
    }
    painter.setPen(QPen(QColor(0, 90, 200), 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(widgetRect(*m_selected));
    painter.setPen(QPen(QColor(0, 90, 200), 1));
    painter.setBrush(Qt::white);
    painter.drawRect(resizeHandle(*m_selected));
}

void DesignCanvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const QPointF point = toPaper(event->position());
    if (m_pending) {
        const NewObjectKind kind = *m_pending;
        m_pending.reset();
        select(&m_model.addObject(m_page, kind, snapped(point.x()), snapped(point.y())));
        emit changed();
        return;
    }
    if (m_selected != nullptr && !pageSelected() &&
        resizeHandle(*m_selected).contains(event->position())) {
        m_drag = Drag::Resize;
    } else {
        engine::ReportObject* hit = DesignerModel::objectAt(m_page, point.x(), point.y());
        select(hit != nullptr ? hit : &m_page);
        m_drag = hit != nullptr ? Drag::Move : Drag::None;
    }
    if (m_drag != Drag::None) {
        m_model.beginGesture();  // the whole drag is one step to undo
    }
    m_last = point;
}

void DesignCanvas::mouseMoveEvent(QMouseEvent* event) {
    const QPointF point = toPaper(event->position());
    if (m_drag == Drag::None || m_selected == nullptr) {
        const bool onHandle = m_selected != nullptr && !pageSelected() &&
                              resizeHandle(*m_selected).contains(event->position());
        setCursor(onHandle ? Qt::SizeFDiagCursor : Qt::ArrowCursor);
        return;
    }
    const double dx = snapped(point.x() - m_last.x());
    const double dy = snapped(point.y() - m_last.y());
    if (dx == 0 && dy == 0) {
        return;
    }
    if (m_drag == Drag::Move) {
        m_model.moveObject(*m_selected, dx, dy);
    } else {
        m_model.resizeObject(*m_selected, m_selected->width() + dx, m_selected->height() + dy);
    }
    m_last += QPointF(dx, dy);
    update();
    emit changed();
}

void DesignCanvas::mouseReleaseEvent(QMouseEvent* /*event*/) {
    if (m_drag != Drag::None) {
        m_model.endGesture();
        if (m_selected != nullptr) {
            emit selectionChanged(m_selected);  // the property list shows the new place
        }
    }
    m_drag = Drag::None;
}

void DesignCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPointF point = toPaper(event->position());
    engine::ReportObject* hit = DesignerModel::objectAt(m_page, point.x(), point.y());
    if (hit != nullptr &&
        (hit->kind() == engine::ObjectKind::Memo || hit->kind() == engine::ObjectKind::SysMemo)) {
        emit textEditRequested(hit);
    }
}

void DesignCanvas::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete && m_selected != nullptr && !pageSelected()) {
        emit deleteRequested();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace tarn::ui
