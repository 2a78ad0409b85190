// The language of the designer and the preview: Persian texts laid out right to left when the
// locale is Persian, the built-in English texts otherwise.
#pragma once

#include <QLocale>
#include <QObject>
#include <QTranslator>
#include <memory>
#include <vector>

class QMenu;
class QWidget;

namespace tarn::ui {

class StandardMenuDirection;

// Installs the translation for the locale into the application for as long as it lives: the
// designer's and preview's own texts, and Qt's texts (standard buttons, file, colour and print
// dialogs) where Qt ships them, and Qt's own menus in a right-to-left window read in its
// direction (StandardMenuDirection.h). Create it after the QApplication.
class UiTranslation final : public QObject {
    Q_OBJECT

public:
    explicit UiTranslation(const QLocale& locale = QLocale::system());
    ~UiTranslation() override;
    UiTranslation(const UiTranslation&) = delete;
    UiTranslation& operator=(const UiTranslation&) = delete;

    // True when the windows speak the locale's language rather than English.
    bool translated() const noexcept { return !m_installed.empty(); }

    // The direction the designer and preview lay out in, as the installed translation reads.
    static Qt::LayoutDirection layoutDirection();
    // A popup menu laid out in that direction. A menu is a window of its own and takes the
    // application's direction, not its parent's, so it would read left to right in Persian.
    static QMenu* newMenu(QWidget* parent);
    // A menu made elsewhere (Qt's own) laid out in that direction; the styles would still draw
    // its texts from the left (RightToLeftMenuStyle.h).
    static void directMenu(QMenu& menu);
    // The text as one unit inside a sentence or a list of that direction: isolated (U+2068 ...
    // U+2069) in a right-to-left one, so that a Latin name, a number or a line of code keeps
    // its own order there; as it is in a left-to-right one.
    static QString isolated(const QString& text);
    // The text as a sentence of that direction: opened with a right-to-left mark (U+200F) in a
    // right-to-left one. A reader that finds a paragraph's direction by its first strong letter
    // without skipping isolates (a selectable label, a text document) would otherwise lay out a
    // Persian sentence that opens with a Latin name from the left.
    static QString sentence(const QString& text);

private:
    bool install(const QString& fileName, const QString& folder);

    std::vector<std::unique_ptr<QTranslator>> m_installed;
    std::unique_ptr<StandardMenuDirection> m_menuDirection;  // with a right-to-left translation
};

}  // namespace tarn::ui
