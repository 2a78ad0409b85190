// Registration as a systemd user service: the unit file in the user's unit folder, enabled
// through the user's manager, and lingering asked of logind so it starts with the system.
#pragma once

#include <string>

#include "platform/service/ServiceRegistration.h"

namespace tarn::platform {

class SystemdServiceRegistration final : public ServiceRegistration {
public:
    // The user's bus and the system bus (logind); an empty address means the usual one.
    explicit SystemdServiceRegistration(std::string userBusAddress = {},
                                        std::string systemBusAddress = {});

    // Writes "<name>.service", then EnableUnitFiles and Reload; then asks for lingering.
    // A refused lingering still succeeds: the message then says it starts at login.
    RegistrationResult install(const ServiceDefinition& service) override;
    // Stops the unit if it runs, DisableUnitFiles, removes the file, Reload.
    RegistrationResult uninstall(std::u16string_view serviceName) override;

private:
    // The errno value of a refused lingering, 0 when the user lingers.
    int requestLingering() const;

    std::string m_userBusAddress;
    std::string m_systemBusAddress;
};

}  // namespace tarn::platform
