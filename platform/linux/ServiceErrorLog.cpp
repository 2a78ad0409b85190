// The service's errors on Linux: systemd keeps the service's standard error in the journal.
#include "platform/ServiceErrorLog.h"

#include <iostream>

namespace tarn::platform {

void logServiceError(std::string_view line) {
    std::cerr << line << std::endl;
}

}  // namespace tarn::platform
