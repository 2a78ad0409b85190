// The runner's settings as the service reads them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "AgentFakes.h"
#include "agent/B_onlineu_s.h"
#include "platform/TextCodec.h"

namespace tarn::agent {
namespace {

TEST(RunnerTest, DefaultsWithoutSettingsFileAndLinesFromIt) {
    platform::setAnsiCodePageForTesting("UTF-8");
    const auto folder =
        std::filesystem::temp_directory_path() / ("runner-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    auto executor = std::make_shared<ScriptedExecutor>();
    {
        Back_Up_online runner(folder, executor);
        EXPECT_EQ(runner.StatusText, u"Not Start ");
        EXPECT_EQ(runner.TempCopyFolder, "C:\\Tarn6\\A1\\Mob");
        EXPECT_EQ(runner.DataFolder, "C:\\Tarn6\\A1");
        EXPECT_EQ(runner.ArchiveFolder, "D:\\AutoBack.bkx");
        EXPECT_EQ(runner.LedgerName, "A1");
        EXPECT_EQ(runner.IntervalMinutes, 1);
    }
    std::ofstream(folder / "setup.txt") << " t \r\nC:\\\xD8\xAF\r\narc\r\nB2\r\n15\r\n";
    Back_Up_online runner(folder, executor);
    EXPECT_EQ(runner.TempCopyFolder, " t ");
    EXPECT_EQ(runner.DataFolder, "C:\\\xD8\xAF");
    EXPECT_EQ(runner.LedgerName, "B2");
    EXPECT_EQ(runner.IntervalMinutes, 15);
    std::filesystem::remove_all(folder);
    platform::setAnsiCodePageForTesting("");
}

TEST(RunnerTest, ReportRunTakesRv1OrKeepsTheText) {
    auto executor = std::make_shared<ScriptedExecutor>();
    executor->outcomes = {{u"message"}, {std::nullopt}, {{}, true}};
    Back_Up_online runner("/nonexistent-folder", executor);
    runner.ReportRun();
    EXPECT_EQ(runner.StatusText, u"message");
    runner.ReportRun();
    EXPECT_EQ(runner.StatusText, u"message");
    EXPECT_THROW(runner.ReportRun(), std::runtime_error);
    EXPECT_EQ(runner.StatusText, u"message");
}

}  // namespace
}  // namespace tarn::agent
