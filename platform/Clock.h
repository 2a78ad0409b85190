// All time goes through one point: the deciding code asks a Clock, tests install their own.
#pragma once

#include <cstdint>

#include "platform/DateText.h"

namespace tarn::platform {

class Clock {
public:
    virtual ~Clock() = default;
    // The current local date and time.
    virtual LocalDateTime now() const = 0;
    // A monotonic millisecond count for measuring intervals.
    virtual std::uint64_t steadyMilliseconds() const = 0;
};

class SystemClock final : public Clock {
public:
    LocalDateTime now() const override;
    std::uint64_t steadyMilliseconds() const override;
};

// The process's clock; the real one unless a test installed another.
const Clock& systemClock();

// NowText: the current local date and time as the platform's standard date-time text.
std::u16string nowText(const Clock& clock = systemClock());

}  // namespace tarn::platform
