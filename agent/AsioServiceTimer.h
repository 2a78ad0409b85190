// m_timer on an Asio steady timer: ticks run on the thread that runs the io_context; ticks
// that fell due while a run blocked that thread collapse into one, delivered when it is free.
#pragma once

#include <asio/io_context.hpp>
#include <asio/steady_timer.hpp>
#include <atomic>
#include <functional>

#include "agent/ServiceTimer.h"

namespace tarn::agent {

// The deadline after a tick that was due at lastDeadline and ended at now: one interval on, or,
// when that has passed too (a long run, a paused process), the latest missed deadline, so that
// one tick follows at once and the next keeps the rhythm of the first.
std::chrono::steady_clock::time_point nextTickDeadline(
    std::chrono::steady_clock::time_point lastDeadline, std::chrono::milliseconds interval,
    std::chrono::steady_clock::time_point now);

class AsioServiceTimer final : public ServiceTimer {
public:
    AsioServiceTimer(asio::io_context& context, std::function<void()> onTick);

    // Safe from any thread: the change is carried out on the io_context's thread.
    void setInterval(std::chrono::milliseconds interval) override;
    void setEnabled(bool enabled) override;
    bool enabled() const override { return m_enabled.load(); }
    // The deadline of the tick being delivered, or of the next one once armed. Read it on the
    // io_context's thread.
    std::chrono::steady_clock::time_point deadline() const { return m_deadline; }

private:
    void arm(std::chrono::steady_clock::time_point deadline);
    void onExpiry();

    asio::io_context& m_context;
    asio::steady_timer m_timer;
    std::function<void()> m_onTick;
    std::atomic<bool> m_enabled{false};
    std::atomic<std::int64_t> m_intervalMs{60000};
    std::chrono::steady_clock::time_point m_deadline;
    std::uint64_t m_generation = 0;  // drops expiries of an arming that was cancelled
};

}  // namespace tarn::agent
