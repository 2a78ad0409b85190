// Directing Qt's own menus as they are polished.
#include "engine/ui/StandardMenuDirection.h"

#include <QEvent>
#include <QMenu>

#include "engine/ui/UiTranslation.h"

namespace tarn::ui {

bool StandardMenuDirection::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Polish) {
        auto* menu = qobject_cast<QMenu*>(watched);
        const QWidget* opener = menu != nullptr ? menu->parentWidget() : nullptr;
        // The window decides, not the widget: the script editor reads left to right, but its
        // menu's items are in the window's language.
        if (opener != nullptr && opener->window()->isRightToLeft()) {
            UiTranslation::directMenu(*menu);
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace tarn::ui
