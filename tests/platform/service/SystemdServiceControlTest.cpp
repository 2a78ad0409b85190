// The systemd service control against a real D-Bus peer: a private bus with dbusmock's
// systemd stand-in, to which the tests add LoadUnit, jobs and dependency lists.
#include <gtest/gtest.h>

#include <cerrno>
#include <memory>

#include "MockSystemdBus.h"
#include "platform/service/linux/SystemdServiceControl.h"

namespace tarn::platform {
namespace {

using testsupport::MockSystemdBus;

// One private bus serves the whole suite, and the units added to it stay between tests. Each test
// therefore adds units under names no other test uses.
class SystemdServiceControlTest : public ::testing::Test {
protected:
    // The bus is built only when missingTools reports nothing missing; otherwise s_bus stays null
    // and SetUp skips every test. LoadUnit is added once here, and the open cases rely on its
    // answers for "gone", "denied" and unknown names.
    static void SetUpTestSuite() {
        if (MockSystemdBus::missingTools().empty()) {
            s_bus = std::make_unique<MockSystemdBus>();
            s_bus->addLoadUnit();
        }
    }
    static void TearDownTestSuite() { s_bus.reset(); }

    // Each test gets a fresh control on the private address and a manager handle. ASSERT_TRUE ends
    // the test with lastError if the manager cannot be opened.
    void SetUp() override {
        if (!s_bus) {
            GTEST_SKIP() << MockSystemdBus::missingTools();
        }
        m_control = std::make_unique<SystemdServiceControl>(s_bus->address());
        m_manager = ScopedServiceHandle(*m_control, m_control->openManager(kManagerAllAccess));
        ASSERT_TRUE(m_manager) << m_control->lastError();
    }

    // The handle is tied to m_control, and tests read its truth as open success.
    ScopedServiceHandle open(std::u16string_view name) {
        return ScopedServiceHandle(
            *m_control, m_control->openService(m_manager.get(), name, kServiceAllAccess));
    }

