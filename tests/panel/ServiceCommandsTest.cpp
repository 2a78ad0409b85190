// The panel's service routines against the scripted service control: every path of start,
// stop, dependents and query, with exact messages, calls and every handle closed.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "fakes/FakeServiceControl.h"
#include "panel/ServiceCommands.h"

namespace tarn::panel {
namespace {

using fakes::FakeService;
using fakes::FakeServiceControl;
using fakes::FakeStatus;
using platform::kServiceRunning;
using platform::kServiceStartPending;
using platform::kServiceStopped;
using platform::kServiceStopPending;

// A state value outside the platform's named constants; the start and is_run cases use it to show
// that this state is handled like running.
constexpr std::uint32_t kPaused = 7;

// Builds one scripted status reply; checkPoint, waitHint and advanceMs default to zero, so
// status(kServiceStopped) is a plain stopped record with no hint.
FakeStatus status(std::uint32_t state, std::uint32_t checkPoint = 0, std::uint32_t waitHint = 0,
                  std::uint32_t advanceMs = 0) {
    return FakeStatus{
        .state = state, .checkPoint = checkPoint, .waitHint = waitHint, .advanceMs = advanceMs};
}

// A reply that carries only an error code; the cases expect that number to surface in the final
// message, or to end a dependent's stop.
FakeStatus failure(std::uint32_t error) {
    return FakeStatus{.error = error};
}

// Scripts a service: successive query calls take the replies in this order, and stopReply answers
// the stop control, left at its default when a case never sends a stop.
FakeService service(std::vector<FakeStatus> queries, FakeStatus stopReply = {}) {
    return FakeService{.queries = std::move(queries), .stopReply = stopReply};
}

// Takes the script by value and returns it with the dependent names filled in, so a service(...)
// expression can be extended inline in the case table.
FakeService withDependents(FakeService script, std::vector<std::u16string> dependents) {
    script.dependents = std::move(dependents);
    return script;
}

// One row of the table below; fields a row leaves out keep these defaults, so most rows name only
// the command, the target and the message.
struct CommandCase {
    // Used both as the gtest instance name and by PrintTo, so each must be unique and made of
    // identifier characters.
    std::string name{};
    // The word passed to runServiceCommand: "start", "stop", "is_run", or any other word, which
    // the last row shows does nothing but leave a line break.
    std::u16string command{};
    FakeService target{};  // the script of "Tarn_Backup"
    // Compared exactly, so wording matters: the three stop-wait paths each have their own timeout
    // text, and a stop that waited on an already pending stop ends with "successfully." while a
    // stop sent by the command ends without the period.
    std::u16string message{};
    // Expected return value; only is_run on a running, start-pending or paused service gives 1
    // here, every other row expects 0.
    int result = 0;
    std::vector<std::string> calls{};  // when given: exactly these calls
    // Further services registered by name, chiefly the dependents; a dependent name not listed
    // here, such as "Missing", cannot be opened.
    std::vector<std::pair<std::u16string, FakeService>> others{};
    // Nonzero makes the fake's openManager fail with this code, after which only that one call
    // appears.
    std::uint32_t managerError = 0;
    // False leaves Tarn_Backup unregistered, which the rows expect to end in "OpenService failed
    // (1060)" after the manager is closed.
    bool installed = true;
    // The fake clock's first tick; values just under the 32-bit limit make a wait cross the
    // counter's wrap, e.g. 0xFFFFF800 is 2048 ticks before it, so the three 1000 ms sleeps of
    // StartPendingStopTimesOutAcrossTickWrap cross it at the second, and 0xFFFFC000 leaves 16384.
    std::uint32_t startTick = 0;
    std::vector<std::string> absentCalls{};  // calls that must not happen
};

// Built once as a function-local static and returned by reference; ValuesIn copies each row into
// its own test instance.
const std::vector<CommandCase>& commandCases() {
    // Reading the scripts: in StartFromStopped the first query sees stopped, start is sent, and
    // each pending reply with hint 3000 gives a sleep of pollInterval(3000) = 1000 until running;
    // StartStallsBeyondWaitHint keeps checkpoint 5 through three 1000 ms sleeps, past its 2500
    // hint, and prints that hint; StartWaitsForPendingStop first sleeps 5000, a tenth of 50000,
    // then the 1000 minimum; the stop path instead sleeps the stop reply's own hint (500 in
    // StopRunning) and never sleeps for a zero hint.
    static const std::vector<CommandCase> cases = {
        // Start.
        {.name = "StartFromStopped",
         .command = u"start",
         .target = service({status(kServiceStopped), status(kServiceStartPending, 0, 3000),
                            status(kServiceStartPending, 1, 3000), status(kServiceRunning)}),
         .message = u"Service started successfully.\n",
         .calls = {"openManager 0x1", "openService Tarn_Backup 0x14", "query Tarn_Backup",
                   "start Tarn_Backup", "query Tarn_Backup", "sleep 1000", "query Tarn_Backup",
                   "sleep 1000", "query Tarn_Backup", "close Tarn_Backup", "close manager"}},
        {.name = "StartStopsAgainDuringStart",
         .command = u"start",
         .target = service({status(kServiceStopped), status(kServiceStartPending, 0, 2000),
                            status(kServiceStopped)}),
         .message = u"  Wait Hint: 0\n"},
        {.name = "StartStallsBeyondWaitHint",
         .command = u"start",
         .target = service({status(kServiceStopped), status(kServiceStartPending, 5, 2500)}),
         .message = u"  Wait Hint: 2500\n",
         .calls = {"openManager 0x1", "openService Tarn_Backup 0x14", "query Tarn_Backup",
                   "start Tarn_Backup", "query Tarn_Backup", "sleep 1000", "query Tarn_Backup",
                   "sleep 1000", "query Tarn_Backup", "sleep 1000", "query Tarn_Backup",
                   "close Tarn_Backup", "close manager"}},
        {.name = "StartQueryFailsWhileWaitingKeepsLastRecord",
         .command = u"start",
         .target =
             service({status(kServiceStopped), status(kServiceStartPending, 3, 40000), failure(6)}),
         .message = u"  Wait Hint: 40000\n"},
        {.name = "StartPrintsFieldsAsSignedInts",
         .command = u"start",
         .target = service({status(kServiceStopped), status(kServiceStartPending, 0, 0x80000000),
                            status(kServiceStopped, 0, 0xFFFFFFFF)}),
         .message = u"  Wait Hint: -1\n"},
        {.name = "StartAlreadyRunning",
         .command = u"start",
         .target = service({status(kServiceRunning)}),
         .message = u"Cannot start the service because it is already running\n",
         .absentCalls = {"start Tarn_Backup"}},
        {.name = "StartWhilePaused",
         .command = u"start",
         .target = service({status(kPaused)}),
         .message = u"Cannot start the service because it is already running\n"},
        {.name = "StartWaitsForPendingStop",
         .command = u"start",
         .target = service({status(kServiceStopPending, 1, 50000), status(kServiceStopPending, 2),
                            status(kServiceStopped), status(kServiceRunning)}),
         .message = u"Service started successfully.\n",
         .calls = {"openManager 0x1", "openService Tarn_Backup 0x14", "query Tarn_Backup",
                   "sleep 5000", "query Tarn_Backup", "sleep 1000", "query Tarn_Backup",
                   "start Tarn_Backup", "query Tarn_Backup", "close Tarn_Backup", "close manager"}},
        {.name = "StartPendingStopTimesOut",
         .command = u"start",
         .target = service({status(kServiceStopPending, 1, 2000)}),
         .message = u"Timeout waiting for service to stop\n",
         .absentCalls = {"start Tarn_Backup"}},
        {.name = "StartPendingStopTimesOutAcrossTickWrap",
         .command = u"start",
         .target = service({status(kServiceStopPending, 1, 2000)}),
         .message = u"Timeout waiting for service to stop\n",
         .calls = {"openManager 0x1", "openService Tarn_Backup 0x14", "query Tarn_Backup",
                   "sleep 1000", "query Tarn_Backup", "sleep 1000", "query Tarn_Backup",
                   "sleep 1000", "query Tarn_Backup", "close Tarn_Backup", "close manager"},
         .startTick = 0xFFFFF800},
        {.name = "StartQueryFailsWhileStopPending",
         .command = u"start",
         .target = service({status(kServiceStopPending, 1, 2000), failure(5)}),
         .message = u"QueryServiceStatusEx failed (5)\n"},
        {.name = "StartOpenManagerFails",
         .command = u"start",
         .target = service({status(kServiceStopped)}),
         .message = u"OpenSCManager failed (5)\n",
         .calls = {"openManager 0x1"},
         .managerError = 5},
        {.name = "StartOpenServiceFails",
         .command = u"start",
         .target = {},
         .message = u"OpenService failed (1060)\n",
         .calls = {"openManager 0x1", "openService Tarn_Backup 0x14", "close manager"},
         .installed = false},
        {.name = "StartFirstQueryFails",
         .command = u"start",
         .target = service({failure(6)}),
         .message = u"QueryServiceStatusEx failed (6)\n"},
        {.name = "StartServiceFails",
         .command = u"start",
         .target = FakeService{.startError = 1058, .queries = {status(kServiceStopped)}},
         .message = u"StartService failed (1058)\n"},
        {.name = "StartQueryAfterStartFails",
         .command = u"start",
         .target = service({status(kServiceStopped), failure(1053)}),
         .message = u"QueryServiceStatusEx failed (1053)\n"},

        // Stop.
        {.name = "StopRunning",
         .command = u"stop",
         .target = service({status(kServiceRunning), status(kServiceStopped)},
                           status(kServiceStopPending, 0, 500)),
         .message = u"Service stopped successfully\n",
         .calls = {"openManager 0x1", "openService Tarn_Backup 0x2c", "query Tarn_Backup",
                   "enumerate 0", "stop Tarn_Backup", "sleep 500", "query Tarn_Backup",
                   "close Tarn_Backup", "close manager"}},
        {.name = "StopAlreadyStopped",
         .command = u"stop",
         .target = service({status(kServiceStopped)}),
         .message = u"Service is already stopped.\n",
         .absentCalls = {"stop Tarn_Backup"}},
        {.name = "StopRefused",
         .command = u"stop",
         .target = service({status(kServiceRunning)}, failure(1052)),
         .message = u"ControlService failed (1052)\n"},
        {.name = "StopWhileStopPendingStops",
         .command = u"stop",
         .target = service({status(kServiceStopPending, 1, 0), status(kServiceStopPending, 2),
                            status(kServiceStopped)}),
         .message = u"Service stopped successfully.\n",
         .calls = {"openManager 0x1", "openService Tarn_Backup 0x2c", "query Tarn_Backup",
                   "sleep 1000", "query Tarn_Backup", "sleep 1000", "query Tarn_Backup",
                   "close Tarn_Backup", "close manager"}},
        {.name = "StopWhileStopPendingTimesOut",
         .command = u"stop",
         .target = service({status(kServiceStopPending, 1, 90000)}),
         .message = u"Service stop timed out.\n",
         .absentCalls = {"stop Tarn_Backup"}},
        {.name = "StopWhileStopPendingTimesOutAcrossTickWrap",
         .command = u"stop",
         .target = service({status(kServiceStopPending, 1, 0)}),
         .message = u"Service stop timed out.\n",
         .startTick = 0xFFFFC000},
        {.name = "StopQueryFailsWhileStopPending",
         .command = u"stop",
         .target = service({status(kServiceStopPending), failure(6)}),
         .message = u"QueryServiceStatusEx failed (6)\n"},
        {.name = "StopWaitTimesOut",
         .command = u"stop",
         .target = service({status(kServiceRunning), status(kServiceStopPending, 0, 4000)},
                           status(kServiceStopPending, 0, 4000)),
         .message = u"Wait timed out\n"},
        {.name = "StopWithZeroWaitHintPollsWithoutPause",
         .command = u"stop",
         .target = service({status(kServiceRunning), status(kServiceStopPending, 0, 0, 100)},
                           status(kServiceStopPending)),
         .message = u"Wait timed out\n",
         .absentCalls = {"sleep 1000"}},
        {.name = "StopQueryFailsAfterStopControl",
         .command = u"stop",
         .target =
             service({status(kServiceRunning), failure(1062)}, status(kServiceStopPending, 0, 100)),
         .message = u"QueryServiceStatusEx failed (1062)\n"},
        {.name = "StopFirstQueryFails",
         .command = u"stop",
         .target = service({failure(6)}),
         .message = u"QueryServiceStatusEx failed (6)\n"},
        {.name = "StopOpenManagerFails",
         .command = u"stop",
         .target = service({status(kServiceRunning)}),
         .message = u"OpenSCManager failed (5)\n",
         .calls = {"openManager 0x1"},
         .managerError = 5},
        {.name = "StopOpenServiceFails",
         .command = u"stop",
         .target = FakeService{.openError = 5, .queries = {status(kServiceRunning)}},
         .message = u"OpenService failed (5)\n",
         .calls = {"openManager 0x1", "openService Tarn_Backup 0x2c", "close manager"}},

        // Stop with dependents.
        {.name = "StopsRunningDependentsFirst",
         .command = u"stop",
         .target = withDependents(service({status(kServiceRunning), status(kServiceStopped)},
                                          status(kServiceStopPending, 0, 300)),
                                  {u"Dep1", u"Dep2"}),
         .message = u"Service stopped successfully\n",
         .calls = {"openManager 0x1", "openService Tarn_Backup 0x2c", "query Tarn_Backup",
                   "enumerate 0", "enumerate 72", "openService Dep1 0x24", "stop Dep1",
                   "sleep 1000", "query Dep1", "close Dep1", "openService Dep2 0x24", "stop Dep2",
                   "close Dep2", "stop Tarn_Backup", "sleep 300", "query Tarn_Backup",
                   "close Tarn_Backup", "close manager"},
         .others = {{u"Dep1",
                     service({status(kServiceStopped)}, status(kServiceStopPending, 0, 1000))},
                    {u"Dep2", service({status(kServiceStopped)}, status(kServiceStopped))}}},
        {.name = "FirstFailingDependentEndsTheRest",
         .command = u"stop",
         .target = withDependents(service({status(kServiceRunning), status(kServiceStopped)},
                                          status(kServiceStopPending, 0, 300)),
                                  {u"Dep1", u"Dep2"}),
         .message = u"Service stopped successfully\n",
         .others = {{u"Dep1", service({status(kServiceRunning)}, failure(1052))},
                    {u"Dep2", service({status(kServiceStopped)}, status(kServiceStopped))}},
         .absentCalls = {"openService Dep2 0x24"}},
        {.name = "DependentsShareOneTimeLimit",
         .command = u"stop",
         .target = withDependents(service({status(kServiceRunning), status(kServiceStopped)},
                                          status(kServiceStopPending, 0, 1000)),
                                  {u"Dep1", u"Dep2", u"Dep3"}),
         .message = u"Service stopped successfully\n",
         .others = {{u"Dep1",
                     service({status(kServiceStopPending, 0, 10000), status(kServiceStopped)},
                             status(kServiceStopPending, 0, 10000))},
                    {u"Dep2", service({status(kServiceStopPending, 0, 6000)},
                                      status(kServiceStopPending, 0, 6000))},
                    {u"Dep3", service({status(kServiceStopped)}, status(kServiceStopped))}},
         .absentCalls = {"openService Dep3 0x24"}},
        {.name = "SlowDependentsLeaveTheServiceNoTime",
         .command = u"stop",
         .target = withDependents(service({status(kServiceRunning), status(kServiceStopPending)},
                                          status(kServiceStopPending, 0, 1000)),
                                  {u"Dep1"}),
         .message = u"Wait timed out\n",
         .others = {{u"Dep1", service({status(kServiceStopped, 0, 0, 29000)},
                                      status(kServiceStopPending, 0, 1500))}}},
        {.name = "DependentThatCannotBeOpenedEndsTheRest",
         .command = u"stop",
         .target = withDependents(service({status(kServiceRunning), status(kServiceStopped)},
                                          status(kServiceStopPending)),
                                  {u"Missing", u"Dep2"}),
         .message = u"Service stopped successfully\n",
         .others = {{u"Dep2", service({status(kServiceStopped)}, status(kServiceStopped))}},
         .absentCalls = {"openService Dep2 0x24"}},
        {.name = "DependentQueryFailureEndsTheRest",
         .command = u"stop",
         .target = withDependents(service({status(kServiceRunning), status(kServiceStopped)},
                                          status(kServiceStopPending)),
                                  {u"Dep1", u"Dep2"}),
         .message = u"Service stopped successfully\n",
         .others = {{u"Dep1", service({failure(6)}, status(kServiceStopPending, 0, 100))},
                    {u"Dep2", service({status(kServiceStopped)}, status(kServiceStopped))}},
         .absentCalls = {"openService Dep2 0x24"}},
        {.name = "FailedEnumerationStillStopsTheService",
         .command = u"stop",
         .target = FakeService{.queries = {status(kServiceRunning), status(kServiceStopped)},
                               .stopReply = status(kServiceStopped),
                               .dependents = {u"Dep1"},
                               .firstEnumerationError = 5},
         .message = u"Service stopped successfully\n",
         .others = {{u"Dep1", service({status(kServiceStopped)})}},
         .absentCalls = {"enumerate 36", "openService Dep1 0x24"}},
        {.name = "FailedSecondEnumerationStillStopsTheService",
         .command = u"stop",
         .target = FakeService{.queries = {status(kServiceRunning)},
                               .stopReply = status(kServiceStopped),
                               .dependents = {u"Dep1"},
                               .secondEnumerationError = 8},
         .message = u"Service stopped successfully\n",
         .others = {{u"Dep1", service({status(kServiceStopped)})}},
         .absentCalls = {"openService Dep1 0x24"}},

        // Query.
        {.name = "QueryRunning",
         .command = u"is_run",
         .target = service({status(kServiceRunning)}),
         .message = u"Cannot start the service because it is already running\n",
         .result = 1,
         .calls = {"openManager 0x1", "openService Tarn_Backup 0x4", "query Tarn_Backup",
                   "close Tarn_Backup", "close manager"}},
        {.name = "QueryStartPending",
         .command = u"is_run",
         .target = service({status(kServiceStartPending)}),
         .message = u"Cannot start the service because it is already running\n",
         .result = 1},
        {.name = "QueryPaused",
         .command = u"is_run",
         .target = service({status(kPaused)}),
         .message = u"Cannot start the service because it is already running\n",
         .result = 1},
        {.name = "QueryStopped",
         .command = u"is_run",
         .target = service({status(kServiceStopped)}),
         .message = u"\n"},
        {.name = "QueryStopPending",
         .command = u"is_run",
         .target = service({status(kServiceStopPending)}),
         .message = u"\n"},
        {.name = "QueryFails",
         .command = u"is_run",
         .target = service({failure(6)}),
         .message = u"QueryServiceStatusEx failed (6)\n"},
        {.name = "QueryOpenManagerFails",
         .command = u"is_run",
         .target = service({status(kServiceRunning)}),
         .message = u"OpenSCManager failed (5)\n",
         .managerError = 5},
        {.name = "QueryNotInstalled",
         .command = u"is_run",
         .target = {},
         .message = u"OpenService failed (1060)\n",
         .installed = false},

        // Other words.
        {.name = "UnknownCommandLeavesLineBreak",
         .command = u"restart",
         .target = service({status(kServiceRunning)}),
         .message = u"\n",
         .calls = {}},
    };
    // In the dependent rows enumeration is called with size 0 and then with the size it reported
    // (72 for two names, 36 for one); each dependent is opened, sent stop and, for a pending
    // reply, slept on and queried, and the first that fails to open, stop, query or finish ends
    // the loop, while the service itself is still stopped afterwards.
    return cases;
}

// gtest finds this overload by argument-dependent lookup and prints a failing parameter as its row
// name instead of the struct's raw bytes.
void PrintTo(const CommandCase& c, std::ostream* out) {
    *out << c.name;
}

// Parameterized over CommandCase; each row of commandCases() becomes its own test named after the
// row.
class RunServiceCommandTest : public testing::TestWithParam<CommandCase> {};

TEST_P(RunServiceCommandTest, LeavesMessageResultAndClosesEveryHandle) {
    const CommandCase& c = GetParam();
    // Each row gets a fresh fake whose clock starts at the row's tick, so calls, handles and
    // sleeps from other rows never mix in.
    FakeServiceControl control(c.startTick);
    // Set before any service is added; openManager fails with this code when it is nonzero.
    control.managerError = c.managerError;
    // When not installed, the row's target script is ignored and openService finds no Tarn_Backup.
    if (c.installed) {
        control.addService(u"Tarn_Backup", c.target);
    }
    for (const auto& [name, script] : c.others) {
        control.addService(name, script);
    }
    // A stale message is left first, so every row, including those expecting just a line break,
    // proves the command replaces the message rather than keeping or appending to it.
    setServiceMessage(u"previous message");

    // The service name and the fake are passed explicitly, unlike the two-argument call tested at
    // the end.
    EXPECT_EQ(runServiceCommand(c.command, u"Tarn_Backup", control), c.result);

    EXPECT_EQ(serviceMessage(), c.message);
    // An empty calls list normally means the calls are not checked; the restart row is the one
    // where an empty list is itself the expectation, so it is compared too.
    if (!c.calls.empty() || c.command == u"restart") {
        EXPECT_EQ(control.calls(), c.calls);
    }
    // Each forbidden call is counted and streamed into the failure, so the message names which one
    // appeared.
    for (const auto& absent : c.absentCalls) {
        EXPECT_EQ(std::count(control.calls().begin(), control.calls().end(), absent), 0) << absent;
    }
    // Every path, including the early failures, must end with no handle open and with as many
    // closes as opens.
    EXPECT_EQ(control.openHandles(), 0U);
    EXPECT_EQ(control.opens(), control.closes());
}

// The lambda names each instance after its row, which is why row names must be unique valid
// identifiers.
INSTANTIATE_TEST_SUITE_P(AllPaths, RunServiceCommandTest, testing::ValuesIn(commandCases()),
                         [](const testing::TestParamInfo<CommandCase>& test) {
                             return test.param.name;
                         });

TEST(PollIntervalTest, TenthOfWaitHintWithinOneToTenSeconds) {
    // pollInterval(h) is h/10 kept within 1000..10000: 10010 gives 1001, 9999 gives 999 raised to
    // 1000, 100010 gives 10001 lowered to 10000, and 0xFFFFFFFF must also land at 10000.
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {
        {0, 1000},     {9999, 1000},    {10000, 1000},   {10010, 1001},
        {50000, 5000}, {100000, 10000}, {100010, 10000}, {0xFFFFFFFF, 10000},
    };
    // The wait hint is streamed into each failure so the failing pair can be identified.
    for (const auto& [waitHint, expected] : cases) {
        EXPECT_EQ(pollInterval(waitHint), expected) << waitHint;
    }
}

TEST(StopTimingTest, DependentsAndServiceShareTheStopStartTime) {
    // Dep1 takes 20 s, Dep2 runs out of the dependents' 30 s at 32 s; the service itself is still
    // asked to stop, and its own 30 s, counted from the start of the stop, are already over.
    FakeServiceControl control;
    // The target's stop reply has a 1000 ms hint and its next query is still stop pending, so
    // after its own 1000 ms sleep it is already past the limit.
    control.addService(
        u"Tarn_Backup",
        withDependents(service({status(kServiceRunning), status(kServiceStopPending, 0, 1000)},
                               status(kServiceStopPending, 0, 1000)),
                       {u"Dep1", u"Dep2"}));
    // Dep1 sleeps 10000 after its stop reply, queries pending, sleeps 10000 again and then reads
    // stopped: 20 s gone.
    control.addService(u"Dep1",
                       service({status(kServiceStopPending, 0, 10000), status(kServiceStopped)},
                               status(kServiceStopPending, 0, 10000)));
    // Dep2 answers stop and every query with pending and a 6000 hint, so two 6000 ms sleeps take
    // the total to 32 s, past the dependents' limit.
    control.addService(u"Dep2", service({status(kServiceStopPending, 0, 6000)},
                                        status(kServiceStopPending, 0, 6000)));

    // The return value is not checked here; the message and the fake's slept total carry the
    // result.
    runServiceCommand(u"stop", u"Tarn_Backup", control);

    EXPECT_EQ(serviceMessage(), u"Wait timed out\n");
    // 10000 + 10000 for Dep1, 6000 + 6000 for Dep2 and the service's single 1000 make 33000 ms,
    // with no further sleep once the limit is known to be passed.
    EXPECT_EQ(control.sleptMs(), 10000U + 10000U + 6000U + 6000U + 1000U);
    EXPECT_EQ(control.openHandles(), 0U);
}

// One row for stopActiveDependents: the target's script, the services it can name as dependents,
// and the expected boolean.
struct DependentsCase {
    std::string name{};
    FakeService target{};
    std::vector<std::pair<std::u16string, FakeService>> dependents{};
    bool result{};
};

TEST(StopActiveDependentsTest, ReturnsWhetherAllActiveDependentsStopped) {
    // A dependent whose stop reply is already stopped, so it needs no wait or query.
    const FakeService stops = service({status(kServiceStopped)}, status(kServiceStopped));
    // None has no dependents and gives true; a failure at the first or second enumeration, at
    // opening, at the stop, at the query, or a dependent that never stops within the limit, gives
    // false.
    const DependentsCase cases[] = {
        {"None", service({status(kServiceRunning)}), {}, true},
        {"AllStop",
         withDependents(service({}), {u"A", u"B"}),
         {{u"A", stops}, {u"B", stops}},
         true},
        {"EnumerationFails",
         FakeService{.dependents = {u"A"}, .firstEnumerationError = 5},
         {{u"A", stops}},
         false},
        {"SecondEnumerationFails",
         FakeService{.dependents = {u"A"}, .secondEnumerationError = 5},
         {{u"A", stops}},
         false},
        {"OpenFails",
         withDependents(service({}), {u"A"}),
         {{u"A", FakeService{.openError = 5}}},
         false},
        {"StopRefused",
         withDependents(service({}), {u"A"}),
         {{u"A", service({status(kServiceRunning)}, failure(1051))}},
         false},
        {"QueryFails",
         withDependents(service({}), {u"A"}),
         {{u"A", service({failure(6)}, status(kServiceStopPending))}},
         false},
        {"NeverStops",
         withDependents(service({}), {u"A"}),
         {{u"A",
           service({status(kServiceStopPending, 0, 3000)}, status(kServiceStopPending, 0, 3000))}},
         false},
    };
    for (const auto& c : cases) {
        // Each row starts 65536 ticks before the 32-bit tick counter wraps, so the NeverStops
        // limit is measured across the wrap.
        FakeServiceControl control(0xFFFF0000);
        control.addService(u"Tarn_Backup", c.target);
        for (const auto& [name, script] : c.dependents) {
            control.addService(name, script);
        }
        {
            // The scoped handles close the manager and the target when this block ends, so the
            // open-handle check below sees only what stopActiveDependents itself left open.
            platform::ScopedServiceHandle manager(control,
                                                  control.openManager(platform::kManagerConnect));
            platform::ScopedServiceHandle target(
                control, control.openService(manager.get(), u"Tarn_Backup", kStopAccess));
            EXPECT_EQ(stopActiveDependents(control, manager.get(), target.get()), c.result)
                << c.name;
        }
        EXPECT_EQ(control.openHandles(), 0U) << c.name;
    }
}

// setServiceControl takes ownership; the raw pointer kept before the move stays usable while the
// installed control owns the object.
TEST(ServiceControlInstallTest, TwoArgumentCallUsesTheInstalledControl) {
    auto owned = std::make_unique<FakeServiceControl>();
    FakeServiceControl* control = owned.get();
    control->addService(u"Tarn_Backup", service({status(kServiceRunning)}));
    setServiceControl(std::move(owned));

    EXPECT_EQ(runServiceCommand(u"is_run", u"Tarn_Backup"), 1);
    // Two opens, the manager and Tarn_Backup, both made on the installed fake rather than on any
    // other control.
    EXPECT_EQ(control->opens(), 2);
    // serviceControl() hands back the very object that was installed.
    EXPECT_EQ(&serviceControl(), control);
    // Uninstalls the control so later tests in the binary do not run against this fake; it runs
    // even after a failed EXPECT, since EXPECT does not return.
    setServiceControl(nullptr);
}

}  // namespace
}  // namespace tarn::panel
