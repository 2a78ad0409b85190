// Registering the service program with the system's service manager ("/install" and
// "/uninstall"), and the switches that ask for it.
#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace tarn::platform {

// The service program's switches "INSTALL", "UNINSTALL" and "SILENT": after "/" or "-", in any
// letter case, with blanks around an argument ignored (the panel passes " /install"). When
// both INSTALL and UNINSTALL are given, the program installs.
struct ServiceSwitches {
    bool install = false;
    bool uninstall = false;
    bool silent = false;
};

// The arguments after the program's name.
ServiceSwitches parseServiceSwitches(std::span<const std::string_view> arguments);
// main's argc and argv; argv[0], the program, is no switch.
ServiceSwitches parseServiceSwitches(int argc, const char* const* argv);

// What is registered: the service's name, its display name and its program file.
struct ServiceDefinition {
    std::u16string name;
    std::u16string displayName;
    std::filesystem::path program;  // absolute
};

struct RegistrationResult {
    bool succeeded = false;
    std::u16string message;  // to show unless SILENT
};

inline constexpr std::u16string_view kServiceInstalledMessage = u"Service installed successfully";
inline constexpr std::u16string_view kServiceUninstalledMessage =
    u"Service uninstalled successfully";

class ServiceRegistration {
public:
    virtual ~ServiceRegistration() = default;
    virtual RegistrationResult install(const ServiceDefinition& service) = 0;
    virtual RegistrationResult uninstall(std::u16string_view serviceName) = 0;
};

// The system's own registration (a systemd user service on Linux).
std::unique_ptr<ServiceRegistration> makeSystemServiceRegistration();

}  // namespace tarn::platform
