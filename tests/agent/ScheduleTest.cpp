// The service module's schedule and tick, driven through a manual timer.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "AgentFakes.h"
#include "agent/BackupService.h"
#include "agent/ScheduleInterval.h"
#include "fakes/TempFolder.h"

namespace tarn::agent {
namespace {

// Each service built by makeService shares one timer, sender and scripted executor, so a test can
// script outcomes before or after building it and check what reached them; logged errors gather in
// m_errors.
class ScheduleTest : public ::testing::Test {
protected:
    void SetUp() override { m_executor = std::make_shared<ScriptedExecutor>(); }
    void writeInterval(const std::string& line) {
        std::ofstream(m_folder / "setup.txt") << "a\r\nb\r\nc\r\nd\r\n" << line << "\r\n";
    }
    std::unique_ptr<BackupService> makeService() {
        auto service =
            std::make_unique<BackupService>(m_timer, m_sender, ReportRunner(m_folder, m_executor));
        service->setErrorLog([this](std::string_view line) { m_errors.emplace_back(line); });
        return service;
    }

    fakes::TempFolder m_temp;
    // Binds to the temporary folder's path, so m_temp must be declared first: members are
    // initialised in declaration order.
    const std::filesystem::path& m_folder = m_temp.path();
    ManualTimer m_timer;
    RecordingSender m_sender;
    std::shared_ptr<ScriptedExecutor> m_executor;
    std::vector<std::string> m_errors;
};

TEST_F(ScheduleTest, IntervalFromTheSettingsFile) {
    struct Case {
        std::string line;
        std::int64_t milliseconds;
    };
    // Each line gives minutes by the settings rule (not a whole number, or below 1, gives 1),
    // times 60000 ms. 35791 gives 2,147,460,000, still within int32, but 35792 gives
    // 2,147,520,000, past 2,147,483,647, so the product must be formed in 64 bits.
    const Case cases[] = {
        {"1", 60000},
        {"60", 3600000},
        {"123456", 10000},
        {"0", 60000},
        {"-5", 60000},
        {"", 60000},
        {"35791", 2147460000},
        {"35792", 2147520000},
        {"1000000", 60000000000},
        // Above the panel's upper bound the service keeps that bound: larger products overflow
        // the steady clock and would make the timer fire without pause.
        {"1000001", 60000000000},
        {"153722868", 60000000000},
        {"2147483647", 60000000000},
    };
    for (const auto& c : cases) {
        writeInterval(c.line);
        // A fresh service per case reads setup.txt again; the shared timer only keeps the last
        // interval set.
        auto service = makeService();
        service->onStart();
        EXPECT_EQ(m_timer.interval().count(), c.milliseconds) << c.line;
        EXPECT_TRUE(m_timer.enabled());
    }
}

TEST_F(ScheduleTest, IntervalBelowOneInTheRunnerIsRaisedAtStart) {
    auto service = makeService();
    // Set after the settings were read, to check that onStart itself raises the interval to its
    // lower bound of one minute.
    service->runner().intervalMinutes = -3;
    service->onStart();
    EXPECT_EQ(service->runner().intervalMinutes, 1);
    EXPECT_EQ(m_timer.interval(), std::chrono::milliseconds(60000));
}

// The rule that tests of the running service use for a short interval: it gets the settings
// file's minutes, brought into range, and sets the interval at start and again at continue.
TEST_F(ScheduleTest, IntervalRuleReplacesTheSettingsFilesInterval) {
    writeInterval("-5");
    auto service = makeService();
    std::vector<std::int32_t> asked;
    // The rule receives the minutes already brought into range (-5 becomes 1), and its result
    // replaces minutes times 60000.
    service->setIntervalRule([&](std::int32_t minutes) {
        asked.push_back(minutes);
        return std::chrono::milliseconds(300);
    });
    service->onStart();
    EXPECT_EQ(m_timer.interval(), std::chrono::milliseconds(300));
    // Clearing the interval shows that onContinue sets it again rather than relying on the timer
    // keeping it.
    m_timer.setInterval(std::chrono::milliseconds(0));
    service->onPause();
    service->onContinue();
    EXPECT_EQ(m_timer.interval(), std::chrono::milliseconds(300));
    // The rule was asked once, though the interval was set both at start and at continue.
    EXPECT_EQ(asked, std::vector<std::int32_t>{1});
}

TEST_F(ScheduleTest, ContinueActsOnlyWhenPaused) {
    auto service = makeService();
    service->onContinue();  // before the start: nothing to continue
    EXPECT_FALSE(m_timer.enabled());
    service->onStart();
    // arms counts the enablings of the timer; each one would start a full interval anew.
    const int arms = m_timer.arms;
    for (int i = 0; i < 7; ++i) {
        service->onContinue();  // while running: the interval must not start again
    }
    EXPECT_EQ(m_timer.arms, arms);
    service->onPause();
    service->onContinue();
    // Exactly one new arming for the pause and continue pair; the continue after it finds the
    // service running.
    EXPECT_EQ(m_timer.arms, arms + 1);
    service->onContinue();
    EXPECT_EQ(m_timer.arms, arms + 1);
    service->onStop();
    service->onContinue();  // after the stop nothing starts again
    EXPECT_FALSE(m_timer.enabled());
}

TEST_F(ScheduleTest, StopReportsARunInProgressAndLaterTicksRunNothing) {
    auto service = makeService();
    service->onStart();
    bool stopSawRun = false;
    // onStop is called from inside the report run, as when a stop arrives while a tick is busy;
    // its result tells whether a run was under way.
    m_executor->duringRun = [&] { stopSawRun = service->onStop(); };
    service->onTick();
    EXPECT_TRUE(stopSawRun);
    EXPECT_FALSE(service->busy());
    // A tick whose handler began before the stop but reaches the service after it.
    m_executor->duringRun = nullptr;
    // After the stop, a tick runs no report: the executor still holds one recorded file, and a
    // second onStop finds no run.
    service->onTick();
    EXPECT_EQ(m_executor->files.size(), 1u);
    EXPECT_FALSE(service->onStop());
}

TEST_F(ScheduleTest, PauseContinueAndStopSwitchOnlyTheTimer) {
    auto service = makeService();
    service->onStart();
    service->onPause();
    EXPECT_FALSE(m_timer.enabled());
    service->onContinue();
    EXPECT_TRUE(m_timer.enabled());
    EXPECT_EQ(m_timer.interval(), std::chrono::milliseconds(60000));
    service->onStop();
    EXPECT_FALSE(m_timer.enabled());
    // Start, pause, continue and stop never run a report or send anything; only onTick does.
    EXPECT_TRUE(m_sender.sent.empty());
    EXPECT_TRUE(m_executor->files.empty());
}

TEST_F(ScheduleTest, EveryTickSendsTheCurrentStatusText) {
    // Four ticks: a text, no Rv1, a thrown error, and an empty text. The second and third send the
    // earlier text again; the fourth sends an empty payload, so an empty Rv1 still replaces the
    // text.
    m_executor->outcomes = {{u"جمع فروش 100"}, {std::nullopt}, {{}, true}, {u""}};
    auto service = makeService();
    service->onStart();
    for (int i = 0; i < 4; ++i) {
        service->onTick();
    }
    // The expected payloads are the UTF-8 bytes of the first outcome's text.
    EXPECT_EQ(m_sender.sent,
              (std::vector<std::string>{
                  "\xD8\xAC\xD9\x85\xD8\xB9 \xD9\x81\xD8\xB1\xD9\x88\xD8\xB4 100",
                  "\xD8\xAC\xD9\x85\xD8\xB9 \xD9\x81\xD8\xB1\xD9\x88\xD8\xB4 100",
                  "\xD8\xAC\xD9\x85\xD8\xB9 \xD9\x81\xD8\xB1\xD9\x88\xD8\xB4 100", ""}));
    ASSERT_EQ(m_errors.size(), 1u);
    EXPECT_EQ(m_errors[0], "backup_agent: the report run failed: script error at line 3");
    EXPECT_EQ(m_executor->files.front(), m_folder / "rep1.fr3");
}

// Until a run sets Rv1, each tick sends the initial text with its trailing blank.
TEST_F(ScheduleTest, FirstTickWithoutRv1SendsNotStart) {
    m_executor->outcomes = {{std::nullopt}};
    auto service = makeService();
    service->onStart();
    service->onTick();
    EXPECT_EQ(m_sender.sent, std::vector<std::string>{"Not Start "});
}

TEST_F(ScheduleTest, NestedTickStartsNoSecondRunButStillSends) {
    auto service = makeService();
    m_executor->outcomes = {{u"first"}};
    // Cleared on entry, so the nested call cannot come back into this hook.
    m_executor->duringRun = [&] {
        m_executor->duringRun = nullptr;
        EXPECT_TRUE(service->busy());
        service->onTick();  // a tick delivered while the run is in progress
    };
    service->onStart();
    service->onTick();
    EXPECT_EQ(m_executor->files.size(), 1u);
    // The nested tick sends the text held before the run, then the outer tick sends the run's
    // result; only one report run takes place.
    EXPECT_EQ(m_sender.sent, (std::vector<std::string>{"Not Start ", "first"}));
    EXPECT_FALSE(service->busy());
}

TEST_F(ScheduleTest, FailedSendIsLoggedAndTheServiceGoesOn) {
    auto service = makeService();
    service->onStart();
    // Only the first tick's send throws; the error is logged, the timer stays on, and the second
    // tick's send gets through.
    m_sender.failNext = true;
    service->onTick();
    service->onTick();
    EXPECT_EQ(m_sender.sent.size(), 1u);
    ASSERT_EQ(m_errors.size(), 1u);
    EXPECT_EQ(m_errors[0].rfind("backup_agent: cannot send the status datagram: ", 0), 0u);
    EXPECT_TRUE(m_timer.enabled());
}

}  // namespace
}  // namespace tarn::agent
