// Service control over systemd's user manager (see SystemdServiceControl.h). Every operation
// turns its exceptions into lastError() at its edge: none reaches the panel's routines.
#include "platform/service/linux/SystemdServiceControl.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <new>
#include <thread>

#include "platform/TextCodec.h"
#include "platform/service/linux/SystemdUnitState.h"

namespace tarn::platform {

namespace {

// The bus name, manager object and unit and job interfaces that every call in this file addresses.
constexpr const char* kSystemd = "org.freedesktop.systemd1";
constexpr const char* kManagerPath = "/org/freedesktop/systemd1";
constexpr const char* kManagerInterface = "org.freedesktop.systemd1.Manager";
constexpr const char* kUnitInterface = "org.freedesktop.systemd1.Unit";
constexpr const char* kJobInterface = "org.freedesktop.systemd1.Job";

sdbus::BusObject manager() {
    return {kSystemd, kManagerPath, kManagerInterface};
}
// A unit's object at a path that LoadUnit returned or that a handle stored.
sdbus::BusObject unit(const std::string& path) {
    return {kSystemd, path, kUnitInterface};
}

// What a status needs of a unit's properties.
struct UnitProperties {
    std::string activeState;
    // A jobId of 0 is read as "no pending job", and jobPath is then not used.
    std::uint32_t jobId = 0;
    std::string jobPath;
};

// Reads one dictionary entry: first the key, then its variant. ActiveState is read as a string and
// Job as an (id, path) pair. Any other property is skipped so the reader lands on the next entry.
// The caller enters the entry before this call and exits it afterwards.
void readUnitProperty(sd_bus_message* reply, UnitProperties& properties) {
    const char* name = nullptr;
    sdbus::check(sd_bus_message_read(reply, "s", &name), "reading a unit property");
    if (std::strcmp(name, "ActiveState") == 0) {
        const char* state = nullptr;
        sdbus::check(sd_bus_message_read(reply, "v", "s", &state), "reading ActiveState");
        properties.activeState = state;
    } else if (std::strcmp(name, "Job") == 0) {
        const char* path = nullptr;
        sdbus::check(sd_bus_message_read(reply, "v", "(uo)", &properties.jobId, &path),
                     "reading Job");
        properties.jobPath = path;
    } else {
        sdbus::check(sd_bus_message_skip(reply, "v"), "skipping a unit property");
    }
}

// One GetAll, so a peer that lacks a property (no Job on a unit) still answers.
UnitProperties readUnitProperties(sd_bus* bus, const std::string& unitPath) {
    const auto reply = sdbus::callMethod(
        bus, {kSystemd, unitPath, "org.freedesktop.DBus.Properties"}, "GetAll",
        [](sd_bus_message* call) {
            sdbus::check(sd_bus_message_append(call, "s", kUnitInterface), "GetAll");
        });
    UnitProperties properties;
    // The reply is an a{sv}: the code enters the array, then enters each entry in turn.
    sdbus::check(sd_bus_message_enter_container(reply.get(), SD_BUS_TYPE_ARRAY, "{sv}"),
                 "reading unit properties");
    int entered = 0;
    // enter_container returns 1 for each entry, 0 at the end of the array and a negative errno on
    // failure. The check after the loop turns that failure into a BusFailure.
    while ((entered = sd_bus_message_enter_container(reply.get(), SD_BUS_TYPE_DICT_ENTRY, "sv")) >
           0) {
        readUnitProperty(reply.get(), properties);
        sdbus::check(sd_bus_message_exit_container(reply.get()), "reading unit properties");
    }
    sdbus::check(entered, "reading unit properties");
    return properties;
}

// The type of the unit's pending job; "" when there is none or it ended meanwhile.
std::string jobTypeOf(sd_bus* bus, const UnitProperties& properties) {
    // With no pending job, the extra property read is skipped.
    if (properties.jobId == 0) {
        return {};
    }
    // A job can finish between GetAll and this read, which removes its object. Any bus failure
    // here therefore counts as "no job" rather than as an error.
    try {
        return sdbus::getStringProperty(bus, {kSystemd, properties.jobPath, kJobInterface},
                                        "JobType");
    } catch (const sdbus::BusFailure&) {
        return {};
    }
}

// The returned path points into the reply, so it is copied into the result string before the reply
// is released.
std::string loadUnit(sd_bus* bus, const std::string& unitName) {
    const auto reply = sdbus::callMethod(bus, manager(), "LoadUnit", [&](sd_bus_message* call) {
        sdbus::check(sd_bus_message_append(call, "s", unitName.c_str()), "LoadUnit");
    });
    const char* path = nullptr;
    sdbus::check(sd_bus_message_read(reply.get(), "o", &path), "LoadUnit");
    return path;
}

// The units that require the service or are bound to it and are not stopped, each once.
// WantedBy is no dependency: such a unit only pulls the service in and runs on without it.
std::vector<DependentService> activeDependents(sd_bus* bus, const std::string& unitPath) {
    // The two lists are joined. A unit listed in both appears twice, and the seen check below
    // drops the repeat.
    auto names = sdbus::getStringListProperty(bus, unit(unitPath), "RequiredBy");
    const auto bound = sdbus::getStringListProperty(bus, unit(unitPath), "BoundBy");
    names.insert(names.end(), bound.begin(), bound.end());
    std::vector<DependentService> active;
    for (const auto& name : names) {
        // The dependent's unit name becomes a service name, which is used for the duplicate check.
        // The unit name is also kept in the listing entry.
        const std::u16string serviceName = utf8ToUtf16(serviceNameOfUnit(name));
        const bool seen = std::any_of(active.begin(), active.end(), [&](const auto& entry) {
            return entry.serviceName == serviceName;
        });
        ServiceStatusRecord status;
        // Each dependent is loaded and only its ActiveState is read, with no job type. A dependent
        // that has a pending job is therefore judged by its ActiveState alone.
        status.currentState = serviceStateOfUnit(
            sdbus::getStringProperty(bus, unit(loadUnit(bus, name)), "ActiveState"), {});
        // An entry is kept only on its first occurrence and only if it is not stopped. Example:
        // RequiredBy [a, b] and BoundBy [a], with a active and b stopped, give just a.
        if (!seen && status.currentState != kServiceStopped) {
            active.push_back({serviceName, utf8ToUtf16(name), status});
        }
    }
    return active;
}

// Starts or stops a unit by name in "replace" mode, so the new job takes the place of a
// conflicting queued one. The call returns once systemd has accepted the job, not when the job
// finishes.
void callUnitJob(sd_bus* bus, const char* method, const std::string& unitName) {
    sdbus::callMethod(bus, manager(), method, [&](sd_bus_message* call) {
        sdbus::check(sd_bus_message_append(call, "ss", unitName.c_str(), "replace"), method);
    });
}

}  // namespace

SystemdServiceControl::SystemdServiceControl() = default;

// An empty address behaves like the default constructor, because openBus then connects to the user
// bus.
SystemdServiceControl::SystemdServiceControl(std::string busAddress)
    : m_busAddress(std::move(busAddress)) {}

SystemdServiceControl::~SystemdServiceControl() = default;

// Maps a caught exception to lastError. A system_error, including BusFailure, gives its code
// value; bad_alloc gives ENOMEM; anything else gives EIO.
void SystemdServiceControl::fail(const std::exception& error) {
    if (const auto* system = dynamic_cast<const std::system_error*>(&error)) {
        m_lastError = static_cast<std::uint32_t>(system->code().value());
    } else if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) {
        m_lastError = ENOMEM;
    } else {
        m_lastError = EIO;
    }
}

