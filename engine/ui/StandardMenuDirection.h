// Qt's own menus (the context menus of line edits, spin boxes and text editors) opened in a
// right-to-left window read right to left, drawn by RightToLeftMenuStyle as the windows' own
// menus are. A menu is a window of its own and would otherwise take the application's
// direction and Qt's style, and show its Persian items from the left.
#pragma once

#include <QObject>

namespace tarn::ui {

// An event filter for the whole application (UiTranslation installs it with a right-to-left
// translation): each menu is directed as it is polished, before it is first laid out.
class StandardMenuDirection final : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace tarn::ui
