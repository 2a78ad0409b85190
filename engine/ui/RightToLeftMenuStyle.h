// The style of right-to-left menus (the designer's, the preview's, the panel's): their item
// texts start at the right edge.
#pragma once

#include <QProxyStyle>

namespace tarn::ui {

// The styles draw a menu item's text left-aligned in a painter that keeps the application's
// left-to-right direction, so a right-to-left menu shows its texts at the left. This proxy
// gives the painter the item's direction while the item is drawn.
class RightToLeftMenuStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};

}  // namespace tarn::ui