// All handles share one map, and a non-empty unit name is what marks a service entry. An unknown
// id, a closed id or a manager handle fails here with EBADF.
SystemdServiceControl::OpenHandle& SystemdServiceControl::unitOf(ServiceHandle handle) {
    const auto found = m_handles.find(static_cast<std::uint32_t>(handle));
    if (found == m_handles.end() || found->second.unitName.empty()) {
        throw std::system_error(EBADF, std::generic_category(), "not a service handle");
    }
    return found->second;
}

// The mirror check: only an entry with an empty unit name is accepted as a manager.
SystemdServiceControl::OpenHandle& SystemdServiceControl::managerOf(ServiceHandle handle) {
    const auto found = m_handles.find(static_cast<std::uint32_t>(handle));
    if (found == m_handles.end() || !found->second.unitName.empty()) {
        throw std::system_error(EBADF, std::generic_category(), "not a manager handle");
    }
    return found->second;
}

// Ids count up from 1 and are not reused after a close, so a stale id finds no entry.
ServiceHandle SystemdServiceControl::addHandle(OpenHandle handle) {
    const std::uint32_t id = m_nextHandle++;
    m_handles.emplace(id, std::move(handle));
    return ServiceHandle{id};
}

ServiceHandle SystemdServiceControl::openManager(std::uint32_t /*access*/) {
    try {
        // The connection moves into a shared_ptr, which keeps the BusClose deleter. Services
        // opened through this manager can then keep the connection after the manager handle is
        // closed.
        std::shared_ptr<sd_bus> bus(sdbus::openBus(sdbus::BusKind::user, m_busAddress));
        // Reading the manager's version shows that systemd answers on this bus.
        sdbus::getStringProperty(bus.get(), manager(), "Version");
        // The manager's entry has no unit name or path; that empty name is what managerOf checks
        // for.
        return addHandle(OpenHandle{std::move(bus), {}, {}, 0});
    } catch (const std::exception& error) {
        fail(error);
        return kNoServiceHandle;
    }
}

