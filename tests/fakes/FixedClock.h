// A clock that stands still: tests set the local time and the monotonic count by hand.
#pragma once

#include <cstdint>

#include "platform/Clock.h"

namespace tarn::fakes {

class FixedClock final : public platform::Clock {
public:
    FixedClock() = default;
    explicit FixedClock(platform::LocalDateTime now, std::uint64_t steadyMs = 0)
        : m_now(now), m_steadyMs(steadyMs) {}

    platform::LocalDateTime now() const override { return m_now; }
    std::uint64_t steadyMilliseconds() const override { return m_steadyMs; }

    void set(platform::LocalDateTime now) { m_now = now; }
    void advance(std::uint64_t milliseconds) { m_steadyMs += milliseconds; }

private:
    platform::LocalDateTime m_now{{2024, 3, 1}, {14, 5, 9, 250}};
    std::uint64_t m_steadyMs = 0;
};

}  // namespace tarn::fakes
