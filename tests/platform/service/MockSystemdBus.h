// A private D-Bus daemon with python-dbusmock's systemd stand-in (and, on request, logind's)
// for tests of the systemd service code. The test adds what its code calls.
#pragma once

#include <sys/types.h>
#include <systemd/sd-bus.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/service/linux/SdBus.h"

namespace tarn::testsupport {

// A child process that is ended (SIGTERM, then waited for) with its owner.
class ChildProcess {
public:
    ChildProcess() = default;
    ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv,
                 int stdoutFd);
    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&& other) noexcept;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();
    // Waits for the process to end and returns its exit status (-1 when it did not exit).
    int wait();

private:
    void end() noexcept;
    pid_t m_pid = -1;
};

class MockSystemdBus {
public:
    // Empty when dbus-daemon or python3-dbusmock is missing: the test is then skipped.
    static std::string missingTools();

    // Starts the daemon and the systemd stand-in; withLogind adds logind's on the same bus.
    explicit MockSystemdBus(bool withLogind = false);
    ~MockSystemdBus();

    const std::string& address() const { return m_address; }
    sd_bus* bus() const { return m_bus.get(); }

    // A unit with LoadState "loaded" and ActiveState "inactive" (dbusmock's AddMockUnit), with
    // an empty Job, RequiredBy, BoundBy and WantedBy.
    void addUnit(const std::string& unitName);
    std::string unitPath(const std::string& unitName) const;
    void setUnitState(const std::string& unitName, const std::string& activeState);
    void setUnitJob(const std::string& unitName, std::uint32_t jobId, const std::string& jobType);
    void setUnitList(const std::string& unitName, const char* property,
                     const std::vector<std::string>& units);
    // systemd's LoadUnit: the path of a known unit; for a name starting "gone" the NoSuchUnit
    // error, "denied" AccessDenied; for any other name a unit whose LoadState is "not-found".
    void addLoadUnit();
    // A method on systemd's manager object: Python code with args and ret, as dbusmock runs it.
    void addManagerMethod(const char* name, const char* inSignature, const char* outSignature,
                          const std::string& code);
    void addLogindMethod(const char* name, const char* inSignature, const char* outSignature,
                         const std::string& code);
    // The manager's calls so far as dbusmock logs them ("Reload", "EnableUnitFiles", ...).
    std::vector<std::string> managerCalls() const;

private:
    void waitForName(const char* name) const;
    void addMethod(const char* destination, const char* path, const char* interface,
                   const char* name, const char* inSignature, const char* outSignature,
                   const std::string& code);

    ChildProcess m_daemon;
    ChildProcess m_systemd;
    ChildProcess m_logind;
    std::string m_address;
    platform::sdbus::BusPtr m_bus;
};

}  // namespace tarn::testsupport
