// Whether the program runs where windows can be shown: the command-line tool draws offscreen
// without one.
#pragma once

namespace tarn::platform {

// Linux: an X11 or Wayland display is named in the environment. Windows: always, since every
// interactive session has its desktop and Qt's Windows platform draws with the system's fonts.
bool desktopSessionAvailable();

}  // namespace tarn::platform
