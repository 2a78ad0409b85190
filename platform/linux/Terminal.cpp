// Standard error at a terminal, on Linux.
#include "platform/Terminal.h"

#include <unistd.h>

namespace tarn::platform {

bool standardErrorIsTerminal() noexcept {
    return isatty(STDERR_FILENO) == 1;
}

}  // namespace tarn::platform
