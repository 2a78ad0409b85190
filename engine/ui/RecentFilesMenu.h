// The File menu's "Recent Files": the report files opened or saved last, newest first, each
// numbered, a file that is gone greyed out. It is filled each time it opens.
#pragma once

#include <QMenu>

#include "engine/ui/RecentFiles.h"

namespace tarn::ui {

class RecentFilesMenu final : public QMenu {
    Q_OBJECT

public:
    RecentFilesMenu(RecentFiles& files, QWidget* parent);

    // Lists the files as they stand now.
    void refresh();

signals:
    void fileChosen(const QString& path);

private:
    RecentFiles& m_files;
};

}  // namespace tarn::ui
