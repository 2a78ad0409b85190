// Choosing and reading a picture file for a picture view.
#include "engine/ui/PictureFile.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "engine/report/PictureData.h"
#include "engine/ui/LocaleNumber.h"

namespace tarn::ui {

// Returns the whole file as raw bytes. An empty path means the dialog was cancelled. Only a failed
// open shows a message, which names the file and gives Qt's error text.
std::optional<std::string> PictureFile::ask(QWidget* parent) {
    const QString path = QFileDialog::getOpenFileName(parent, tr("Choose Picture"), QString(),
                                                      tr("Pictures (*.png *.jpg *.jpeg *.bmp)"));
    if (path.isEmpty()) {
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        QMessageBox::critical(
            parent, tr("Choose Picture"),
            tr("%1 could not be read: %2").arg(QFileInfo(path).fileName(), file.errorString()));
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    // The byte count is passed explicitly, so zero bytes inside the picture stay in the string.
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QString PictureFile::summary(std::u16string_view propData) {
    const std::string bytes = engine::pictureBytesFromPropData(propData);
    // An empty byte string shows as "(none)". Otherwise the text is the byte count in the user's
    // locale.
    if (bytes.empty()) {
        return tr("(none)");
    }
    return tr("Picture, %1 bytes").arg(localeNumberText(static_cast<double>(bytes.size())));
}

}  // namespace tarn::ui
