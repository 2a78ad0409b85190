// The service module's events and tick.
#include "agent/Mine_u_s.h"

#include <iostream>

#include "agent/ScheduleInterval.h"
#include "shared/StatusDatagram.h"

namespace tarn::agent {

TTarn_Backup::TTarn_Backup(ServiceTimer& timer, DatagramSender& sender, Back_Up_online runner)
    : Timer1(timer), IdUDPClient1(sender), m_runner(std::move(runner)) {
    // The default log writes each line to standard error and flushes it; setErrorLog replaces it.
    m_errorLog = [](std::string_view line) { std::cerr << line << std::endl; };
}

void TTarn_Backup::ServiceStart() {
    Busy = false;
    Timer1.setEnabled(false);
    // Only the lower bound is applied here; scheduleInterval caps large values. A 0 becomes 1 and
    // gives 60000 ms.
    if (m_runner.IntervalMinutes < 1)
        m_runner.IntervalMinutes = 1;
    m_interval = scheduleInterval(m_runner.IntervalMinutes);
    Timer1.setInterval(m_interval);
    Timer1.setEnabled(true);
}

void TTarn_Backup::ServiceStop() {
    // Only the timer is disabled: a tick already in its run completes and still sends its status.
    Timer1.setEnabled(false);
}

void TTarn_Backup::ServicePause() {
    Timer1.setEnabled(false);
}

void TTarn_Backup::ServiceContinue() {
    Timer1.setInterval(m_interval);
    Timer1.setEnabled(true);
}

void TTarn_Backup::Timer1Timer() {
    // exchange returns the previous flag; true means a run is in progress on another thread, so
    // this tick goes straight to the status.
    if (!Busy.exchange(true)) {
        try {
            m_runner.ReportRun();
        } catch (const std::exception& e) {
            logError("the report run failed: ", e.what());
        } catch (...) {
            logError("the report run failed", "");
        }
        // Reached after either catch too, so a failed run never leaves Busy set.
        Busy = false;
    }
    sendStatus();
}

void TTarn_Backup::sendStatus() {
    // A failed send must not end the service: the error is logged and the next tick tries again.
    try {
        IdUDPClient1.send(encodeStatusDatagram(m_runner.StatusText));
    } catch (const std::exception& e) {
        logError("cannot send the status datagram: ", e.what());
    }
    if (m_statusObserver)
        m_statusObserver(m_runner.StatusText);
}

void TTarn_Backup::logError(std::string_view what, std::string_view detail) {
    std::string line = "backup_agent: " + std::string(what) + std::string(detail);
    // Line breaks from exception messages become spaces, so each error stays one log line.
    for (char& c : line)
        if (c == '\n' || c == '\r')
            c = ' ';
    if (m_errorLog)
        m_errorLog(line);
}

}  // namespace tarn::agent
