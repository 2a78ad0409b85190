// Service control over systemd's user manager (D-Bus, sd-bus): a service "X" is the user unit
// "X.service". Failures report Linux errno values through lastError().
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/service/ServiceControl.h"
#include "platform/service/linux/SdBus.h"

namespace tarn::platform {

// Errors (lastError()):
//   no bus to connect to           the connection's errno (ENOENT: no socket, ECONNREFUSED)
//   no systemd on the bus          EHOSTUNREACH (D-Bus ServiceUnknown, as sd-bus maps it)
//   access denied                  EACCES (also interactive authorisation required)
//   missing unit                   ENOENT (LoadState "not-found", NoSuchUnit, LoadFailed)
//   masked unit at start           EPERM
//   dependents do not fit          kErrorMoreData (234, outside the errno range)
//   other D-Bus errors             sd-bus's errno for the error name, EIO when unknown
// The access rights are not checked: the user's own manager lets its user do everything.
class SystemdServiceControl final : public ServiceControl {
public:
    // While systemd has a job for the unit, or the unit is anything but stopped, the record
    // asks for waits of this length; the check point grows with every query during a job.
    static constexpr std::uint32_t kWaitHintMs = 2000;

    // The user's own systemd manager on the user bus.
    SystemdServiceControl();
    // The manager on the bus at this D-Bus address ("unix:path=...").
    explicit SystemdServiceControl(std::string busAddress);
    ~SystemdServiceControl() override;

    ServiceHandle openManager(std::uint32_t access) override;
    ServiceHandle openService(ServiceHandle manager, std::u16string_view serviceName,
                              std::uint32_t access) override;
    std::optional<ServiceStatusRecord> queryStatus(ServiceHandle service) override;
    bool startService(ServiceHandle service) override;
    std::optional<ServiceStatusRecord> sendStopControl(ServiceHandle service) override;
    DependentsListing enumerateActiveDependents(ServiceHandle service,
                                                std::uint32_t bufferBytes) override;
    void closeHandle(ServiceHandle handle) noexcept override;
    std::uint32_t tickCount() override;
    void sleep(std::uint32_t milliseconds) override;
    std::uint32_t lastError() const override { return m_lastError; }

private:
    struct OpenHandle {
        std::shared_ptr<sd_bus> bus;  // shared by the manager and the services opened through it
        std::string unitName;         // empty for the manager
        std::string unitPath;
        std::uint32_t checkPoint = 0;
    };
    OpenHandle& unitOf(ServiceHandle handle);
    OpenHandle& managerOf(ServiceHandle handle);
    ServiceHandle addHandle(OpenHandle handle);
    ServiceStatusRecord readStatus(OpenHandle& unit);
    void fail(const std::exception& error);

    std::string m_busAddress;
    std::map<std::uint32_t, OpenHandle> m_handles;
    std::uint32_t m_nextHandle = 1;
    std::uint32_t m_lastError = 0;
};

}  // namespace tarn::platform
