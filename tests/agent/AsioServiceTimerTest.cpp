// The Asio timer: first tick one interval after enabling, collapse of late ticks, disabling. The
// tests check the deadlines the timer sets, never how long it took: a paused process or a busy
// machine changes when ticks come, not which deadlines they keep.
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "AgentFakes.h"
#include "agent/AsioServiceTimer.h"
#include "agent/BackupService.h"
#include "fakes/TempFolder.h"

namespace tarn::agent {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

Clock::time_point at(std::chrono::milliseconds sinceStart) {
    return Clock::time_point{} + sinceStart;
}

TEST(AsioServiceTimerTest, NextDeadlineKeepsTheRhythmThroughLongRunsAndPauses) {
    struct Case {
        const char* name;
        std::chrono::milliseconds tickEnded;  // the last tick was due at 1000 ms
        std::chrono::milliseconds next;
    };
    const Case cases[] = {
        {"a short run", 1050ms, 1200ms},
        {"a run of exactly one interval", 1200ms, 1200ms},
        {"a run of 3.5 intervals", 1700ms, 1600ms},
        {"a process paused for ten minutes", 601050ms, 601000ms},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(nextTickDeadline(at(1000ms), 200ms, at(c.tickEnded)), at(c.next)) << c.name;
    }
}

TEST(AsioServiceTimerTest, TicksThatFellDueDuringARunCollapseIntoOne) {
    constexpr auto kInterval = 20ms;
    asio::io_context context;
    std::vector<Clock::time_point> deadlines;
    std::vector<Clock::time_point> delivered;
    AsioServiceTimer* self = nullptr;
    AsioServiceTimer timer(context, [&] {
        delivered.push_back(Clock::now());
        deadlines.push_back(self->deadline());
        if (deadlines.size() == 1) {
            std::this_thread::sleep_for(3 * kInterval + kInterval / 2);  // a long run
        }
        if (deadlines.size() == 3) {
            self->setEnabled(false);
        }
    });
    self = &timer;
    timer.setInterval(kInterval);
    const auto start = Clock::now();
    timer.setEnabled(true);
    context.run_for(60s);  // ends early: the third tick disables the timer
    ASSERT_EQ(deadlines.size(), 3u);
    EXPECT_GE(deadlines[0], start + kInterval);  // no tick at the start itself
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_GE(delivered[i], deadlines[i]) << "tick " << i << " came early";
    }
    // One tick stands for the three that fell due during the long run; the ticks keep the
    // first tick's rhythm.
    const auto skipped = (deadlines[1] - deadlines[0]) / kInterval;
    EXPECT_GE(skipped, 3) << "missed ticks were delivered one by one";
    EXPECT_EQ((deadlines[1] - deadlines[0]) % kInterval, 0ms);
    EXPECT_GE(deadlines[2] - deadlines[1], kInterval);
    EXPECT_EQ((deadlines[2] - deadlines[1]) % kInterval, 0ms);
}

TEST(AsioServiceTimerTest, DisabledTimerDeliversNothing) {
    asio::io_context context;
    int ticks = 0;
    AsioServiceTimer timer(context, [&] { ++ticks; });
    timer.setInterval(20ms);
    timer.setEnabled(true);
    timer.setEnabled(false);
    context.run_for(200ms);
    EXPECT_EQ(ticks, 0);
    EXPECT_FALSE(timer.enabled());
}

// The largest intervals of the settings file on the real timer: the first tick is set a million
// minutes on (a product that overflows the steady clock would set it in the past and make the
// timer fire at once).
TEST(AsioServiceTimerTest, LargestIntervalsAreSetInFull) {
    constexpr std::chrono::milliseconds kLongest{60'000'000'000};  // 1,000,000 minutes
    for (const char* line : {"1000000", "153722868", "2147483647"}) {
        fakes::TempFolder folder;
        std::ofstream(folder.path() / "setup.txt") << "a\r\nb\r\nc\r\nd\r\n" << line << "\r\n";
        asio::io_context context;
        RecordingSender sender;
        BackupService* service = nullptr;
        AsioServiceTimer timer(context, [&] { service->onTick(); });
        BackupService module(timer, sender,
                             ReportRunner(folder.path(), std::make_shared<ScriptedExecutor>()));
        service = &module;
        const auto before = Clock::now();
        module.onStart();
        context.poll();  // arms the timer, and would deliver a tick already due
        const auto after = Clock::now();
        EXPECT_GE(timer.deadline(), before + kLongest) << line;
        EXPECT_LE(timer.deadline(), after + kLongest) << line;
        EXPECT_TRUE(sender.sent.empty()) << line << ": " << sender.sent.size() << " ticks";
        module.onStop();
        context.poll();
    }
}

}  // namespace
}  // namespace tarn::agent
