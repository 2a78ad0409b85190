// The picture file a picture view shows: asked for with the system's open dialog and read whole.
#pragma once

#include <QString>
#include <optional>
#include <string>

class QWidget;

namespace tarn::ui {

// The bytes of the PNG, JPEG or BMP file the author chooses; nullopt when the dialog is cancelled
// or the file cannot be read (a message box then names it).
std::optional<std::string> askPictureFile(QWidget* parent);

// What a picture cell shows for a Picture.PropData value: "(none)" or the picture's size.
QString pictureSummary(std::u16string_view propData);

}  // namespace tarn::ui
