// The service module's events and tick.
#include "agent/BackupService.h"

#include "agent/ScheduleInterval.h"
#include "shared/StatusDatagram.h"

namespace tarn::agent {

BackupService::BackupService(ServiceTimer& timer, DatagramSender& sender, ReportRunner runner)
    : m_timer(timer),
      m_statusSender(sender),
      m_runner(std::move(runner)),
      m_intervalRule(scheduleInterval) {}

void BackupService::onStart() {
    // Idle clears a Stopped left by an earlier stop, so ticks run again after a restart.
    m_runState = RunState::Idle;
    m_eventState = EventState::Running;
    m_timer.setEnabled(false);
    // The clamped value is written back, so runner() shows it: 0 becomes 1 and the default rule
    // gives 60000 ms, while 123456 lies in range and gives 10 s.
    m_runner.intervalMinutes = serviceIntervalMinutes(m_runner.intervalMinutes);
    m_interval = m_intervalRule(m_runner.intervalMinutes);
    m_timer.setInterval(m_interval);
    m_timer.setEnabled(true);
}

bool BackupService::onStop() {
    m_eventState = EventState::Stopped;
    m_timer.setEnabled(false);
    // exchange returns the state before the stop; only Running, a run between the two
    // compare-exchanges of onTick, yields true.
    return m_runState.exchange(RunState::Stopped) == RunState::Running;
}

void BackupService::onPause() {
    if (m_eventState != EventState::Running) {
        return;
    }
    m_eventState = EventState::Paused;
    m_timer.setEnabled(false);
}

void BackupService::onContinue() {
    if (m_eventState != EventState::Paused) {
        return;
    }
    m_eventState = EventState::Running;
    m_timer.setInterval(m_interval);
    m_timer.setEnabled(true);
}

void BackupService::onTick() {
    RunState idle = RunState::Idle;
    // On failure idle receives the current state: Running means another run is under way, so this
    // tick only sends the status, while Stopped ends the tick without sending.
    if (m_runState.compare_exchange_strong(idle, RunState::Running)) {
        runOnce();
        RunState running = RunState::Running;
        m_runState.compare_exchange_strong(running, RunState::Idle);  // a stop stays a stop
    } else if (idle == RunState::Stopped) {
        return;
    }
    // Reached after a run, even one a stop overtook, and when another run was in progress.
    sendStatus();
}

void BackupService::runOnce() {
    // Every exception is caught here, so onTick always reaches its second compare-exchange.
    try {
        m_runner.runReport();
    } catch (const std::exception& e) {
        logError("the report run failed: ", e.what());
    } catch (...) {
        logError("the report run failed", "");
    }
}

void BackupService::sendStatus() {
    // A failed send must not end the service: the error is logged and the next tick tries again.
    try {
        m_statusSender.send(encodeStatusDatagram(m_runner.statusText));
    } catch (const std::exception& e) {
        logError("cannot send the status datagram: ", e.what());
    }
    if (m_statusObserver) {
        m_statusObserver(m_runner.statusText);
    }
}

void BackupService::logError(std::string_view what, std::string_view detail) {
    std::string line = "backup_agent: " + std::string(what) + std::string(detail);
    for (char& c : line) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    if (m_errorLog) {
        m_errorLog(line);
    }
}

}  // namespace tarn::agent
