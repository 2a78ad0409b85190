/*
 * Reports whether a graphical session is reachable: true when DISPLAY or WAYLAND_DISPLAY holds a
 * non-empty value.
 */
#include "platform/DesktopSession.h"

#include <cstdlib>

namespace tarn::platform {

bool desktopSessionAvailable() {
    const auto named = [](const char* variable) {
        const char* value = std::getenv(variable);
        return value != nullptr && *value != '\0';
    };
    return named("DISPLAY") || named("WAYLAND_DISPLAY");
}

}  // namespace tarn::platform
