// The two 32 x 32 images of the tray icon, drawn in code: image 0 while the service is off,
// image 1 while it runs.
#pragma once

#include <QIcon>
#include <QList>

namespace tarn::panel {

inline constexpr int kTrayImageSize = 32;

QList<QIcon> makeTrayImageList();

}  // namespace tarn::panel
