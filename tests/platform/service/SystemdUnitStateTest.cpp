// How systemd's unit states and names read as service states and names.
#include <gtest/gtest.h>

#include "platform/service/ServiceControl.h"
#include "platform/service/linux/SystemdUnitState.h"

namespace tarn::platform {
namespace {

// A job type overrides the active state. A start or restart job reads as start pending even when
// the unit is inactive or failed. A stop job reads as stop pending when the unit is active and as
// stopped when it is inactive. A reload job leaves it running. Without a job, maintenance reads as
// stop pending and an unknown state as stopped.
TEST(SystemdUnitStateTest, ActiveStatesAndJobsMapToServiceStates) {
    struct Case {
        const char* activeState;
        const char* jobType;
        std::uint32_t state;
    };
    const Case cases[] = {
        {"active", "", kServiceRunning},
        {"reloading", "", kServiceRunning},
        {"refreshing", "", kServiceRunning},
        {"activating", "", kServiceStartPending},
        {"deactivating", "", kServiceStopPending},
        {"inactive", "", kServiceStopped},
        {"failed", "", kServiceStopped},
        {"maintenance", "", kServiceStopPending},
        {"inactive", "start", kServiceStartPending},
        {"failed", "restart", kServiceStartPending},
        {"inactive", "stop", kServiceStopped},
        {"active", "stop", kServiceStopPending},
        {"active", "reload", kServiceRunning},
        {"unheard-of", "", kServiceStopped},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(serviceStateOfUnit(c.activeState, c.jobType), c.state)
            << c.activeState << " / " << c.jobType;
    }
}

// A name ending in ".service" or ".socket" stays as it is. The dot in "a.b" is no unit suffix, so
// it gains ".service", and a bare ".service", with nothing before the suffix, gains another.
// serviceNameOfUnit drops only ".service".
TEST(SystemdUnitStateTest, ServiceNamesAndUnitNames) {
    const std::pair<const char*, const char*> toUnit[] = {
        {"Tarn_Backup", "Tarn_Backup.service"}, {"Tarn_Backup.service", "Tarn_Backup.service"},
        {"dbus.socket", "dbus.socket"},         {"a.b", "a.b.service"},
        {".service", ".service.service"},
    };
    for (const auto& [service, unit] : toUnit) {
        EXPECT_EQ(unitNameOfService(service), unit);
    }
    EXPECT_EQ(serviceNameOfUnit("Tarn_Backup.service"), "Tarn_Backup");
    EXPECT_EQ(serviceNameOfUnit("dbus.socket"), "dbus.socket");
}

}  // namespace
}  // namespace tarn::platform
