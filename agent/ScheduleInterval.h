// The tick interval for the settings file's intervalMinutes.
#pragma once

#include <chrono>
#include <cstdint>

namespace tarn::agent {

// The value that selects the ten-second schedule instead of 123456 minutes.
inline constexpr std::int32_t kTenSecondSchedule = 123456;
// The longest interval the service keeps: the panel's upper bound. Larger values would overflow
// the steady clock's nanoseconds when added to the current time and make the timer fire at once.
inline constexpr std::int32_t kLongestIntervalMinutes = 1000000;

// intervalMinutes brought into 1 to kLongestIntervalMinutes.
std::int32_t serviceIntervalMinutes(std::int32_t intervalMinutes);

// intervalMinutes (capped as above) × 60000 ms, computed in 64 bits; 123456 gives 10 s.
std::chrono::milliseconds scheduleInterval(std::int32_t intervalMinutes);

}  // namespace tarn::agent
