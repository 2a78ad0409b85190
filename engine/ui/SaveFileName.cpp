// The save dialog's answer completed with the file type's extension.
#include "engine/ui/SaveFileName.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace tarn::ui {

QString withDefaultExtension(const QString& path, const QString& extension) {
    const QString name = QFileInfo(path).fileName();
    // ".profile" is a name, not an extension; "report." ends in an empty one.
    if (name.isEmpty() || name.lastIndexOf(QLatin1Char('.')) > 0) {
        return path;
    }
    return path + QLatin1Char('.') + extension;
}

QString askSaveFileName(QWidget* parent, const QString& caption, const QString& filter,
                        const QString& extension, const QString& replaceQuestion) {
    const QString chosen = QFileDialog::getSaveFileName(parent, caption, QString(), filter);
    if (chosen.isEmpty()) {
        return chosen;
    }
    const QString path = withDefaultExtension(chosen, extension);
    if (path != chosen && QFileInfo::exists(path)) {
        const auto answer =
            QMessageBox::question(parent, caption, replaceQuestion.arg(QFileInfo(path).fileName()),
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes) {
            return {};
        }
    }
    return path;
}

}  // namespace tarn::ui
