// Service control over the Windows service control manager. Handles of the manager are kept
// in a table and given out as small numbers; failures report the Win32 error code.
#pragma once

#include <cstdint>
#include <map>

#include "platform/service/ServiceControl.h"

namespace tarn::platform {

class WindowsServiceControl final : public ServiceControl {
public:
    WindowsServiceControl() = default;
    ~WindowsServiceControl() override;
    WindowsServiceControl(const WindowsServiceControl&) = delete;
    WindowsServiceControl& operator=(const WindowsServiceControl&) = delete;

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
    void* systemHandle(ServiceHandle handle);  // SC_HANDLE, or null with the error set
    ServiceHandle addHandle(void* systemHandle);
    void failWithSystemError();

    std::map<std::uint32_t, void*> m_handles;
    std::uint32_t m_nextHandle = 1;
    std::uint32_t m_lastError = 0;
};

}  // namespace tarn::platform
