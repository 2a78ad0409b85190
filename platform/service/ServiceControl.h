// Service control as the panel's service routines need it: open, query, start and stop a service
// and its active dependents, with the system's error codes and a millisecond tick.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarn::platform {

// A handle of the manager or of one service; 0 (kNoServiceHandle) is no handle.
enum class ServiceHandle : std::uint32_t {};
inline constexpr ServiceHandle kNoServiceHandle{};

// The service's process status record: nine unsigned 32-bit fields, 36 bytes, in this order.
struct ServiceStatusRecord {
    std::uint32_t serviceType = 0;
    std::uint32_t currentState = 0;
    std::uint32_t controlsAccepted = 0;
    std::uint32_t win32ExitCode = 0;
    std::uint32_t serviceSpecificExitCode = 0;
    std::uint32_t checkPoint = 0;
    std::uint32_t waitHint = 0;  // milliseconds
    std::uint32_t processId = 0;
    std::uint32_t serviceFlags = 0;
};
static_assert(sizeof(ServiceStatusRecord) == 36);

// Values of ServiceStatusRecord::currentState; any other state counts as not stopped.
inline constexpr std::uint32_t kServiceStopped = 1;
inline constexpr std::uint32_t kServiceStartPending = 2;
inline constexpr std::uint32_t kServiceStopPending = 3;
inline constexpr std::uint32_t kServiceRunning = 4;

// Access rights, with the values of the Windows service control manager.
inline constexpr std::uint32_t kManagerConnect = 0x0001;
inline constexpr std::uint32_t kManagerAllAccess = 0xF003F;
inline constexpr std::uint32_t kServiceAllAccess = 0xF01FF;
inline constexpr std::uint32_t kServiceQueryStatus = 0x0004;
inline constexpr std::uint32_t kServiceEnumerateDependents = 0x0008;
inline constexpr std::uint32_t kServiceStart = 0x0010;
inline constexpr std::uint32_t kServiceStop = 0x0020;

// lastError() after an enumeration whose buffer was too small (the Windows ERROR_MORE_DATA).
inline constexpr std::uint32_t kErrorMoreData = 234;
// Bytes one enumerated dependent takes in the enumeration's buffer.
inline constexpr std::uint32_t kDependentEntryBytes = 36;

// One active service that depends on the queried one.
struct DependentService {
    std::u16string serviceName;
    std::u16string displayName;
    ServiceStatusRecord status;
};

// The answer of an enumeration: the entries, or failure with the size the buffer needs.
struct DependentsListing {
    bool succeeded = false;
    std::uint32_t bytesNeeded = 0;
    std::vector<DependentService> services;
};

// The operations behind the panel's service routines. A failing operation returns no handle,
// no record or false, and lastError() then gives the system's error code.
class ServiceControl {
public:
    virtual ~ServiceControl() = default;

    virtual ServiceHandle openManager(std::uint32_t access) = 0;
    virtual ServiceHandle openService(ServiceHandle manager, std::u16string_view serviceName,
                                      std::uint32_t access) = 0;
    virtual std::optional<ServiceStatusRecord> queryStatus(ServiceHandle service) = 0;
    // Starts the service without arguments.
    virtual bool startService(ServiceHandle service) = 0;
    // Sends the stop control; on success the record holds the service's reply.
    virtual std::optional<ServiceStatusRecord> sendStopControl(ServiceHandle service) = 0;
    // The active dependents, given a buffer of bufferBytes. When they do not fit, the call fails
    // with lastError() == kErrorMoreData and bytesNeeded set; with none it succeeds at once.
    virtual DependentsListing enumerateActiveDependents(ServiceHandle service,
                                                        std::uint32_t bufferBytes) = 0;
    // Never throws: handles are closed on every way out.
    virtual void closeHandle(ServiceHandle handle) noexcept = 0;

    // Millisecond tick; it wraps, so take differences in unsigned 32-bit arithmetic.
    virtual std::uint32_t tickCount() = 0;
    virtual void sleep(std::uint32_t milliseconds) = 0;
    virtual std::uint32_t lastError() const = 0;
};

// Owns one handle and closes it through its ServiceControl when it goes.
class ScopedServiceHandle {
public:
    ScopedServiceHandle() = default;
    ScopedServiceHandle(ServiceControl& control, ServiceHandle handle) noexcept
        : m_control(&control), m_handle(handle) {}
    ScopedServiceHandle(const ScopedServiceHandle&) = delete;
    ScopedServiceHandle& operator=(const ScopedServiceHandle&) = delete;
    ScopedServiceHandle(ScopedServiceHandle&& other) noexcept
        : m_control(other.m_control), m_handle(std::exchange(other.m_handle, kNoServiceHandle)) {}
    ScopedServiceHandle& operator=(ScopedServiceHandle&& other) noexcept {
        if (this != &other) {
            close();
            m_control = other.m_control;
            m_handle = std::exchange(other.m_handle, kNoServiceHandle);
        }
        return *this;
    }
    ~ScopedServiceHandle() { close(); }

    ServiceHandle get() const noexcept { return m_handle; }
    explicit operator bool() const noexcept { return m_handle != kNoServiceHandle; }
    void close() noexcept {
        if (m_handle != kNoServiceHandle) {
            m_control->closeHandle(std::exchange(m_handle, kNoServiceHandle));
        }
    }

private:
    ServiceControl* m_control = nullptr;
    ServiceHandle m_handle = kNoServiceHandle;
};

// The system's own service control (systemd's user manager on Linux).
std::unique_ptr<ServiceControl> makeSystemServiceControl();

}  // namespace tarn::platform
