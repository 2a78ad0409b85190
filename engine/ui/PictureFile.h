// The picture file a picture view shows: asked for with the system's open dialog and read whole.
#pragma once

#include <QObject>
#include <QString>
#include <optional>
#include <string>
#include <string_view>

class QWidget;

namespace tarn::ui {

class PictureFile final : public QObject {
    Q_OBJECT

public:
    // The bytes of the PNG, JPEG or BMP file the author chooses; nullopt when the dialog is
    // cancelled or the file cannot be read (a message box then names it).
    static std::optional<std::string> ask(QWidget* parent);
    // What a picture cell shows for a Picture.PropData value: "(none)" or the picture's size.
    static QString summary(std::u16string_view propData);
};

}  // namespace tarn::ui
