// The deadline and the cancel of a script run.
#include "engine/script/RunLimit.h"

#include <algorithm>

namespace tarn::script {
namespace {

// "5 min", "90 s" or "250 ms": the largest unit that gives a whole number.
std::string durationText(std::chrono::milliseconds limit) {
    const auto ms = limit.count();
    if (ms != 0 && ms % 60000 == 0) {
        return std::to_string(ms / 60000) + " min";
    }
    if (ms != 0 && ms % 1000 == 0) {
        return std::to_string(ms / 1000) + " s";
    }
    return std::to_string(ms) + " ms";
}

}  // namespace

RunLimit::RunLimit(const platform::Clock& clock, std::chrono::milliseconds limit)
    : m_clock(&clock),
      m_limit(limit),
      m_deadline(clock.steadyMilliseconds() +
                 static_cast<std::uint64_t>(std::max<std::int64_t>(limit.count(), 0))) {}

std::optional<std::string> RunLimit::stopReason() const {
    if (cancelled()) {
        return "Run cancelled";
    }
    if (m_clock != nullptr && m_clock->steadyMilliseconds() >= m_deadline) {
        return "Time limit of " + durationText(m_limit) + " reached";
    }
    return std::nullopt;
}

}  // namespace tarn::script