ServiceHandle SystemdServiceControl::openService(ServiceHandle managerHandle,
                                                 std::u16string_view serviceName,
                                                 std::uint32_t /*access*/) {
    try {
        const auto& owner = managerOf(managerHandle);
        std::string unitName = unitNameOfService(utf16ToUtf8(serviceName));
        // LoadUnit, not GetUnit: an installed unit that nothing has loaded yet is still there.
        std::string path = loadUnit(owner.bus.get(), unitName);
        // LoadUnit succeeds even for a unit that has no file, so a LoadState of "not-found" is
        // reported as ENOENT here.
        if (sdbus::getStringProperty(owner.bus.get(), unit(path), "LoadState") == "not-found") {
            throw std::system_error(ENOENT, std::generic_category(), unitName);
        }
        // The service shares the manager's connection, and its check point starts at 0.
        return addHandle(OpenHandle{owner.bus, std::move(unitName), std::move(path), 0});
    } catch (const std::exception& error) {
        fail(error);
        return kNoServiceHandle;
    }
}

// Builds the status record from a single GetAll, plus the job's type when a job is pending.
ServiceStatusRecord SystemdServiceControl::readStatus(OpenHandle& handle) {
    const UnitProperties properties = readUnitProperties(handle.bus.get(), handle.unitPath);
    ServiceStatusRecord record;
    record.serviceType = 0x10;  // a service in its own process
    record.currentState =
        serviceStateOfUnit(properties.activeState, jobTypeOf(handle.bus.get(), properties));
    record.controlsAccepted = record.currentState == kServiceRunning ? 1 : 0;  // stop
    // The check point belongs to the handle and grows only while a job is pending. Three queries
    // during one stop report 1, 2 and 3; a query with no job leaves the record's default value.
    if (properties.jobId != 0) {
        record.checkPoint = ++handle.checkPoint;  // progress while systemd works on the unit
    }
    // Only a stopped unit gets no wait hint. Every other state, including running, gets
    // kWaitHintMs.
    record.waitHint = record.currentState == kServiceStopped ? 0 : kWaitHintMs;
    return record;
}

// Any failure, including an invalid handle, returns nullopt and sets lastError.
std::optional<ServiceStatusRecord> SystemdServiceControl::queryStatus(ServiceHandle service) {
    try {
        return readStatus(unitOf(service));
    } catch (const std::exception& error) {
        fail(error);
        return std::nullopt;
    }
}

// Returning true means systemd accepted the start job. The unit may still be starting, and later
// status queries show its progress.
bool SystemdServiceControl::startService(ServiceHandle service) {
    try {
        const auto& handle = unitOf(service);
        callUnitJob(handle.bus.get(), "StartUnit", handle.unitName);
        return true;
    } catch (const std::exception& error) {
        fail(error);
        return false;
    }
}

std::optional<ServiceStatusRecord> SystemdServiceControl::sendStopControl(ServiceHandle service) {
    try {
        auto& handle = unitOf(service);
        callUnitJob(handle.bus.get(), "StopUnit", handle.unitName);
        // The status is read as soon as the stop job is queued, not after the stop has finished.
        return readStatus(handle);
    } catch (const std::exception& error) {
        fail(error);
        return std::nullopt;
    }
}

DependentsListing SystemdServiceControl::enumerateActiveDependents(ServiceHandle service,
                                                                   std::uint32_t bufferBytes) {
    DependentsListing listing;
    try {
        const auto& handle = unitOf(service);
        auto active = activeDependents(handle.bus.get(), handle.unitPath);
        // Each dependent needs a fixed kDependentEntryBytes, so 3 dependents need 3 ×
        // kDependentEntryBytes. A smaller buffer sets kErrorMoreData but still returns
        // bytesNeeded, with no services and succeeded left false.
        listing.bytesNeeded = static_cast<std::uint32_t>(active.size()) * kDependentEntryBytes;
        if (bufferBytes < listing.bytesNeeded) {
            m_lastError = kErrorMoreData;
            return listing;
        }
        listing.services = std::move(active);
        listing.succeeded = true;
    } catch (const std::exception& error) {
        fail(error);
    }
    // After a caught failure, the listing has no services and succeeded stays false.
    return listing;
}

// Closing an unknown or already closed id does nothing.
void SystemdServiceControl::closeHandle(ServiceHandle handle) noexcept {
    // The bus connection closes with the last handle that shares it.
    m_handles.erase(static_cast<std::uint32_t>(handle));
}

// Uses the steady clock, so the tick never jumps when the wall clock is changed. Differences taken
// in unsigned 32-bit arithmetic stay correct across a wrap.
std::uint32_t SystemdServiceControl::tickCount() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // Truncation is the point: the tick wraps like a 32-bit millisecond counter.
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void SystemdServiceControl::sleep(std::uint32_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// The factory returns a control that talks to the user's own manager on the default user bus.
std::unique_ptr<ServiceControl> makeSystemServiceControl() {
    return std::make_unique<SystemdServiceControl>();
}

}  // namespace tarn::platform
