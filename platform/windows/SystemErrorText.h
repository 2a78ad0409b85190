// The system's own text for a Win32 error code, as FormatMessageW gives it.
#pragma once

#include <cstdint>
#include <string>

namespace tarn::platform {

// The message without its trailing line break; "error <code>" when the system has no text.
std::u16string systemErrorText(std::uint32_t errorCode);

}  // namespace tarn::platform
