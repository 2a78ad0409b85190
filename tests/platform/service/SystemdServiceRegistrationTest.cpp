// Installing and removing the systemd user service in a temporary unit folder: with no user
// manager reachable (as in CI), and with dbusmock's systemd and logind stand-ins.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "MockSystemdBus.h"
#include "fakes/TempFolder.h"
#include "platform/service/ServiceNames.h"
#include "platform/service/linux/SystemdServiceRegistration.h"

namespace tarn::platform {
namespace {

using testsupport::MockSystemdBus;

// Any connection to this path fails with ENOENT. The registration takes it as the systemd
// manager's address (first) and logind's (second), as the lingering test shows.
constexpr const char* kNowhere = "unix:path=/nonexistent/tarn-test/bus";

class SystemdServiceRegistrationTest : public ::testing::Test {
protected:
    // XDG_CONFIG_HOME is pointed at the temporary folder so that unit files land there. Its
    // earlier value is kept for TearDown.
    void SetUp() override {
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) {
            m_oldConfig = old;
        }
        ::setenv("XDG_CONFIG_HOME", m_config.c_str(), 1);
    }
    // An empty saved value is treated as unset, so a variable that was set but empty ends up
    // removed.
    void TearDown() override {
        if (m_oldConfig.empty()) {
            ::unsetenv("XDG_CONFIG_HOME");
        } else {
            ::setenv("XDG_CONFIG_HOME", m_oldConfig.c_str(), 1);
        }
    }

