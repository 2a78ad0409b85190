// When a script run must stop before it ends on its own: a deadline on a clock (the service's
// bound on one report run) and a cancel that another thread may ask for (the panel's Cancel).
// The interpreter asks at every entry from the host and every kStepsBetweenChecks steps.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/value/ScriptError.h"
#include "platform/Clock.h"

namespace tarn::script {

// A run stopped from outside the script (step limit, time limit, cancel): the script's try
// cannot catch it, and no finally block runs once it is raised.
class RunStoppedError : public ScriptError {
public:
    using ScriptError::ScriptError;
};

class RunLimit {
public:
    // Loop back-edges and statements between two checks: a check reads a clock, the steps
    // between them take well under a millisecond, so a run stops soon after its deadline.
    static constexpr std::uint64_t kStepsBetweenChecks = std::uint64_t{1} << 16;

    // Without a deadline: only cancel() stops the run.
    RunLimit() = default;
    // The run must end within `limit` from now, as `clock` counts; the clock must outlive this.
    RunLimit(const platform::Clock& clock, std::chrono::milliseconds limit);
    RunLimit(const RunLimit&) = delete;
    RunLimit& operator=(const RunLimit&) = delete;

    // From any thread: the run stops at its next check.
    void cancel() noexcept { m_cancelled.store(true, std::memory_order_relaxed); }
    bool cancelled() const noexcept { return m_cancelled.load(std::memory_order_relaxed); }

    // Why the run must stop now ("Run cancelled", "Time limit of 5 min reached"), or nullopt.
    std::optional<std::string> stopReason() const;

private:
    std::atomic<bool> m_cancelled{false};
    const platform::Clock* m_clock = nullptr;
    std::chrono::milliseconds m_limit{0};
    std::uint64_t m_deadline = 0;  // on m_clock's steady count
};

}  // namespace tarn::script
