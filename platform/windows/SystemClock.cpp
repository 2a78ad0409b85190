// The real clock on Windows: local time from GetLocalTime, steady time from GetTickCount64.
#include <windows.h>

#include "platform/Clock.h"

namespace tarn::platform {

LocalDateTime SystemClock::now() const {
    SYSTEMTIME t{};
    GetLocalTime(&t);
    return {{t.wYear, t.wMonth, t.wDay}, {t.wHour, t.wMinute, t.wSecond, t.wMilliseconds}};
}

std::uint64_t SystemClock::steadyMilliseconds() const {
    return GetTickCount64();
}

}  // namespace tarn::platform
