/*
 * Windows always reports a desktop session as available here.
 */
#include "platform/DesktopSession.h"

namespace tarn::platform {

bool desktopSessionAvailable() {
    return true;
}

}  // namespace tarn::platform
