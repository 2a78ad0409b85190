// Right-aligned item texts for right-to-left menus.
#include "engine/ui/RightToLeftMenuStyle.h"

#include <QPainter>
#include <QStyleOption>

namespace tarn::ui {

void RightToLeftMenuStyle::drawControl(ControlElement element, const QStyleOption* option,
                                       QPainter* painter, const QWidget* widget) const {
    // Other controls, and left-to-right menu items, are drawn by the base style as they are.
    if (element != CE_MenuItem || option->direction != Qt::RightToLeft) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // The painter is shared with the rest of the menu's drawing, so its direction is put back
    // after the item.
    const Qt::LayoutDirection before = painter->layoutDirection();
    painter->setLayoutDirection(Qt::RightToLeft);
    QProxyStyle::drawControl(element, option, painter, widget);
    painter->setLayoutDirection(before);
}

}  // namespace tarn::ui