    // The expected unit path follows userUnitFolder's XDG rule plus the unit name.
    std::filesystem::path unitFile() const {
        return m_config / "systemd" / "user" / "Tarn_Backup.service";
    }
    std::string unitText() const {
        std::ifstream in(unitFile(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static ServiceDefinition definition() {
        return {std::u16string(kTarnServiceName), std::u16string(kTarnServiceDisplayName),
                "/opt/tarn/backup_agent"};
    }
    // Where lingering was on before, a refusal is no news.
    static bool alreadyLingers() {
        // getpwuid can return null, and then the answer is false. Otherwise the test looks for
        // systemd's per-user linger marker file.
        const passwd* user = ::getpwuid(::getuid());
        return user != nullptr &&
               std::filesystem::exists(std::string("/var/lib/systemd/linger/") + user->pw_name);
    }

    // m_temp is declared before m_config, so it exists when m_config copies its path.
    fakes::TempFolder m_temp;
    const std::filesystem::path m_config = m_temp.path();
    std::string m_oldConfig;
};

// Without a reachable user manager, install leaves no unit file behind (or puts back the one
// there was), and uninstall still removes the file and its link and says what it could not do.
TEST_F(SystemdServiceRegistrationTest, WithoutUserManagerNothingIsLeftBehind) {
    // Both buses are unreachable.
    SystemdServiceRegistration registration(kNowhere, kNowhere);

    const RegistrationResult installed = registration.install(definition());
    EXPECT_FALSE(installed.succeeded);
    EXPECT_EQ(installed.message,
              u"Installing service \"Tarn_Backup\" failed: No such file or directory "
              u"(connecting to the systemd user manager)");
    EXPECT_FALSE(std::filesystem::exists(unitFile()));

    // An earlier unit file must come back byte for byte after a failed install.
    std::filesystem::create_directories(unitFile().parent_path());
    std::ofstream(unitFile()) << "the unit of an earlier install";
    EXPECT_FALSE(registration.install(definition()).succeeded);
    EXPECT_EQ(unitText(), "the unit of an earlier install");

    // This link is of the kind enabling creates. Uninstall removes it and the file even without a
    // manager, and its message names the steps left undone.
    const auto link = unitFile().parent_path() / "default.target.wants" / "Tarn_Backup.service";
    std::filesystem::create_directories(link.parent_path());
    std::filesystem::create_symlink(unitFile(), link);
    const RegistrationResult removed = registration.uninstall(kTarnServiceName);
    EXPECT_FALSE(removed.succeeded);
    const std::string file = unitFile().string();
    EXPECT_EQ(removed.message,
              u"Removing service \"Tarn_Backup\" failed: No such file or directory "
              u"(connecting to the systemd user manager); the unit file " +
                  std::u16string(file.begin(), file.end()) +
                  u" is removed, but a running service was not stopped and the manager was not "
                  u"reloaded");
    EXPECT_FALSE(std::filesystem::exists(unitFile()));
    EXPECT_FALSE(std::filesystem::is_symlink(link));
}

TEST_F(SystemdServiceRegistrationTest, UnwritableUnitFolderIsNamedInTheFailure) {
    // A plain file named "systemd" makes creating systemd/user fail with ENOTDIR, and the message
    // names the unit file it was writing.
    std::ofstream(m_config / "systemd") << "a file where the folder belongs";
    const RegistrationResult installed =
        SystemdServiceRegistration(kNowhere, kNowhere).install(definition());
    EXPECT_FALSE(installed.succeeded);
    const std::string file = unitFile().string();
    EXPECT_EQ(installed.message,
              u"Installing service \"Tarn_Backup\" failed: Not a directory (writing " +
                  std::u16string(file.begin(), file.end()) + u")");
}

// logind and systemd share one bus here. managerCalls records the calls in order, and AddMockUnit
// comes first because addUnit itself is logged as a manager call.
TEST_F(SystemdServiceRegistrationTest, EnablesReloadsLingersAndRemovesThroughTheManagers) {
    const std::string missing = MockSystemdBus::missingTools();
    if (!missing.empty()) {
        GTEST_SKIP() << missing;
    }
    MockSystemdBus bus(true);
    bus.addLoadUnit();
    // The EnableUnitFiles reply is false for install info and gives an empty change list.
    bus.addManagerMethod("EnableUnitFiles", "asbb", "ba(sss)", "ret = (False, [])");
    bus.addManagerMethod("DisableUnitFiles", "asb", "a(sss)", "ret = []");
    bus.addManagerMethod("Reload", "", "", "");
    // SetUserLinger answers with nothing, so lingering succeeds and the install message carries no
    // note.
    bus.addLogindMethod("SetUserLinger", "ubb", "", "");
    bus.addUnit("Tarn_Backup.service");
    SystemdServiceRegistration registration(bus.address(), bus.address());

    const RegistrationResult installed = registration.install(definition());
    EXPECT_TRUE(installed.succeeded);
    EXPECT_EQ(installed.message, u"Service installed successfully");
    EXPECT_EQ(unitText(),
              "[Unit]\n"
              "Description=Tarn_Auto_Backup\n"
              "\n"
              "[Service]\n"
              "Type=notify\n"
              "ExecStart=\"/opt/tarn/backup_agent\"\n"
              "Restart=on-failure\n"
              "NoNewPrivileges=yes\n"
              "UMask=0077\n"
              "\n"
              "[Install]\n"
              "WantedBy=default.target\n");
    // Install enables the unit and reloads, and makes no StartUnit call.
    EXPECT_EQ(bus.managerCalls(),
              (std::vector<std::string>{"AddMockUnit", "EnableUnitFiles", "Reload"}));

    // Marking the unit active makes uninstall stop it before disabling it, as the call list and
    // the ActiveState read below show.
    bus.setUnitState("Tarn_Backup.service", "active");
    const RegistrationResult removed = registration.uninstall(kTarnServiceName);
    EXPECT_TRUE(removed.succeeded);
    EXPECT_EQ(removed.message, u"Service uninstalled successfully");
    EXPECT_FALSE(std::filesystem::exists(unitFile()));
    EXPECT_EQ(bus.managerCalls(),
              (std::vector<std::string>{"AddMockUnit", "EnableUnitFiles", "Reload", "LoadUnit",
                                        "StopUnit", "DisableUnitFiles", "Reload"}));
    EXPECT_EQ(platform::sdbus::getStringProperty(
                  bus.bus(),
                  {"org.freedesktop.systemd1", bus.unitPath("Tarn_Backup.service"),
                   "org.freedesktop.systemd1.Unit"},
                  "ActiveState"),
              "inactive");  // stopped before it was disabled

    // The second uninstall fails. Only the first 54 characters of its message are compared, which
    // ends the prefix at "No such file or".
    const RegistrationResult again = registration.uninstall(kTarnServiceName);
    EXPECT_FALSE(again.succeeded);
    EXPECT_EQ(again.message.substr(0, 54),
              u"Removing service \"Tarn_Backup\" failed: No such file or");
}

// The systemd manager is reachable but logind is not. Install still succeeds, and the message
// notes that the service starts at login and gives the errno text, unless lingering is already on.
TEST_F(SystemdServiceRegistrationTest, RefusedLingeringSaysTheServiceStartsAtLogin) {
    const std::string missing = MockSystemdBus::missingTools();
    if (!missing.empty()) {
        GTEST_SKIP() << missing;
    }
    MockSystemdBus bus;
    bus.addManagerMethod("EnableUnitFiles", "asbb", "ba(sss)", "ret = (False, [])");
    bus.addManagerMethod("Reload", "", "", "");
    SystemdServiceRegistration registration(bus.address(), kNowhere);

    const RegistrationResult installed = registration.install(definition());
    EXPECT_TRUE(installed.succeeded);
    if (alreadyLingers()) {
        EXPECT_EQ(installed.message, u"Service installed successfully");
    } else {
        EXPECT_EQ(installed.message,
                  u"Service installed successfully\nIt starts when the user logs in: starting it "
                  u"with the system was refused (No such file or directory)");
    }
}

}  // namespace
}  // namespace tarn::platform
