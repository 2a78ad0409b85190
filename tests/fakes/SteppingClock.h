// A clock whose monotonic count moves on by a fixed step at every reading: whatever keeps asking
// for the time passes any deadline after a known number of readings, with no real waiting.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/Clock.h"

namespace tarn::fakes {

class SteppingClock final : public platform::Clock {
public:
    explicit SteppingClock(std::uint64_t stepMs) : m_stepMs(stepMs) {}

    platform::LocalDateTime now() const override { return {{2024, 3, 1}, {14, 5, 9, 250}}; }
    // The count before this reading's step: 0 at the first reading.
    std::uint64_t steadyMilliseconds() const override { return m_steadyMs.fetch_add(m_stepMs); }
    std::uint64_t readings() const { return m_steadyMs.load() / m_stepMs; }

private:
    std::uint64_t m_stepMs;
    mutable std::atomic<std::uint64_t> m_steadyMs{0};
};

}  // namespace tarn::fakes
