// Where the designer and the preview save: the file dialog's name, with the extension added
// when the user typed none.
#pragma once

#include <QString>

class QWidget;

namespace tarn::ui {

// The path with "." and the extension added when its file name has no extension.
QString withDefaultExtension(const QString& path, const QString& extension);

// The save dialog, then the extension added when the name has none. The dialog asks before
// replacing the file it names; when the added extension names an existing file, this asks the
// same question (the caller's words, "%1" for the file's name). Empty when the user cancelled
// either.
QString askSaveFileName(QWidget* parent, const QString& caption, const QString& filter,
                        const QString& extension, const QString& replaceQuestion);

}  // namespace tarn::ui