    static std::unique_ptr<MockSystemdBus> s_bus;
    std::unique_ptr<SystemdServiceControl> m_control;
    ScopedServiceHandle m_manager;
};

std::unique_ptr<MockSystemdBus> SystemdServiceControlTest::s_bus;

// A new unit is inactive and reads as stopped, with a zero wait hint and check point. startService
// makes the unit read as running, and sendStopControl returns the status after the stop.
TEST_F(SystemdServiceControlTest, StartsQueriesAndStopsAUnit) {
    s_bus->addUnit("Plain.service");
    const auto service = open(u"Plain");
    ASSERT_TRUE(service) << m_control->lastError();

    auto status = m_control->queryStatus(service.get());
    ASSERT_TRUE(status);
    EXPECT_EQ(status->currentState, kServiceStopped);
    EXPECT_EQ(status->waitHint, 0U);
    EXPECT_EQ(status->checkPoint, 0U);

    ASSERT_TRUE(m_control->startService(service.get())) << m_control->lastError();
    status = m_control->queryStatus(service.get());
    ASSERT_TRUE(status);
    EXPECT_EQ(status->currentState, kServiceRunning);

    status = m_control->sendStopControl(service.get());
    ASSERT_TRUE(status) << m_control->lastError();
    EXPECT_EQ(status->currentState, kServiceStopped);
}

// Every case yields no handle and an errno value in lastError. The "not-found" load state and the
// NoSuchUnit error both give ENOENT; AccessDenied gives EACCES.
TEST_F(SystemdServiceControlTest, MissingUnitsAndRefusalsGiveErrnoValues) {
    struct Case {
        std::u16string name;
        std::uint32_t error;
    };
    const Case cases[] = {
        {u"Never_Installed", ENOENT},  // LoadUnit's stub with LoadState "not-found"
        {u"gone_unit", ENOENT},        // systemd's NoSuchUnit error
        {u"denied_unit", EACCES},      // D-Bus AccessDenied
    };
    for (const auto& c : cases) {
        const auto service = open(c.name);
        EXPECT_FALSE(service);
        EXPECT_EQ(m_control->lastError(), c.error);
    }
}

// Connecting to a socket path that does not exist fails with ENOENT. openManager then returns
// kNoServiceHandle and keeps that errno as lastError.
TEST_F(SystemdServiceControlTest, NoBusFailsToOpenTheManager) {
    SystemdServiceControl nowhere("unix:path=/nonexistent/tarn-test/bus");
    EXPECT_EQ(nowhere.openManager(kManagerAllAccess), kNoServiceHandle);
    EXPECT_EQ(nowhere.lastError(), static_cast<std::uint32_t>(ENOENT));
}

// The steps run in order on one unit because the check point grows across them. Jobs 3, 4, 5 and 6
// give check points 1, 2, 3 and 4, while a step without a job gives 0. The wait hint is 2000 for
// every step except "failed", which reads as stopped with 0.
TEST_F(SystemdServiceControlTest, PendingJobsReadAsPendingStatesWithGrowingCheckPoints) {
    s_bus->addUnit("Slow.service");
    const auto service = open(u"Slow");
    ASSERT_TRUE(service);
    struct Step {
        const char* activeState;
        std::uint32_t jobId;
        const char* jobType;
        std::uint32_t state, checkPoint, waitHint;
    };
    const Step steps[] = {
        // each job has an id of its own, as in systemd
        {"inactive", 3, "start", kServiceStartPending, 1, 2000},  // queued, not yet running
        {"activating", 4, "start", kServiceStartPending, 2, 2000},
        {"activating", 0, "", kServiceStartPending, 0, 2000},  // e.g. waiting to restart
        {"active", 0, "", kServiceRunning, 0, 2000},
        {"active", 5, "stop", kServiceStopPending, 3, 2000},
        {"deactivating", 6, "stop", kServiceStopPending, 4, 2000},
        {"failed", 0, "", kServiceStopped, 0, 0},
    };
    for (const auto& step : steps) {
        s_bus->setUnitState("Slow.service", step.activeState);
        s_bus->setUnitJob("Slow.service", step.jobId, step.jobType);
        const auto status = m_control->queryStatus(service.get());
        ASSERT_TRUE(status) << m_control->lastError();
        EXPECT_EQ(status->currentState, step.state) << step.activeState << step.jobId;
        EXPECT_EQ(status->checkPoint, step.checkPoint) << step.activeState << step.jobId;
        EXPECT_EQ(status->waitHint, step.waitHint) << step.activeState << step.jobId;
    }
}

// Traced: needs.service is active and in RequiredBy and in BoundBy, but is listed once.
// bound.socket is active and bound. idle.service is required but inactive, and wants.service is
// only wanted. That leaves two dependents, needs.service first.
TEST_F(SystemdServiceControlTest, ActiveRequiringAndBoundUnitsAreTheDependents) {
    for (const char* unit :
         {"Base.service", "needs.service", "bound.socket", "idle.service", "wants.service"}) {
        s_bus->addUnit(unit);
    }
    s_bus->setUnitList("Base.service", "RequiredBy", {"needs.service", "idle.service"});
    s_bus->setUnitList("Base.service", "BoundBy", {"bound.socket", "needs.service"});
    s_bus->setUnitList("Base.service", "WantedBy", {"wants.service"});
    for (const char* unit : {"needs.service", "bound.socket", "wants.service"}) {
        s_bus->setUnitState(unit, "active");
    }
    const auto service = open(u"Base");
    ASSERT_TRUE(service);

    // A zero buffer fails with kErrorMoreData and reports the bytes for two entries. The second
    // call passes exactly that size.
    const auto first = m_control->enumerateActiveDependents(service.get(), 0);
    EXPECT_FALSE(first.succeeded);
    EXPECT_EQ(m_control->lastError(), kErrorMoreData);
    EXPECT_EQ(first.bytesNeeded, 2 * kDependentEntryBytes);

    const auto listing = m_control->enumerateActiveDependents(service.get(), first.bytesNeeded);
    ASSERT_TRUE(listing.succeeded) << m_control->lastError();
    ASSERT_EQ(listing.services.size(), 2U);
    // ".service" is dropped from a service unit's name, while bound.socket keeps its suffix. That
    // name opens again because unitNameOfService leaves ".socket" names as they are.
    EXPECT_EQ(listing.services[0].serviceName, u"needs");
    EXPECT_EQ(listing.services[1].serviceName, u"bound.socket");
    EXPECT_EQ(listing.services[1].status.currentState, kServiceRunning);

    const auto dependent = open(listing.services[1].serviceName);
    EXPECT_TRUE(dependent) << m_control->lastError();
}

// With no active dependents, a zero buffer is enough, so the call succeeds with an empty list.
TEST_F(SystemdServiceControlTest, AUnitWithoutActiveDependentsListsNoneWithoutABuffer) {
    s_bus->addUnit("Alone.service");
    const auto service = open(u"Alone");
    ASSERT_TRUE(service);
    const auto listing = m_control->enumerateActiveDependents(service.get(), 0);
    EXPECT_TRUE(listing.succeeded);
    EXPECT_TRUE(listing.services.empty());
}

}  // namespace
}  // namespace tarn::platform
