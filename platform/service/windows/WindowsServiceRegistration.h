// Registration with the Windows service control manager: "/install" creates the service (or
// brings an existing registration up to date), "/uninstall" stops it when needed and deletes it.
#pragma once

#include "platform/service/ServiceRegistration.h"

namespace tarn::platform {

// Own process, automatic start, normal error control, stop and pause accepted (the service
// reports them), not interactive, no group or dependencies; the virtual account
// "NT SERVICE\Tarn_Backup" with its own service identifier and no privilege besides walking
// through folders. Refuses a program whose folder or file accounts other than the
// administrators may change: the service would run whatever they put there.
class WindowsServiceRegistration final : public ServiceRegistration {
public:
    RegistrationResult install(const ServiceDefinition& service) override;
    RegistrationResult uninstall(std::u16string_view serviceName) override;
};

// Shows each result in a message box, as the service framework does, unless the program's
// command line has the switch SILENT.
class MessageBoxRegistration final : public ServiceRegistration {
public:
    MessageBoxRegistration(std::unique_ptr<ServiceRegistration> inner, bool silent);
    RegistrationResult install(const ServiceDefinition& service) override;
    RegistrationResult uninstall(std::u16string_view serviceName) override;

private:
    RegistrationResult shown(RegistrationResult result) const;

    std::unique_ptr<ServiceRegistration> m_inner;
    bool m_silent;
};

}  // namespace tarn::platform
