// How a systemd unit's state reads as a service state (see SystemdUnitState.h).
#include "platform/service/linux/SystemdUnitState.h"

#include <array>

#include "platform/service/ServiceControl.h"

namespace tarn::platform {

namespace {

constexpr std::string_view kServiceSuffix = ".service";
// These are the unit types a service name may already end in. A name with any of them is taken as
// a full unit name.
constexpr std::array<std::string_view, 11> kUnitSuffixes = {
    ".service",   ".socket", ".target", ".timer", ".path",  ".mount",
    ".automount", ".swap",   ".slice",  ".scope", ".device"};

// These are the job types after which the unit is meant to be active, so a stopped unit with one
// queued counts as starting.
bool isStartJob(std::string_view jobType) {
    return jobType == "start" || jobType == "restart" || jobType == "reload-or-start" ||
           jobType == "try-restart" || jobType == "verify-active";
}

}  // namespace

std::uint32_t serviceStateOfUnit(std::string_view activeState, std::string_view jobType) {
    // Example: a failed unit with a queued restart job, as Restart=on-failure gives, reads as
    // start pending rather than stopped.
    if (activeState == "inactive" || activeState == "failed") {
        return isStartJob(jobType) ? kServiceStartPending : kServiceStopped;
    }
    if (activeState == "activating") {
        return kServiceStartPending;
    }
    if (activeState == "deactivating" || activeState == "maintenance") {
        return kServiceStopPending;  // maintenance: systemd is cleaning up after the unit
    }
    if (activeState == "active" || activeState == "reloading" || activeState == "refreshing") {
        return jobType == "stop" ? kServiceStopPending : kServiceRunning;
    }
    return kServiceStopped;  // a state this code does not know cannot be a running service
}

std::string unitNameOfService(std::string_view serviceName) {
    for (const auto suffix : kUnitSuffixes) {
        // The size check keeps a bare suffix from counting, so ".service" alone becomes
        // ".service.service".
        if (serviceName.size() > suffix.size() && serviceName.ends_with(suffix)) {
            return std::string(serviceName);
        }
    }
    return std::string(serviceName) + std::string(kServiceSuffix);
}

std::string serviceNameOfUnit(std::string_view unitName) {
    // Only the service type is stripped. "Tarn.socket" and a bare ".service" come back unchanged.
    if (unitName.size() > kServiceSuffix.size() && unitName.ends_with(kServiceSuffix)) {
        unitName.remove_suffix(kServiceSuffix.size());
    }
    return std::string(unitName);
}

}  // namespace tarn::platform
