// Where the running service keeps the errors that a tick discards: the place the system's
// administrators look for a service's errors.
#pragma once

#include <string_view>

namespace tarn::platform {

// One line per error, starting with "backup_agent:". Linux: standard error, which systemd keeps
// in the journal. Windows: an error event of the source "Tarn_Backup" in the Application event
// log, and standard error for a program run in a console.
void logServiceError(std::string_view line);

}  // namespace tarn::platform
