// The real clock on POSIX systems: local time from localtime_r, steady time from CLOCK_MONOTONIC.
#include <chrono>
#include <ctime>

#include "platform/Clock.h"

namespace tarn::platform {

LocalDateTime SystemClock::now() const {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // This is the millisecond part of the same instant; for example, 5123 ms gives 123. A negative
    // remainder, from before the epoch, is lifted by 1000 below.
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    std::tm tm{};
    // Splits the seconds into local calendar fields. tm_year counts from 1900 and tm_mon from 0,
    // hence the offsets.
    localtime_r(&seconds, &tm);
    return {{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday},
            {tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms < 0 ? ms + 1000 : ms)}};
}

// Monotonic milliseconds that wall-clock changes do not move; only differences between readings
// are meaningful.
std::uint64_t SystemClock::steadyMilliseconds() const {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

}  // namespace tarn::platform
