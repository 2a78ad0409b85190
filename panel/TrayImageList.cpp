// Draws the tray images: a ledger page with a state dot, so the state shows at tray size.
#include "panel/TrayImageList.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "panel/PanelLogic.h"

namespace tarn::panel {
namespace {

QPixmap drawImage(const Rgb& dotColour) {
    QPixmap pixmap(kTrayImageSize, kTrayImageSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The page: a rounded sheet with ruled lines.
    painter.setPen(QPen(QColor(30, 60, 110), 1.5));
    painter.setBrush(QColor(235, 242, 252));
    painter.drawRoundedRect(QRectF(4.5, 2.5, 19, 25), 2.5, 2.5);
    painter.setPen(QPen(QColor(70, 100, 150), 1.5));
    for (int row = 0; row < 4; ++row) {
        const qreal y = 8.5 + row * 4.5;
        painter.drawLine(QPointF(8, y), QPointF(20, y));
    }
    // The state dot, ringed in white so it stands out on dark and light panels alike.
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(QColor(dotColour.red, dotColour.green, dotColour.blue));
    painter.drawEllipse(QRectF(17, 17, 13, 13));
    return pixmap;
}

}  // namespace

QList<QIcon> makeTrayImageList() {
    // Keep in step with kServiceOffImage and kServiceOnImage.
    return {QIcon(drawImage(kServiceOffColour)), QIcon(drawImage(kServiceOnColour))};
}

}  // namespace tarn::panel
