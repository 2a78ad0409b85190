// The page's right-click menu: Cut, Copy, Paste, Delete, Select All, Bring to Front, Send to
// Back and Properties. A right click on an object outside the selection selects it first, one
// on the empty paper the page; the items act as the designer's own actions of the same names,
// whose keys they show.
#pragma once

#include <QPoint>

class QMenu;
class QWidget;

namespace tarn::ui {

class DesignCanvas;

// The menu for a right click at the point of the canvas (the caller pops it up; it deletes
// itself when closed). The items trigger the designer's actions found by object name ("Cut",
// "Copy", "Paste", "Delete", "SelectAll", "BringToFront", "SendToBack", "Properties").
QMenu* newDesignContextMenu(QWidget& designer, DesignCanvas& canvas, const QPoint& at);

}  // namespace tarn::ui
