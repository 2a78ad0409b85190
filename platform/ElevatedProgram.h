// Running a program with the administrator's rights and waiting for it: registering or removing
// the Windows service needs them, while the panel itself runs as a standard user. Linux
// registers the user's own systemd service and needs no elevation.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tarn::platform {

// Whether the service program's /install and /uninstall need the administrator's rights here.
bool serviceRegistrationNeedsElevation();

struct ElevatedRun {
    bool started = false;        // false: refused at the prompt, or the program is missing
    std::uint32_t exitCode = 0;  // the program's exit code when it started
    std::u16string failure;      // why it did not start, in the system's words
};

// Starts the program elevated (Windows asks for consent) and blocks until it has ended.
ElevatedRun runElevated(const std::filesystem::path& program,
                        const std::vector<std::u16string>& arguments);

}  // namespace tarn::platform
