// The page's right-click menu and the selection it acts on.
#include "engine/ui/DesignContextMenu.h"

#include <QAction>
#include <QMenu>
#include <algorithm>

#include "engine/ui/DesignCanvas.h"
#include "engine/ui/UiTranslation.h"

namespace tarn::ui {
namespace {

bool isViewOrBand(const engine::ReportObject* object) {
    return object != nullptr && (object->isView() || object->kind() == engine::ObjectKind::Band);
}

// A right click selects as a left click does, except that it keeps a selection it falls into,
// so that the menu acts on all of it.
void selectUnder(DesignCanvas& canvas, const QPoint& at) {
    const QPointF point = canvas.toPaper(at);
    engine::ReportObject* hit = DesignerModel::objectAt(canvas.page(), point.x(), point.y());
    const auto& selection = canvas.selection();
    if (hit == nullptr) {
        canvas.select(&canvas.page());
        return;
    }
    if (std::find(selection.begin(), selection.end(), hit) == selection.end()) {
        canvas.select(hit);
    }
}

// An item of the menu standing for the designer's action: its text and keys, enabled as asked.
// The menu's own item, so that greying it here leaves the Edit menu as it is.
void addItem(QMenu& menu, QWidget& designer, const char* name, bool enabled) {
    auto* action = designer.findChild<QAction*>(QLatin1String(name));
    if (action == nullptr) {
        return;
    }
    QAction* item = menu.addAction(action->text());
    item->setObjectName(QLatin1String(name));
    item->setShortcuts(action->shortcuts());
    item->setShortcutContext(Qt::WidgetShortcut);
    item->setShortcutVisibleInContextMenu(true);
    item->setEnabled(enabled && action->isEnabled());
    QObject::connect(item, &QAction::triggered, action, &QAction::trigger);
}

}  // namespace

QMenu* newDesignContextMenu(QWidget& designer, DesignCanvas& canvas, const QPoint& at) {
    selectUnder(canvas, at);
    const bool objects = isViewOrBand(canvas.selected());
    QMenu* menu = UiTranslation::newMenu(&canvas);
    menu->setObjectName(QStringLiteral("PageContextMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    addItem(*menu, designer, "Cut", objects);
    addItem(*menu, designer, "Copy", objects);
    addItem(*menu, designer, "Paste", true);
    addItem(*menu, designer, "Delete", objects);
    menu->addSeparator();
    addItem(*menu, designer, "SelectAll", true);
    menu->addSeparator();
    addItem(*menu, designer, "BringToFront", objects);
    addItem(*menu, designer, "SendToBack", objects);
    menu->addSeparator();
    addItem(*menu, designer, "Properties", true);
    return menu;
}

}  // namespace tarn::ui
