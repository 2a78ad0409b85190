// The tick interval for the settings file's intervalMinutes.
#pragma once

#include <chrono>
#include <cstdint>

namespace tarn::agent {

// The value that selects the ten-second schedule instead of 123456 minutes.
inline constexpr std::int32_t kTenSecondSchedule = 123456;

// intervalMinutes × 60000 ms, computed in 64 bits so that every value up to the panel's
// 1000000 minutes gives exactly that many minutes; 123456 gives 10 s.
std::chrono::milliseconds scheduleInterval(std::int32_t intervalMinutes);

}  // namespace tarn::agent
