// Standard error at a console, on Windows.
#include "platform/Terminal.h"

#include <io.h>

#include <cstdio>

namespace tarn::platform {

bool standardErrorIsTerminal() noexcept {
    return _isatty(_fileno(stderr)) != 0;
}

}  // namespace tarn::platform
