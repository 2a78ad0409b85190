// The user's systemd service is the user's own: registering it needs no other rights.
#include "platform/ElevatedProgram.h"

#include <stdexcept>

namespace tarn::platform {

bool serviceRegistrationNeedsElevation() {
    return false;
}

ElevatedRun runElevated(const std::filesystem::path& /*program*/,
                        const std::vector<std::u16string>& /*arguments*/) {
    throw std::logic_error("runElevated: no elevation on this system");
}

}  // namespace tarn::platform
