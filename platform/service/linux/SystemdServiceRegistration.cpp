// Registration as a systemd user service (see SystemdServiceRegistration.h). Each step that
// fails ends the operation with a message naming the service, the system's error text and
// the step.
#include "platform/service/linux/SystemdServiceRegistration.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/TextCodec.h"
#include "platform/service/linux/SdBus.h"
#include "platform/service/linux/SystemdUnitFile.h"
#include "platform/service/linux/SystemdUnitState.h"

namespace tarn::platform {

namespace {

constexpr const char* kSystemd = "org.freedesktop.systemd1";
constexpr const char* kManagerPath = "/org/freedesktop/systemd1";
constexpr const char* kManagerInterface = "org.freedesktop.systemd1.Manager";
constexpr const char* kLingerFolder = "/var/lib/systemd/linger/";

const sdbus::BusObject kManager{kSystemd, kManagerPath, kManagerInterface};

// A failed step: the errno value and what was being done.
struct StepFailure {
    int error;
    std::string step;
};

template <class Action>
auto runStep(const std::string& step, Action&& action) {
    try {
        return action();
    } catch (const std::system_error& error) {
        throw StepFailure{error.code().value(), step};
    }
}

std::u16string failureMessage(std::u16string_view verb, std::u16string_view serviceName,
                              const StepFailure& failure) {
    return std::u16string(verb) + u" service \"" + std::u16string(serviceName) + u"\" failed: " +
           utf8ToUtf16(std::generic_category().message(failure.error)) + u" (" +
           utf8ToUtf16(failure.step) + u")";
}

sdbus::BusPtr connectUserManager(const std::string& address) {
    return runStep("connecting to the systemd user manager",
                   [&] { return sdbus::openBus(sdbus::BusKind::user, address); });
}

// Calls a manager method whose only arguments are the unit list and flags.
void callUnitFiles(sd_bus* bus, const char* method, const std::string& unit, bool enable) {
    runStep(method, [&] {
        sdbus::callMethod(bus, kManager, method, [&](sd_bus_message* call) {
            sdbus::check(sd_bus_message_append(call, "as", 1, unit.c_str()), method);
            // runtime = false: the link survives reboots; force (enable only) replaces old links
            sdbus::check(enable ? sd_bus_message_append(call, "bb", 0, 1)
                                : sd_bus_message_append(call, "b", 0),
                         method);
        });
    });
}

void reload(sd_bus* bus) {
    runStep("Reload", [&] { sdbus::callMethod(bus, kManager, "Reload"); });
}

// Stops the unit when it runs, so removing it leaves nothing running.
void stopIfRunning(sd_bus* bus, const std::string& unit) {
    runStep("StopUnit", [&] {
        const auto reply = sdbus::callMethod(bus, kManager, "LoadUnit", [&](sd_bus_message* call) {
            sdbus::check(sd_bus_message_append(call, "s", unit.c_str()), "LoadUnit");
        });
        const char* path = nullptr;
        sdbus::check(sd_bus_message_read(reply.get(), "o", &path), "LoadUnit");
        const std::string state = sdbus::getStringProperty(
            bus, {kSystemd, path, "org.freedesktop.systemd1.Unit"}, "ActiveState");
        if (state != "inactive" && state != "failed") {
            sdbus::callMethod(bus, kManager, "StopUnit", [&](sd_bus_message* call) {
                sdbus::check(sd_bus_message_append(call, "ss", unit.c_str(), "replace"),
                             "StopUnit");
            });
        }
    });
}

// The unit file as it was before an install: put back (or removed when there was none) unless
// the install went through, so a failed install leaves no unit behind.
class UnitFileChange {
public:
    explicit UnitFileChange(std::filesystem::path file) : m_file(std::move(file)) {
        std::ifstream in(m_file, std::ios::binary);
        if (in) {
            std::ostringstream text;
            text << in.rdbuf();
            m_previous = text.str();
        }
    }
    UnitFileChange(const UnitFileChange&) = delete;
    UnitFileChange& operator=(const UnitFileChange&) = delete;
    ~UnitFileChange() {
        if (m_kept) {
            return;
        }
        try {
            if (m_previous) {
                writeFileReplacing(m_file, *m_previous);
            } else {
                std::error_code ignored;
                std::filesystem::remove(m_file, ignored);
            }
        } catch (...) {
            // the install's own failure is what gets reported
        }
    }
    void keep() { m_kept = true; }

private:
    std::filesystem::path m_file;
    std::optional<std::string> m_previous;
    bool m_kept = false;
};

void removeUnitFile(const std::filesystem::path& file) {
    if (::unlink(file.c_str()) != 0) {
        throw StepFailure{errno, "removing " + file.string()};
    }
}

// Without the manager the removal is done by hand as far as files go: the unit file and the
// link that enabling made. Says what was done and what could not be.
std::u16string removedWithoutManager(const std::filesystem::path& file, const std::string& unit) {
    std::error_code ignored;
    std::filesystem::remove(file.parent_path() / "default.target.wants" / unit, ignored);
    if (::unlink(file.c_str()) != 0 && errno != ENOENT) {
        return u"; the unit file " + utf8ToUtf16(file.string()) + u" could not be removed: " +
               utf8ToUtf16(std::generic_category().message(errno));
    }
    return u"; the unit file " + utf8ToUtf16(file.string()) +
           u" is removed, but a running service was not stopped and the manager was not reloaded";
}

std::string userName() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found);
    return found != nullptr ? std::string(found->pw_name) : std::string();
}

}  // namespace

