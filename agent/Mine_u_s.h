// The service module TTarn_Backup: the schedule, the tick and the status datagram.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "agent/B_onlineu_s.h"
#include "agent/ServiceTimer.h"
#include "shared/DatagramSender.h"

namespace tarn::agent {

class TTarn_Backup {
public:
    // Called with every status text after it was handed to the sender, and with the one line
    // of every error a tick discards; both run on the thread of the tick.
    using StatusObserver = std::function<void(const std::u16string& statusText)>;
    using ErrorLog = std::function<void(std::string_view line)>;

    TTarn_Backup(ServiceTimer& timer, DatagramSender& sender, Back_Up_online runner);

    // Service events: they only switch Timer1 (and reset Busy at start).
    void ServiceStart();
    void ServiceStop();
    void ServicePause();
    void ServiceContinue();
    // One tick: the report run unless one is in progress, then the status datagram.
    void Timer1Timer();

    Back_Up_online& runner() { return m_runner; }
    bool busy() const { return Busy.load(); }
    void setStatusObserver(StatusObserver observer) { m_statusObserver = std::move(observer); }
    void setErrorLog(ErrorLog log) { m_errorLog = std::move(log); }

private:
    void sendStatus();
    void logError(std::string_view what, std::string_view detail);

    ServiceTimer& Timer1;
    DatagramSender& IdUDPClient1;
    Back_Up_online m_runner;
    std::atomic<bool> Busy{false};
    std::chrono::milliseconds m_interval{60000};
    StatusObserver m_statusObserver;
    ErrorLog m_errorLog;
};

}  // namespace tarn::agent
