// The service: the schedule, the tick and the status datagram.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "agent/ReportRunner.h"
#include "agent/ServiceTimer.h"
#include "shared/DatagramSender.h"

namespace tarn::agent {

class BackupService {
public:
    // Called with every status text after it was handed to the sender, and with the one line
    // of every error a tick discards; both run on the thread of the tick.
    using StatusObserver = std::function<void(const std::u16string& statusText)>;
    using ErrorLog = std::function<void(std::string_view line)>;

    BackupService(ServiceTimer& timer, DatagramSender& sender, ReportRunner runner);

    // Service events: they only switch m_timer (and reset m_busy at start).
    void onStart();
    void onStop();
    void onPause();
    void onContinue();
    // One tick: the report run unless one is in progress, then the status datagram.
    void onTick();

    ReportRunner& runner() { return m_runner; }
    bool busy() const { return m_busy.load(); }
    void setStatusObserver(StatusObserver observer) { m_statusObserver = std::move(observer); }
    void setErrorLog(ErrorLog log) { m_errorLog = std::move(log); }

private:
    void sendStatus();
    void logError(std::string_view what, std::string_view detail);

    ServiceTimer& m_timer;
    DatagramSender& m_statusSender;
    ReportRunner m_runner;
    std::atomic<bool> m_busy{false};
    std::chrono::milliseconds m_interval{60000};
    StatusObserver m_statusObserver;
    ErrorLog m_errorLog;
};

}  // namespace tarn::agent
