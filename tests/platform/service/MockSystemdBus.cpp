// A private D-Bus daemon with python-dbusmock's systemd stand-in (see MockSystemdBus.h).
#include "MockSystemdBus.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <stdexcept>
#include <thread>
#include <utility>

// The POSIX process environment; each child gets it after the extra variables.
extern char** environ;

namespace tarn::testsupport {

namespace sdbus = platform::sdbus;

namespace {

// Absolute paths are needed because posix_spawn, unlike posix_spawnp, does not search PATH.
constexpr const char* kDaemon = "/usr/bin/dbus-daemon";
constexpr const char* kPython = "/usr/bin/python3";
constexpr const char* kSystemd = "org.freedesktop.systemd1";
constexpr const char* kManagerPath = "/org/freedesktop/systemd1";
constexpr const char* kManagerInterface = "org.freedesktop.systemd1.Manager";
constexpr const char* kUnitInterface = "org.freedesktop.systemd1.Unit";
constexpr const char* kMockInterface = "org.freedesktop.DBus.Mock";
// One timeout bounds both reading the daemon's address and waiting for each bus name.
constexpr auto kStartTimeout = std::chrono::seconds(60);

// Builds a null-terminated array of pointers into the strings for posix_spawn; the strings must
// outlive the array and must not be resized, or the data() pointers would move.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> result;
    for (auto& text : texts) {
        result.push_back(text.data());
    }
    result.push_back(nullptr);
    return result;
}

// Reads the daemon's first output line (its address), waiting at most kStartTimeout.
std::string readLine(int fd) {
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    // Reads one byte at a time so nothing past the first newline is taken from the pipe.
    while (line.empty() || line.back() != '\n') {
        pollfd ready{fd, POLLIN, 0};
        // poll waits at most one second, so the deadline is checked at least once a second; a poll
        // error ends the wait at once.
        if (std::chrono::steady_clock::now() > deadline || ::poll(&ready, 1, 1000) < 0) {
            throw std::runtime_error("dbus-daemon printed no address");
        }
        char c = 0;
        // POLLHUP also leads to a read, so a daemon that closed its output shows up as a short
        // read instead of spinning until the deadline.
        if ((ready.revents & (POLLIN | POLLHUP)) != 0) {
            if (::read(fd, &c, 1) != 1) {
                throw std::runtime_error("dbus-daemon ended early");
            }
            line.push_back(c);
        }
    }
    // The newline is dropped so the address can be passed on as it is.
    line.pop_back();
    return line;
}

int devNull() {
    // O_CLOEXEC keeps this descriptor out of children; the spawn action's dup2 still gives the
    // child its own copy on stdout.
    return ::open("/dev/null", O_WRONLY | O_CLOEXEC);
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::vector<std::string>& extraEnv, int stdoutFd) {
    // Copies are taken because pointers() needs non-const data() pointers.
    std::vector<std::string> args = argv;
    // The extra variables are placed before the inherited ones.
    std::vector<std::string> env = extraEnv;
    for (char** item = environ; *item != nullptr; ++item) {
        env.emplace_back(*item);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only stdout is redirected; stdin and stderr stay those of the test.
    posix_spawn_file_actions_adddup2(&actions, stdoutFd, STDOUT_FILENO);
    auto argp = pointers(args);
    auto envp = pointers(env);
    // posix_spawn writes m_pid; on failure it is set to -1 so the destructor does not try to kill
    // anything.
    const int result =
        posix_spawn(&m_pid, args[0].c_str(), &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) {
        m_pid = -1;
        throw std::runtime_error("cannot start " + args[0]);
    }
}

// The moved-from object gets -1, so its destructor leaves alone the process now owned here.
ChildProcess::ChildProcess(ChildProcess&& other) noexcept : m_pid(std::exchange(other.m_pid, -1)) {}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
    if (this != &other) {
        // The process held until now is ended before taking over the other, so it is not left
        // running without an owner.
        end();
        m_pid = std::exchange(other.m_pid, -1);
    }
    return *this;
}

ChildProcess::~ChildProcess() {
    end();
}

int ChildProcess::wait() {
    int status = 0;
    // m_pid is cleared before waiting, so a later wait or end does nothing; a child ended by a
    // signal returns -1 like a failed wait.
    if (m_pid < 0 || ::waitpid(std::exchange(m_pid, -1), &status, 0) < 0) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ChildProcess::end() noexcept {
    // SIGTERM followed by a blocking waitpid reaps the child so no zombie stays behind; a child
    // that ignores SIGTERM would block here.
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        int status = 0;
        ::waitpid(std::exchange(m_pid, -1), &status, 0);
    }
}

std::string MockSystemdBus::missingTools() {
    // Returns an empty string when both tools are present, else a reason the caller can give for
    // skipping.
    if (::access(kDaemon, X_OK) != 0) {
        return "dbus-daemon is not installed";
    }
    const int quiet = devNull();
    // Python is run with just the import, so its exit status tells whether the module loads;
    // output goes to /dev/null.
    ChildProcess probe({kPython, "-c", "import dbusmock"}, {}, quiet);
    ::close(quiet);
    return probe.wait() == 0 ? std::string() : "python3-dbusmock is not installed";
}

MockSystemdBus::MockSystemdBus(bool withLogind) {
    int pipeFds[2];
    // O_CLOEXEC keeps both ends out of the daemon except the write end, which the spawn action
    // copies onto its stdout.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    m_daemon = ChildProcess({kDaemon, "--session", "--nofork", "--print-address"}, {}, pipeFds[1]);
    ::close(pipeFds[1]);
    // The parent's copy of the write end is closed first, so a daemon that exits early ends the
    // pipe and readLine fails quickly.
    m_address = readLine(pipeFds[0]);
    ::close(pipeFds[0]);
    // The connection goes to the private daemon's address rather than to the user's own session
    // bus.
    m_bus = sdbus::openBus(sdbus::BusKind::user, m_address);

    // The mocks find the private bus through DBUS_SESSION_BUS_ADDRESS, which comes ahead of the
    // inherited environment.
    const std::vector<std::string> env = {"DBUS_SESSION_BUS_ADDRESS=" + m_address};
    const int quiet = devNull();
    m_systemd =
        ChildProcess({kPython, "-m", "dbusmock", "--template", "systemd", "--session"}, env, quiet);
    if (withLogind) {
        m_logind = ChildProcess({kPython, "-m", "dbusmock", "--template", "logind", "--session"},
                                env, quiet);
    }
    ::close(quiet);
    // The mocks start asynchronously; waiting until their names are owned makes later calls reach
    // a ready service.
    waitForName(kSystemd);
    if (withLogind) {
        waitForName("org.freedesktop.login1");
    }
}

MockSystemdBus::~MockSystemdBus() {
    // The connection is dropped first, then the mocks in reverse order of start and the daemon
    // last; move-assigning an empty ChildProcess ends the one held.
    m_bus.reset();
    m_logind = ChildProcess();
    m_systemd = ChildProcess();
    m_daemon = ChildProcess();
}

void MockSystemdBus::waitForName(const char* name) const {
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    // Asks the bus driver NameHasOwner every 50 ms until the name is owned, and throws once the
    // timeout passes.
    while (std::chrono::steady_clock::now() < deadline) {
        const auto reply = sdbus::callMethod(
            m_bus.get(), {"org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus"},
            "NameHasOwner", [&](sd_bus_message* call) {
                sdbus::check(sd_bus_message_append(call, "s", name), "NameHasOwner");
            });
        int owned = 0;
        // sd-bus reads a D-Bus boolean into an int.
        sdbus::check(sd_bus_message_read(reply.get(), "b", &owned), "NameHasOwner");
        if (owned != 0) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    throw std::runtime_error(std::string("no owner for ") + name);
}

std::string MockSystemdBus::unitPath(const std::string& unitName) const {
    // Replaces dots and hyphens with underscores, e.g. "a-b.service" gives
    // /org/freedesktop/systemd1/unit/a_b_service.
    std::string escaped = unitName;
    for (char& c : escaped) {
        if (c == '.' || c == '-') {
            c = '_';
        }
    }
    return std::string(kManagerPath) + "/unit/" + escaped;
}

void MockSystemdBus::addUnit(const std::string& unitName) {
    // AddMockUnit creates the unit object first; its properties are then added on that object's
    // path.
    sdbus::callMethod(m_bus.get(), {kSystemd, kManagerPath, kMockInterface}, "AddMockUnit",
                      [&](sd_bus_message* call) {
                          sdbus::check(sd_bus_message_append(call, "s", unitName.c_str()), "add");
                      });
    const sdbus::BusObject unit{kSystemd, unitPath(unitName), kMockInterface};
    // The Job property starts as no job: id 0 with path "/".
    sdbus::callMethod(m_bus.get(), unit, "AddProperty", [](sd_bus_message* call) {
        sdbus::check(sd_bus_message_append(call, "ssv", kUnitInterface, "Job", "(uo)", 0U, "/"),
                     "Job");
    });
    // The dependency lists start empty, so readers of these properties find them present.
    for (const char* list : {"RequiredBy", "BoundBy", "WantedBy"}) {
        sdbus::callMethod(m_bus.get(), unit, "AddProperty", [&](sd_bus_message* call) {
            sdbus::check(sd_bus_message_append(call, "ssv", kUnitInterface, list, "as", 0), list);
        });
    }
}

void MockSystemdBus::setUnitState(const std::string& unitName, const std::string& activeState) {
    // UpdateProperties takes the interface and a dictionary; the 1 is the entry count, followed by
    // the name, the variant's signature and its value.
    sdbus::callMethod(m_bus.get(), {kSystemd, unitPath(unitName), kMockInterface},
                      "UpdateProperties", [&](sd_bus_message* call) {
                          sdbus::check(
                              sd_bus_message_append(call, "sa{sv}", kUnitInterface, 1,
                                                    "ActiveState", "s", activeState.c_str()),
                              "ActiveState");
                      });
}

void MockSystemdBus::setUnitJob(const std::string& unitName, std::uint32_t jobId,
                                const std::string& jobType) {
    // Job id 0 means no job, with "/" as path, the same value addUnit starts with; any other id
    // gets an object below job/, e.g. 7 gives /org/freedesktop/systemd1/job/7.
    const std::string jobPath =
        jobId == 0 ? "/" : std::string(kManagerPath) + "/job/" + std::to_string(jobId);
    if (jobId != 0) {
        // The job object, holding one JobType property and no methods (the final 0), is created
        // before the unit refers to it.
        sdbus::callMethod(m_bus.get(), {kSystemd, kManagerPath, kMockInterface}, "AddObject",
                          [&](sd_bus_message* call) {
                              sdbus::check(
                                  sd_bus_message_append(call, "ssa{sv}a(ssss)", jobPath.c_str(),
                                                        "org.freedesktop.systemd1.Job", 1,
                                                        "JobType", "s", jobType.c_str(), 0),
                                  "AddObject");
                          });
    }
    // Properties.Set: dbusmock's UpdateProperties cannot re-wrap a struct value.
    sdbus::callMethod(m_bus.get(),
                      {kSystemd, unitPath(unitName), "org.freedesktop.DBus.Properties"}, "Set",
                      [&](sd_bus_message* call) {
                          sdbus::check(sd_bus_message_append(call, "ssv", kUnitInterface, "Job",
                                                             "(uo)", jobId, jobPath.c_str()),
                                       "Job");
                      });
}

void MockSystemdBus::setUnitList(const std::string& unitName, const char* property,
                                 const std::vector<std::string>& units) {
    // The dictionary is built container by container because the list has a variable length that a
    // single append signature cannot take.
    sdbus::callMethod(m_bus.get(), {kSystemd, unitPath(unitName), kMockInterface},
                      "UpdateProperties", [&](sd_bus_message* call) {
                          sdbus::check(sd_bus_message_append(call, "s", kUnitInterface), property);
                          sdbus::check(sd_bus_message_open_container(call, 'a', "{sv}"), property);
                          sdbus::check(sd_bus_message_open_container(call, 'e', "sv"), property);
                          sdbus::check(sd_bus_message_append(call, "s", property), property);
                          sdbus::check(sd_bus_message_open_container(call, 'v', "as"), property);
                          sdbus::check(sd_bus_message_open_container(call, 'a', "s"), property);
                          for (const auto& unit : units) {
                              sdbus::check(sd_bus_message_append(call, "s", unit.c_str()),
                                           property);
                          }
                          // Closes the string array, the variant, the dictionary entry and the
                          // dictionary, in that order.
                          for (int level = 0; level < 4; ++level) {
                              sdbus::check(sd_bus_message_close_container(call), property);
                          }
                      });
}

void MockSystemdBus::addMethod(const char* destination, const char* path, const char* interface,
                               const char* name, const char* inSignature, const char* outSignature,
                               const std::string& code) {
    // dbusmock runs the given Python code whenever the new method is called on that object.
    sdbus::callMethod(
        m_bus.get(), {destination, path, kMockInterface}, "AddMethod", [&](sd_bus_message* call) {
            sdbus::check(sd_bus_message_append(call, "sssss", interface, name, inSignature,
                                               outSignature, code.c_str()),
                         "AddMethod");
        });
}

void MockSystemdBus::addLoadUnit() {
    // The Python body sets ret as the reply: a known unit returns its path, names starting with
    // gone or denied raise those D-Bus errors, and any other name gets a new not-found unit
    // numbered by the current object count.
    addManagerMethod("LoadUnit", "s", "o", R"(name = str(args[0])
if name in self.units:
    ret = self.units[name]
elif name.startswith('gone'):
    raise dbus.exceptions.DBusException('Unit ' + name + ' not found.',
                                        name='org.freedesktop.systemd1.NoSuchUnit')
elif name.startswith('denied'):
    raise dbus.exceptions.DBusException('Access denied',
                                        name='org.freedesktop.DBus.Error.AccessDenied')
else:
    path = '/org/freedesktop/systemd1/unit/notfound_%d' % len(objects)
    self.AddObject(path, 'org.freedesktop.systemd1.Unit',
                   {'Id': name, 'LoadState': 'not-found', 'ActiveState': 'inactive'}, [])
    ret = path
)");
}

void MockSystemdBus::addManagerMethod(const char* name, const char* inSignature,
                                      const char* outSignature, const std::string& code) {
    addMethod(kSystemd, kManagerPath, kManagerInterface, name, inSignature, outSignature, code);
}

void MockSystemdBus::addLogindMethod(const char* name, const char* inSignature,
                                     const char* outSignature, const std::string& code) {
    addMethod("org.freedesktop.login1", "/org/freedesktop/login1", "org.freedesktop.login1.Manager",
              name, inSignature, outSignature, code);
}

std::vector<std::string> MockSystemdBus::managerCalls() const {
    // GetCalls returns every call recorded on the manager as a timestamp, the method name and its
    // arguments.
    const auto reply =
        sdbus::callMethod(m_bus.get(), {kSystemd, kManagerPath, kMockInterface}, "GetCalls");
    std::vector<std::string> calls;
    sdbus::check(sd_bus_message_enter_container(reply.get(), 'a', "(tsav)"), "GetCalls");
    // Each record is entered, its timestamp and name read, its arguments skipped and the record
    // left; the loop ends when no further record can be entered.
    while (sd_bus_message_enter_container(reply.get(), 'r', "tsav") > 0) {
        std::uint64_t when = 0;
        const char* method = nullptr;
        sdbus::check(sd_bus_message_read(reply.get(), "ts", &when, &method), "GetCalls");
        // method points into the reply message, so it is copied into a string before the reply is
        // released.
        calls.emplace_back(method);
        sdbus::check(sd_bus_message_skip(reply.get(), "av"), "GetCalls");
        sdbus::check(sd_bus_message_exit_container(reply.get()), "GetCalls");
    }
    return calls;
}

}  // namespace tarn::testsupport
