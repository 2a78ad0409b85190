// The panel's service routines end to end over systemd's D-Bus API: a private bus with
// dbusmock's systemd stand-in plays the user's manager.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "panel/ServiceCommands.h"
#include "platform/service/MockSystemdBus.h"  // tests/platform/service
#include "platform/service/linux/SystemdServiceControl.h"

namespace tarn::panel {
namespace {

using testsupport::MockSystemdBus;

class ServiceCommandsSystemdBusTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string missing = MockSystemdBus::missingTools();
        if (!missing.empty()) {
            GTEST_SKIP() << missing;
        }
        m_bus = std::make_unique<MockSystemdBus>();
        m_bus->addLoadUnit();
        m_bus->addUnit("Tarn_Backup.service");
        m_control = std::make_unique<platform::SystemdServiceControl>(m_bus->address());
    }

    std::unique_ptr<MockSystemdBus> m_bus;
    std::unique_ptr<platform::SystemdServiceControl> m_control;
};

TEST_F(ServiceCommandsSystemdBusTest, CheckBoxCommandsStartQueryAndStopTheUnit) {
    struct Step {
        std::u16string command;
        int result;
        std::u16string message;
    };
    const Step steps[] = {
        {u"is_run", 0, u"\n"},
        {u"start", 0, u"Service started successfully.\n"},
        {u"is_run", 1, u"Cannot start the service because it is already running\n"},
        {u"start", 0, u"Cannot start the service because it is already running\n"},
        {u"stop", 0, u"Service stopped successfully\n"},
        {u"stop", 0, u"Service is already stopped.\n"},
        {u"is_run", 0, u"\n"},
    };
    for (const auto& step : steps) {
        EXPECT_EQ(runServiceCommand(step.command, u"Tarn_Backup", *m_control), step.result);
        EXPECT_EQ(serviceMessage(), step.message);
    }
}

TEST_F(ServiceCommandsSystemdBusTest, RunningDependentsAreStoppedWithTheService) {
    m_bus->addUnit("Reporter.service");
    m_bus->setUnitList("Tarn_Backup.service", "RequiredBy", {"Reporter.service"});
    m_bus->setUnitState("Reporter.service", "active");
    m_bus->setUnitState("Tarn_Backup.service", "active");

    runServiceCommand(u"stop", u"Tarn_Backup", *m_control);

    EXPECT_EQ(serviceMessage(), u"Service stopped successfully\n");
    EXPECT_EQ(runServiceCommand(u"is_run", u"Reporter", *m_control), 0);
}

TEST_F(ServiceCommandsSystemdBusTest, MissingUnitAndMissingBusLeaveTheirMessages) {
    EXPECT_EQ(runServiceCommand(u"is_run", u"Not_Installed", *m_control), 0);
    EXPECT_EQ(serviceMessage(), u"OpenService failed (2)\n");  // ENOENT

    platform::SystemdServiceControl nowhere("unix:path=/nonexistent/tarn-test/bus");
    EXPECT_EQ(runServiceCommand(u"start", u"Tarn_Backup", nowhere), 0);
    EXPECT_EQ(serviceMessage(), u"OpenSCManager failed (2)\n");
}

}  // namespace
}  // namespace tarn::panel
