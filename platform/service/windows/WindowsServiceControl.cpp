// The service-control operations on the Win32 functions of the same names.
#include "platform/service/windows/WindowsServiceControl.h"

#include <windows.h>

#include <string>
#include <vector>

#include "platform/windows/WideText.h"

namespace tarn::platform {
namespace {

SC_HANDLE asServiceHandle(void* handle) {
    return static_cast<SC_HANDLE>(handle);
}

// SERVICE_STATUS has the first seven fields of the nine-field record.
ServiceStatusRecord recordOf(const SERVICE_STATUS& status) {
    // processId and serviceFlags keep ServiceStatusRecord's initial values, because SERVICE_STATUS
    // has no such fields.
    ServiceStatusRecord record;
    record.serviceType = status.dwServiceType;
    record.currentState = status.dwCurrentState;
    record.controlsAccepted = status.dwControlsAccepted;
    record.win32ExitCode = status.dwWin32ExitCode;
    record.serviceSpecificExitCode = status.dwServiceSpecificExitCode;
    record.checkPoint = status.dwCheckPoint;
    record.waitHint = status.dwWaitHint;
    return record;
}

}  // namespace

// Handles the caller never closed are closed here, so no manager or service handle outlives the
// object.
WindowsServiceControl::~WindowsServiceControl() {
    for (const auto& entry : m_handles) {
        CloseServiceHandle(asServiceHandle(entry.second));
    }
}

// Must run right after the failing Win32 call, before another call can overwrite the thread's last
// error.
void WindowsServiceControl::failWithSystemError() {
    m_lastError = GetLastError();
}

void* WindowsServiceControl::systemHandle(ServiceHandle handle) {
    // A number never given out, or already closed, fails with ERROR_INVALID_HANDLE without
    // reaching the system.
    const auto found = m_handles.find(static_cast<std::uint32_t>(handle));
    if (found == m_handles.end()) {
        m_lastError = ERROR_INVALID_HANDLE;
        return nullptr;
    }
    return found->second;
}

ServiceHandle WindowsServiceControl::addHandle(void* handle) {
    // Numbers count up from 1, so a closed number is not handed out again by the next open.
    const std::uint32_t id = m_nextHandle++;
    m_handles.emplace(id, handle);
    return ServiceHandle{id};
}

ServiceHandle WindowsServiceControl::openManager(std::uint32_t access) {
    // The local machine's active database.
    SC_HANDLE manager = OpenSCManagerW(nullptr, nullptr, access);
    if (manager == nullptr) {
        failWithSystemError();
        // lastError() then holds the system's code for the refusal.
        return kNoServiceHandle;
    }
    return addHandle(manager);
}

ServiceHandle WindowsServiceControl::openService(ServiceHandle manager,
                                                 std::u16string_view serviceName,
                                                 std::uint32_t access) {
    // For an unknown manager number, systemHandle has already set ERROR_INVALID_HANDLE.
    void* managerHandle = systemHandle(manager);
    if (managerHandle == nullptr) {
        return kNoServiceHandle;
    }
    // Copied so that the name handed to OpenServiceW ends in a null, which a string_view need not.
    const std::u16string name(serviceName);
    SC_HANDLE service = OpenServiceW(asServiceHandle(managerHandle), wideText(name), access);
    if (service == nullptr) {
        failWithSystemError();
        return kNoServiceHandle;
    }
    return addHandle(service);
}

std::optional<ServiceStatusRecord> WindowsServiceControl::queryStatus(ServiceHandle service) {
    void* handle = systemHandle(service);
    if (handle == nullptr) {
        return std::nullopt;
    }
    SERVICE_STATUS_PROCESS status{};
    DWORD needed = 0;
    if (!QueryServiceStatusEx(asServiceHandle(handle), SC_STATUS_PROCESS_INFO,
                              reinterpret_cast<BYTE*>(&status), sizeof status, &needed)) {
        failWithSystemError();
        return std::nullopt;
    }
    // The nine-field record must match SERVICE_STATUS_PROCESS in size. A field added to either one
    // fails the build here.
    static_assert(sizeof status == sizeof(ServiceStatusRecord));
    ServiceStatusRecord record;
    record.serviceType = status.dwServiceType;
    record.currentState = status.dwCurrentState;
    record.controlsAccepted = status.dwControlsAccepted;
    record.win32ExitCode = status.dwWin32ExitCode;
    record.serviceSpecificExitCode = status.dwServiceSpecificExitCode;
    record.checkPoint = status.dwCheckPoint;
    record.waitHint = status.dwWaitHint;
    record.processId = status.dwProcessId;
    record.serviceFlags = status.dwServiceFlags;
    return record;
}

bool WindowsServiceControl::startService(ServiceHandle service) {
    void* handle = systemHandle(service);
    if (handle == nullptr) {
        return false;
    }
    // No arguments are passed to the service's main function.
    if (!StartServiceW(asServiceHandle(handle), 0, nullptr)) {
        failWithSystemError();
        return false;
    }
    return true;
}

std::optional<ServiceStatusRecord> WindowsServiceControl::sendStopControl(ServiceHandle service) {
    void* handle = systemHandle(service);
    if (handle == nullptr) {
        return std::nullopt;
    }
    SERVICE_STATUS status{};
    // On success the system fills status with the service's state as it answered the stop, which
    // callers can poll from.
    if (!ControlService(asServiceHandle(handle), SERVICE_CONTROL_STOP, &status)) {
        failWithSystemError();
        return std::nullopt;
    }
    return recordOf(status);
}

DependentsListing WindowsServiceControl::enumerateActiveDependents(ServiceHandle service,
                                                                   std::uint32_t bufferBytes) {
    DependentsListing listing;
    void* handle = systemHandle(service);
    if (handle == nullptr) {
        return listing;
    }
    // ENUM_SERVICE_STATUSW entries with their strings after them; aligned for the entries.
    std::vector<ENUM_SERVICE_STATUSW> buffer((bufferBytes + sizeof(ENUM_SERVICE_STATUSW) - 1) /
                                             sizeof(ENUM_SERVICE_STATUSW));
    DWORD needed = 0;
    DWORD count = 0;
    if (!EnumDependentServicesW(asServiceHandle(handle), SERVICE_ACTIVE,
                                bufferBytes == 0 ? nullptr : buffer.data(), bufferBytes, &needed,
                                &count)) {
        failWithSystemError();
        // lastError() holds the reason, and bytesNeeded carries the size for a retry with a larger
        // buffer.
        listing.bytesNeeded = needed;
        return listing;
    }
    listing.succeeded = true;
    for (DWORD i = 0; i < count; ++i) {
        const ENUM_SERVICE_STATUSW& entry = buffer[i];
        // The name strings lie inside buffer, so they are copied out before buffer is freed at
        // return.
        listing.services.push_back({fromWideText(entry.lpServiceName),
                                    fromWideText(entry.lpDisplayName),
                                    recordOf(entry.ServiceStatus)});
    }
    return listing;
}

void WindowsServiceControl::closeHandle(ServiceHandle handle) noexcept {
    const auto found = m_handles.find(static_cast<std::uint32_t>(handle));
    // An unknown or already closed number is ignored, so closing twice does nothing.
    if (found == m_handles.end()) {
        return;
    }
    CloseServiceHandle(asServiceHandle(found->second));
    // Erased after closing, so the destructor does not close it again.
    m_handles.erase(found);
}

std::uint32_t WindowsServiceControl::tickCount() {
    // GetTickCount wraps after about 49.7 days. Differences taken in unsigned 32-bit arithmetic
    // stay right across one wrap.
    return GetTickCount();
}

void WindowsServiceControl::sleep(std::uint32_t milliseconds) {
    Sleep(milliseconds);
}

std::unique_ptr<ServiceControl> makeSystemServiceControl() {
    return std::make_unique<WindowsServiceControl>();
}

}  // namespace tarn::platform
