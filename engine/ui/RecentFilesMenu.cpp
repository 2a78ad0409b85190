// The recent files' entries.
#include "engine/ui/RecentFilesMenu.h"

#include <QDir>

#include "engine/ui/LocaleNumber.h"
#include "engine/ui/UiTranslation.h"

namespace tarn::ui {
namespace {

// Wide enough for a folder and a name, so that two reports of one name stay apart.
constexpr int kShownPathCharacters = 70;

}  // namespace

RecentFilesMenu::RecentFilesMenu(RecentFiles& files, QWidget* parent)
    : QMenu(tr("Recent Files"), parent), m_files(files) {
    setObjectName(QStringLiteral("RecentFilesMenu"));
    UiTranslation::directMenu(*this);
    connect(this, &QMenu::aboutToShow, this, &RecentFilesMenu::refresh);
    refresh();
}

void RecentFilesMenu::refresh() {
    clear();
    int number = 0;
    for (const RecentFile& file : m_files.entries()) {
        const QString path =
            QDir::toNativeSeparators(QString::fromStdU16String(file.path.u16string()));
        const QString shown = fontMetrics().elidedText(
            path, Qt::ElideMiddle, fontMetrics().averageCharWidth() * kShownPathCharacters);
        // A path keeps its own order in a right-to-left menu.
        QAction* action = addAction(QStringLiteral("&%1  %2").arg(localeNumberText(++number),
                                                                  UiTranslation::isolated(shown)));
        action->setToolTip(path);
        action->setData(path);
        action->setEnabled(file.available);
        connect(action, &QAction::triggered, this, [this, path] { emit fileChosen(path); });
    }
    if (number == 0) {
        addAction(tr("No recent files"))->setEnabled(false);
    }
}

}  // namespace tarn::ui
