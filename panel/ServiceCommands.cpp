// The panel's service-control routines, step by step: start, stop and query a service
// over the ServiceControl interface. Every handle is closed on every way out (ScopedServiceHandle).
#include "panel/ServiceCommands.h"

#include <optional>
#include <string>
#include <utility>

namespace tarn::panel {

using platform::kServiceStopped;
using platform::kServiceStopPending;
using platform::ScopedServiceHandle;
using platform::ServiceControl;
using platform::ServiceHandle;
using platform::ServiceStatusRecord;

namespace {

// The routines' messages; "%d" is filled as by the C formatting functions.
constexpr std::u16string_view kDefaultMessage = u"\n";
constexpr std::u16string_view kOpenManagerFailed = u"OpenSCManager failed (%d)\n";
constexpr std::u16string_view kOpenServiceFailed = u"OpenService failed (%d)\n";
constexpr std::u16string_view kQueryFailed = u"QueryServiceStatusEx failed (%d)\n";
constexpr std::u16string_view kAlreadyRunning =
    u"Cannot start the service because it is already running\n";
constexpr std::u16string_view kTimeoutWaitingForStop = u"Timeout waiting for service to stop\n";
constexpr std::u16string_view kStartFailed = u"StartService failed (%d)\n";
constexpr std::u16string_view kStartPending = u"Service start pending...\n";
constexpr std::u16string_view kStarted = u"Service started successfully.\n";
constexpr std::u16string_view kNotStarted = u"Service not started. \n";
constexpr std::u16string_view kCurrentState = u"  Current State: %d\n";
constexpr std::u16string_view kExitCode = u"  Exit Code: %d\n";
constexpr std::u16string_view kCheckPoint = u"  Check Point: %d\n";
constexpr std::u16string_view kWaitHint = u"  Wait Hint: %d\n";
constexpr std::u16string_view kAlreadyStopped = u"Service is already stopped.\n";
constexpr std::u16string_view kStopPending = u"Service stop pending...\n";
constexpr std::u16string_view kStoppedWhilePending = u"Service stopped successfully.\n";
constexpr std::u16string_view kStopTimedOut = u"Service stop timed out.\n";
constexpr std::u16string_view kControlFailed = u"ControlService failed (%d)\n";
constexpr std::u16string_view kWaitTimedOut = u"Wait timed out\n";
constexpr std::u16string_view kStopped = u"Service stopped successfully\n";

std::u16string& messageText() {
    static std::u16string text;
    return text;
}

std::unique_ptr<ServiceControl>& installedControl() {
    static std::unique_ptr<ServiceControl> control;
    return control;
}

// The format's "%d" replaced by the value read as a signed int, as printf reads a DWORD.
std::u16string formatCode(std::u16string_view format, std::uint32_t value) {
    const std::string digits = std::to_string(static_cast<std::int32_t>(value));
    const auto at = format.find(u"%d");
    std::u16string text(format.substr(0, at));
    text.append(digits.begin(), digits.end());
    text.append(format.substr(at + 2));
    return text;
}

void writeCode(std::u16string_view format, std::uint32_t value) {
    setServiceMessage(formatCode(format, value));
}

// Milliseconds since startTick; unsigned 32-bit arithmetic keeps this right across the wrap.
std::uint32_t elapsedSince(ServiceControl& control, std::uint32_t startTick) {
    return static_cast<std::uint32_t>(control.tickCount() - startTick);
}

// The manager and the service, opened for one routine; the service closes first.
struct OpenedService {
    ScopedServiceHandle manager;
    ScopedServiceHandle service;
};

std::optional<OpenedService> openManagerAndService(ServiceControl& control,
                                                   std::u16string_view serviceName,
                                                   std::uint32_t serviceAccess) {
    ScopedServiceHandle manager(control, control.openManager(platform::kManagerConnect));
    if (!manager) {
        writeCode(kOpenManagerFailed, control.lastError());
        return std::nullopt;
    }
    ScopedServiceHandle service(control,
                                control.openService(manager.get(), serviceName, serviceAccess));
    if (!service) {
        writeCode(kOpenServiceFailed, control.lastError());
        return std::nullopt;
    }
    return OpenedService{std::move(manager), std::move(service)};
}

// A status query that writes the failure message itself.
std::optional<ServiceStatusRecord> queryOrReport(ServiceControl& control, ServiceHandle service) {
    auto status = control.queryStatus(service);
    if (!status) {
        writeCode(kQueryFailed, control.lastError());
    }
    return status;
}

enum class WaitOutcome { left, queryFailed, timedOut };

// Waits while the service stays in pendingState, as long as its check point grows within
// each wait hint. On a failed query the status keeps the last record read. The state is checked
// before the stall: otherwise a service that stops while a start waits for it would be taken
// for one that timed out.
WaitOutcome waitWhilePending(ServiceControl& control, ServiceHandle service,
                             ServiceStatusRecord& status, std::uint32_t pendingState) {
    std::uint32_t startTick = control.tickCount();
    std::uint32_t oldCheckPoint = status.checkPoint;
    while (status.currentState == pendingState) {
        control.sleep(pollInterval(status.waitHint));
        const auto next = queryOrReport(control, service);
        if (!next) {
            return WaitOutcome::queryFailed;
        }
        status = *next;
        if (status.currentState != pendingState) {
            break;  // a stopped service reports check point 0: that is no stalled wait
        }
        if (status.checkPoint > oldCheckPoint) {
            startTick = control.tickCount();
            oldCheckPoint = status.checkPoint;
        } else if (elapsedSince(control, startTick) > status.waitHint) {
            return WaitOutcome::timedOut;
        }
    }
    return WaitOutcome::left;
}

// The outcome of a start; each line replaces the one before, so the last one remains.
void reportStartOutcome(const ServiceStatusRecord& status) {
    if (status.currentState == platform::kServiceRunning) {
        setServiceMessage(kStarted);
        return;
    }
    setServiceMessage(kNotStarted);
    writeCode(kCurrentState, status.currentState);
    writeCode(kExitCode, status.win32ExitCode);
    writeCode(kCheckPoint, status.checkPoint);
    writeCode(kWaitHint, status.waitHint);
}

// Stop steps 3 to 5: true when the routine goes on to send the stop control.
bool waitForEarlierStop(ServiceControl& control, ServiceHandle service, std::uint32_t startTick) {
    auto status = queryOrReport(control, service);
    if (!status) {
        return false;
    }
    if (status->currentState == kServiceStopped) {
        setServiceMessage(kAlreadyStopped);
        return false;
    }
    while (status->currentState == kServiceStopPending) {
        setServiceMessage(kStopPending);
        control.sleep(pollInterval(status->waitHint));
        status = queryOrReport(control, service);
        if (!status) {
            return false;
        }
        if (status->currentState == kServiceStopped) {
            setServiceMessage(kStoppedWhilePending);
            return false;
        }
        if (elapsedSince(control, startTick) > kStopTimeLimitMs) {
            setServiceMessage(kStopTimedOut);
            return false;
        }
    }
    return true;
}

// Stop steps 7 to 9: the stop control, then waits of the reported wait hint.
void sendStopAndWait(ServiceControl& control, ServiceHandle service, std::uint32_t startTick) {
    auto status = control.sendStopControl(service);
    if (!status) {
        writeCode(kControlFailed, control.lastError());
        return;
    }
    while (status->currentState != kServiceStopped) {
        control.sleep(status->waitHint);
        status = queryOrReport(control, service);
        if (!status) {
            return;
        }
        if (status->currentState == kServiceStopped) {
            break;
        }
        if (elapsedSince(control, startTick) > kStopTimeLimitMs) {
            setServiceMessage(kWaitTimedOut);
            return;
        }
    }
    setServiceMessage(kStopped);
}

// Opens one dependent, sends it the stop control and waits until it stops.
bool stopDependent(ServiceControl& control, ServiceHandle manager, std::u16string_view name,
                   std::uint32_t startTick) {
    ScopedServiceHandle dependent(control, control.openService(manager, name, kDependentAccess));
    if (!dependent) {
        return false;
    }
    auto status = control.sendStopControl(dependent.get());
    if (!status) {
        return false;
    }
    while (status->currentState != kServiceStopped) {
        control.sleep(status->waitHint);
        status = control.queryStatus(dependent.get());
        if (!status) {
            return false;
        }
        if (status->currentState == kServiceStopped) {
            break;
        }
        if (elapsedSince(control, startTick) > kStopTimeLimitMs) {
            return false;
        }
    }
    return true;
}

}  // namespace

const std::u16string& serviceMessage() {
    return messageText();
}

void setServiceMessage(std::u16string_view text) {
    messageText().assign(text);
}

ServiceControl& serviceControl() {
    auto& control = installedControl();
    if (!control) {
        control = platform::makeSystemServiceControl();
    }
    return *control;
}

void setServiceControl(std::unique_ptr<ServiceControl> control) {
    installedControl() = std::move(control);
}

std::uint32_t pollInterval(std::uint32_t waitHint) {
    const std::uint32_t wait = waitHint / 10;
    if (wait < 1000) {
        return 1000;
    }
    if (wait > 10000) {
        return 10000;
    }
    return wait;
}

int runServiceCommand(std::u16string_view command, std::u16string_view serviceName,
                      ServiceControl& control) {
    setServiceMessage(kDefaultMessage);
    if (command == u"start") {
        startServiceWaiting(serviceName, control);
    } else if (command == u"stop") {
        stopServiceWaiting(serviceName, control);
    } else if (command == u"is_run") {
        return queryServiceRunning(serviceName, control);
    }
    return 0;
}

void startServiceWaiting(std::u16string_view serviceName, ServiceControl& control) {
    const auto opened = openManagerAndService(control, serviceName, kStartAccess);
    if (!opened) {
        return;
    }
    const ServiceHandle service = opened->service.get();
    auto status = queryOrReport(control, service);
    if (!status) {
        return;
    }
    if (status->currentState != kServiceStopped && status->currentState != kServiceStopPending) {
        setServiceMessage(kAlreadyRunning);
        return;
    }
    const WaitOutcome stopWait = waitWhilePending(control, service, *status, kServiceStopPending);
    if (stopWait != WaitOutcome::left) {
        if (stopWait == WaitOutcome::timedOut) {
            setServiceMessage(kTimeoutWaitingForStop);
        }
        return;
    }
    if (!control.startService(service)) {
        writeCode(kStartFailed, control.lastError());
        return;
    }
    setServiceMessage(kStartPending);
    status = queryOrReport(control, service);
    if (!status) {
        return;
    }
    // A failed query or a stalled check point ends the wait; the last record read decides.
    waitWhilePending(control, service, *status, platform::kServiceStartPending);
    reportStartOutcome(*status);
}

void stopServiceWaiting(std::u16string_view serviceName, ServiceControl& control) {
    const std::uint32_t startTick = control.tickCount();
    const auto opened = openManagerAndService(control, serviceName, kStopAccess);
    if (!opened) {
        return;
    }
    const ServiceHandle service = opened->service.get();
    if (!waitForEarlierStop(control, service, startTick)) {
        return;
    }
    // Its result is not looked at: the service's own stop is attempted either way.
    stopActiveDependents(control, opened->manager.get(), service);
    sendStopAndWait(control, service, startTick);
}

bool stopActiveDependents(ServiceControl& control, ServiceHandle manager, ServiceHandle service) {
    const std::uint32_t startTick = control.tickCount();
    platform::DependentsListing listing = control.enumerateActiveDependents(service, 0);
    if (listing.succeeded) {
        return true;  // nothing fits in no buffer only when there is nothing
    }
    if (control.lastError() != platform::kErrorMoreData) {
        return false;
    }
    listing = control.enumerateActiveDependents(service, listing.bytesNeeded);
    if (!listing.succeeded) {
        return false;
    }
    for (const auto& dependent : listing.services) {
        if (!stopDependent(control, manager, dependent.serviceName, startTick)) {
            return false;
        }
    }
    return true;
}

int queryServiceRunning(std::u16string_view serviceName, ServiceControl& control) {
    const auto opened = openManagerAndService(control, serviceName, kQueryAccess);
    if (!opened) {
        return 0;
    }
    const auto status = queryOrReport(control, opened->service.get());
    if (!status) {
        return 0;
    }
    if (status->currentState == kServiceStopped || status->currentState == kServiceStopPending) {
        return 0;
    }
    setServiceMessage(kAlreadyRunning);
    return 1;
}

}  // namespace tarn::panel
