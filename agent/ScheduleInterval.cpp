// The schedule's interval rule.
#include "agent/ScheduleInterval.h"

namespace tarn::agent {

std::chrono::milliseconds scheduleInterval(std::int32_t intervalMinutes) {
    if (intervalMinutes == kTenSecondSchedule)
        return std::chrono::milliseconds(10000);
    return std::chrono::milliseconds(static_cast<std::int64_t>(intervalMinutes) * 60000);
}

}  // namespace tarn::agent
