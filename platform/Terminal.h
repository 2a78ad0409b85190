// Whether standard error reaches a person at a terminal, so that a tool may show progress there
// and keep logs and pipes free of it.
#pragma once

namespace tarn::platform {

bool standardErrorIsTerminal() noexcept;

}  // namespace tarn::platform
