// The Asio timer: first tick one interval after enabling, collapse of late ticks, disabling.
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

TEST(AsioServiceTimerTest, TicksThatFellDueDuringARunCollapseIntoOne) {
    asio::io_context context;
    std::vector<std::chrono::steady_clock::time_point> ticks;
    AsioServiceTimer* self = nullptr;
    AsioServiceTimer timer(context, [&] {
        ticks.push_back(std::chrono::steady_clock::now());
        if (ticks.size() == 1) {
            std::this_thread::sleep_for(700ms);  // a run of 3.5 intervals
        }
        if (ticks.size() == 3) {
            self->setEnabled(false);
        }
    });
    self = &timer;
    timer.setInterval(200ms);
    const auto start = std::chrono::steady_clock::now();
    timer.setEnabled(true);
    context.run_for(10s);
    ASSERT_EQ(ticks.size(), 3u);
    EXPECT_GE(ticks[0] - start, 200ms);  // no tick at the start itself
    // One tick follows the long run at once; the next keeps the rhythm instead of
    // delivering the other missed ticks back to back.
    EXPECT_GE(ticks[2] - ticks[1], 50ms);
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

// The largest intervals of the settings file on the real timer: no tick comes soon after the
// start (a product that overflows the steady clock would make the timer fire at once).
TEST(AsioServiceTimerTest, LargestIntervalsGiveNoTickSoonAfterTheStart) {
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
        module.onStart();
        context.run_for(2s);
        EXPECT_TRUE(sender.sent.empty()) << line << ": " << sender.sent.size() << " ticks";
        module.onStop();
    }
}

}  // namespace
}  // namespace tarn::agent