SystemdServiceRegistration::SystemdServiceRegistration(std::string userBusAddress,
                                                       std::string systemBusAddress)
    : m_userBusAddress(std::move(userBusAddress)),
      m_systemBusAddress(std::move(systemBusAddress)) {}

RegistrationResult SystemdServiceRegistration::install(const ServiceDefinition& service) {
    const std::string unit = unitNameOfService(utf16ToUtf8(service.name));
    try {
        const auto file = runStep("the user unit folder", [] { return userUnitFolder(); }) / unit;
        UnitFileChange change(file);
        runStep("writing " + file.string(),
                [&] { writeFileReplacing(file, systemdUnitFileText(service)); });
        const auto bus = connectUserManager(m_userBusAddress);
        callUnitFiles(bus.get(), "EnableUnitFiles", unit, true);
        reload(bus.get());
        change.keep();
    } catch (const StepFailure& failure) {
        return {false, failureMessage(u"Installing", service.name, failure)};
    }
    std::u16string message(kServiceInstalledMessage);
    if (const int refused = requestLingering(); refused != 0) {
        message += u"\nIt starts when the user logs in: starting it with the system was refused (" +
                   utf8ToUtf16(std::generic_category().message(refused)) + u")";
    }
    return {true, message};
}

RegistrationResult SystemdServiceRegistration::uninstall(std::u16string_view serviceName) {
    const std::string unit = unitNameOfService(utf16ToUtf8(serviceName));
    try {
        const auto file = runStep("the user unit folder", [] { return userUnitFolder(); }) / unit;
        sdbus::BusPtr bus;
        try {
            bus = connectUserManager(m_userBusAddress);
        } catch (const StepFailure& failure) {
            return {false, failureMessage(u"Removing", serviceName, failure) +
                               removedWithoutManager(file, unit)};
        }
        stopIfRunning(bus.get(), unit);
        callUnitFiles(bus.get(), "DisableUnitFiles", unit, false);
        removeUnitFile(file);
        reload(bus.get());
    } catch (const StepFailure& failure) {
        return {false, failureMessage(u"Removing", serviceName, failure)};
    }
    return {true, std::u16string(kServiceUninstalledMessage)};
}

int SystemdServiceRegistration::requestLingering() const {
    try {
        const auto bus = sdbus::openBus(sdbus::BusKind::system, m_systemBusAddress);
        sdbus::callMethod(
            bus.get(),
            {"org.freedesktop.login1", "/org/freedesktop/login1", "org.freedesktop.login1.Manager"},
            "SetUserLinger", [](sd_bus_message* call) {
                // not interactive: the installer asks no password
                sdbus::check(sd_bus_message_append(call, "ubb", ::getuid(), 1, 0), "SetUserLinger");
            });
        return 0;
    } catch (const std::system_error& error) {
        // Asked again by someone who may not change it, while it is already on: that is fine.
        std::error_code ignored;
        const std::string name = userName();
        if (!name.empty() && std::filesystem::exists(kLingerFolder + name, ignored)) {
            return 0;
        }
        return error.code().value();
    }
}

std::unique_ptr<ServiceRegistration> makeSystemServiceRegistration() {
    return std::make_unique<SystemdServiceRegistration>();
}

}  // namespace tarn::platform
