// The runner's settings as the service reads them, and its report run.
#include <gtest/gtest.h>

#include <fstream>

#include "AgentFakes.h"
#include "agent/ReportRunner.h"
#include "fakes/TempFolder.h"

namespace tarn::agent {
namespace {

TEST(RunnerTest, IntervalFromTheSettingsFileOrTheDefault) {
    fakes::TempFolder folder;
    auto executor = std::make_shared<ScriptedExecutor>();
    {
        ReportRunner runner(folder.path(), executor);
        EXPECT_EQ(runner.statusText, u"Not Start ");
        EXPECT_EQ(runner.intervalMinutes, 1);
        EXPECT_EQ(runner.reportFile(), folder.path() / "rep1.fr3");
    }
    std::ofstream(folder.path() / "setup.txt") << " t \r\nC:\\\xD8\xAF\r\narc\r\nB2\r\n15\r\n";
    EXPECT_EQ(ReportRunner(folder.path(), executor).intervalMinutes, 15);
}

TEST(RunnerTest, UnreadableSettingsFileIsNamedAndTheDefaultsStay) {
    fakes::TempFolder folder;
    // A directory exists at the settings path but cannot be read as a file, so this takes the
    // unreadable case, not the missing-file one.
    std::filesystem::create_directory(folder.path() / "setup.txt");
    testing::internal::CaptureStderr();
    ReportRunner runner(folder.path(), std::make_shared<ScriptedExecutor>());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(runner.intervalMinutes, 1);
    EXPECT_NE(log.find("cannot read the settings file " + (folder.path() / "setup.txt").string()),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Is a directory"), std::string::npos) << log;
    // The log must carry the system's reason, not a stream library's message naming basic_filebuf.
    EXPECT_EQ(log.find("basic_filebuf"), std::string::npos) << log;
}

TEST(RunnerTest, ReportRunTakesRv1OrKeepsTheText) {
    auto executor = std::make_shared<ScriptedExecutor>();
    // Three scripted runs in turn: Rv1 set, no Rv1, then a thrown error.
    executor->outcomes = {{u"message"}, {std::nullopt}, {{}, true}};
    // No settings file is found in this folder, so the runner starts from its defaults; the
    // scripted executor opens no report file.
    ReportRunner runner("/nonexistent-folder", executor);
    runner.runReport();
    EXPECT_EQ(runner.statusText, u"message");
    runner.runReport();
    // A run without Rv1 keeps the previous text instead of clearing it.
    EXPECT_EQ(runner.statusText, u"message");
    EXPECT_THROW(runner.runReport(), std::runtime_error);
    // The failed run leaves the text as it was, and its error reaches the caller.
    EXPECT_EQ(runner.statusText, u"message");
}

}  // namespace
}  // namespace tarn::agent
