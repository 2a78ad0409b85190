// m_timer on an Asio steady timer: ticks run on the thread that runs the io_context; ticks
// that fell due while a run blocked that thread collapse into one, delivered when it is free.
#pragma once

#include <asio/io_context.hpp>
#include <asio/steady_timer.hpp>
#include <atomic>
#include <functional>

#include "agent/ServiceTimer.h"

namespace tarn::agent {

class AsioServiceTimer final : public ServiceTimer {
public:
    AsioServiceTimer(asio::io_context& context, std::function<void()> onTick);

    // Safe from any thread: the change is carried out on the io_context's thread.
    void setInterval(std::chrono::milliseconds interval) override;
    void setEnabled(bool enabled) override;
    bool enabled() const override { return m_enabled.load(); }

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
