// The schedule's interval rule.
#include "agent/ScheduleInterval.h"

#include <algorithm>

namespace tarn::agent {

std::int32_t serviceIntervalMinutes(std::int32_t intervalMinutes) {
    return std::clamp(intervalMinutes, std::int32_t{1}, kLongestIntervalMinutes);
}

std::chrono::milliseconds scheduleInterval(std::int32_t intervalMinutes) {
    // Checked before clamping: 123456 lies inside the range, so clamping alone would keep it as
    // minutes.
    if (intervalMinutes == kTenSecondSchedule) {
        return std::chrono::milliseconds(10000);
    }
    // Widened first: the cap 1000000 × 60000 = 6×10^10 ms exceeds the 32-bit range.
    return std::chrono::milliseconds(
        static_cast<std::int64_t>(serviceIntervalMinutes(intervalMinutes)) * 60000);
}

}  // namespace tarn::agent
