// The service: the schedule, the tick and the status datagram.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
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
    // The tick interval for the settings file's intervalMinutes (already brought into range).
    using IntervalRule = std::function<std::chrono::milliseconds(std::int32_t intervalMinutes)>;

    BackupService(ServiceTimer& timer, DatagramSender& sender, ReportRunner runner);

    // Service events: they switch m_timer (start also clears a stop of an earlier run).
    void onStart();
    // Returns whether a report run is in progress at the moment of the stop; a tick that has not
    // begun its run by then never begins it.
    bool onStop();
    void onPause();
    // Acts only when paused: while running, a continue must not restart the interval.
    void onContinue();
    // One tick: the report run unless one is in progress, then the status datagram. After a
    // stop a tick does nothing.
    void onTick();

    ReportRunner& runner() { return m_runner; }
    bool busy() const { return m_runState.load() == RunState::Running; }
    void setStatusObserver(StatusObserver observer) { m_statusObserver = std::move(observer); }
    void setErrorLog(ErrorLog log) { m_errorLog = std::move(log); }
    // Replaces scheduleInterval from the next start on.
    void setIntervalRule(IntervalRule rule) { m_intervalRule = std::move(rule); }

private:
    // Shared by the tick thread and the control thread: each change is one atomic step, so the
    // stop never sees a tick between "started" and "running".
    enum class RunState { Idle, Running, Stopped };
    // Changed by the control events only.
    enum class EventState { Stopped, Running, Paused };

    void runOnce();
    void sendStatus();
    void logError(std::string_view what, std::string_view detail);

    ServiceTimer& m_timer;
    DatagramSender& m_statusSender;
    ReportRunner m_runner;
    std::atomic<RunState> m_runState{RunState::Idle};
    EventState m_eventState = EventState::Stopped;
    std::chrono::milliseconds m_interval{60000};
    StatusObserver m_statusObserver;
    ErrorLog m_errorLog;
    IntervalRule m_intervalRule;
};

}  // namespace tarn::agent
