// The schedule's timer on Asio.
#include "agent/AsioServiceTimer.h"

#include <asio/post.hpp>

namespace tarn::agent {

AsioServiceTimer::AsioServiceTimer(asio::io_context& context, std::function<void()> onTick)
    : m_context(context), m_timer(context), m_onTick(std::move(onTick)) {}

// Only stored: it takes effect at the next arming, so a wait already pending keeps its old
// deadline.
void AsioServiceTimer::setInterval(std::chrono::milliseconds interval) {
    m_intervalMs = interval.count();
}

void AsioServiceTimer::setEnabled(bool enabled) {
    m_enabled = enabled;
    asio::post(m_context, [this, enabled] {
        // The new generation drops, by the check in arm's handler, an expiry of the cancelled wait
        // that had already completed before cancel could stop it.
        ++m_generation;
        m_timer.cancel();
        // m_enabled is checked too: a later disable clears it at once, before its own posted work
        // runs, so this enable does not arm.
        if (enabled && m_enabled) {
            arm(std::chrono::steady_clock::now() + std::chrono::milliseconds(m_intervalMs.load()));
        }
    });
}

void AsioServiceTimer::arm(std::chrono::steady_clock::time_point deadline) {
    m_deadline = deadline;
    m_timer.expires_at(deadline);
    m_timer.async_wait([this, generation = m_generation](const std::error_code& ec) {
        if (!ec && generation == m_generation && m_enabled) {
            onExpiry();
        }
    });
}

void AsioServiceTimer::onExpiry() {
    const std::uint64_t generation = m_generation;
    m_onTick();
    if (!m_enabled || generation != m_generation) {
        return;  // the tick's time switched the timer
    }
    arm(nextTickDeadline(m_deadline, std::chrono::milliseconds(m_intervalMs.load()),
                         std::chrono::steady_clock::now()));
}

std::chrono::steady_clock::time_point nextTickDeadline(
    std::chrono::steady_clock::time_point lastDeadline, std::chrono::milliseconds interval,
    std::chrono::steady_clock::time_point now) {
    const auto next = lastDeadline + interval;
    // Example: deadline 0 s, interval 60 s, now 150 s: 60 s has passed, so 60 × (150 / 60) = 120 s
    // is returned, which fires at once; the tick after it is due at 180 s.
    if (next > now) {
        return next;
    }
    // Ticks fell due during the run: deliver one now, then keep the original rhythm.
    return lastDeadline + interval * ((now - lastDeadline) / interval);
}

}  // namespace tarn::agent
