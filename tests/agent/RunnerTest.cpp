// The runner's settings as the service reads them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "AgentFakes.h"
#include "agent/ReportRunner.h"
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
        ReportRunner runner(folder, executor);
        EXPECT_EQ(runner.statusText, u"Not Start ");
        EXPECT_EQ(runner.tempCopyFolder, "C:\\Tarn6\\A1\\Mob");
        EXPECT_EQ(runner.dataFolder, "C:\\Tarn6\\A1");
        EXPECT_EQ(runner.archiveFolder, "D:\\AutoBack.bkx");
        EXPECT_EQ(runner.ledgerName, "A1");
        EXPECT_EQ(runner.intervalMinutes, 1);
    }
    std::ofstream(folder / "setup.txt") << " t \r\nC:\\\xD8\xAF\r\narc\r\nB2\r\n15\r\n";
    ReportRunner runner(folder, executor);
    EXPECT_EQ(runner.tempCopyFolder, " t ");
    EXPECT_EQ(runner.dataFolder, "C:\\\xD8\xAF");
    EXPECT_EQ(runner.ledgerName, "B2");
    EXPECT_EQ(runner.intervalMinutes, 15);
    std::filesystem::remove_all(folder);
    platform::setAnsiCodePageForTesting("");
}

TEST(RunnerTest, ReportRunTakesRv1OrKeepsTheText) {
    auto executor = std::make_shared<ScriptedExecutor>();
    executor->outcomes = {{u"message"}, {std::nullopt}, {{}, true}};
    ReportRunner runner("/nonexistent-folder", executor);
    runner.runReport();
    EXPECT_EQ(runner.statusText, u"message");
    runner.runReport();
    EXPECT_EQ(runner.statusText, u"message");
    EXPECT_THROW(runner.runReport(), std::runtime_error);
    EXPECT_EQ(runner.statusText, u"message");
}

}  // namespace
}  // namespace tarn::agent
