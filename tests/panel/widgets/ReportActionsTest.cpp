// The report actions' order without any window: the file loaded when it exists, the action,
// "Re1" and the log lines; engine errors stop the steps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/report/ReportError.h"
#include "fakes/FixedClock.h"
#include "fakes/TempFolder.h"
#include "panel/ReportActions.h"

namespace tarn::panel {
namespace {

namespace fs = std::filesystem;

// Records what the actions ask of the windows, and in which state of the report.
class RecordingWindows final : public ReportWindows {
public:
    // Records "design N" with the number of prepared pages, so the tests see that Design opens the
    // designer on an unprepared report ("design 0").
    void designReport(engine::Report& report) override {
        steps.push_back("design " + std::to_string(report.preparedPages().size()));
    }
    // Records the report's file name and the error text, so a test can check that the designer
    // opened in place of a file that failed to load, and that the report kept that file's name.
    void designInsteadOfDamaged(engine::Report& report, const engine::ReportError& error) override {
        steps.push_back("design instead of " + report.fileName().filename().string() + " (" +
                        error.what() + ")");
    }
    // The returned acceptDialogs lets a test cancel the dialog pages; Print must then stop before
    // preparing and previewing.
    bool showDialogPages(engine::Report&) override {
        steps.push_back("dialogs");
        return acceptDialogs;
    }
    // The page count shows whether preparation ran before the preview; kReport's single page gives
    // "preview 1".
    void previewReport(engine::Report& report) override {
        steps.push_back("preview " + std::to_string(report.preparedPages().size()));
    }
    // Window calls in the order they happened; the tests clear it before each action they check.
    std::vector<std::string> steps;
    bool acceptDialogs = true;
};

// Re1 starts with Text "before" and TagStr "tag", and the script sets its Text to "after run".
// Design and Print log TagStr, so they give "tag", while Run logs Text after the script, so it
// gives "after run".
constexpr const char* kReport = R"(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport ScriptLanguage="PascalScript" ScriptText.Text="begin&#13;&#10;  Re1.Text := 'after run';&#13;&#10;end.">
  <TfrxReportPage Name="Page1" PaperWidth="210" PaperHeight="297">
    <TfrxMemoView Name="Re1" Left="0" Top="0" Width="100" Height="20" Text="before" TagStr="tag"/>
  </TfrxReportPage>
</TfrxReport>
)";

class ReportActionsTest : public ::testing::Test {
protected:
    void writeReport(const std::string& text) {
        // The temporary stream is flushed and closed at the end of this statement, so the whole
        // file is on disk before the next load; binary mode writes the text without newline
        // translation.
        std::ofstream(m_dir / "rep1.fr3", std::ios::binary) << text;
    }
    // The expected first log line, built from the same fixed clock that the actions receive.
    std::u16string time() const { return platform::nowText(m_clock); }

    fakes::TempFolder m_folder;
    // Binds to m_folder's path; this only works because m_folder is declared, and so initialized,
    // before it.
    const fs::path& m_dir = m_folder.path();
    fakes::FixedClock m_clock{{{2024, 3, 20}, {9, 5, 7, 0}}};
    engine::Report m_report;
    RecordingWindows m_windows;
};

TEST_F(ReportActionsTest, ReportFileNumberNamesTheFileInTheProgramFolder) {
    // The number goes between "rep" and ".fr3": 1 gives rep1.fr3 and 12 gives rep12.fr3.
    EXPECT_EQ(reportFilePath(m_dir, 1), m_dir / "rep1.fr3");
    EXPECT_EQ(reportFilePath(m_dir, 12), m_dir / "rep12.fr3");
    loadReportFile(m_report, m_dir, 1);
    EXPECT_EQ(m_report.fileName(), m_dir / "rep1.fr3");
}

// With no rep1.fr3, a report saved under another name keeps that name, so its next Save
// writes there and not the service's report; once rep1.fr3 exists, the buttons load it.
TEST_F(ReportActionsTest, AMissingReportFileLeavesTheNameTheReportWasSavedUnder) {
    m_report.setFileName(m_dir / "r2.fr3");
    loadReportFile(m_report, m_dir, 1);
    EXPECT_EQ(m_report.fileName(), m_dir / "r2.fr3");
    // Design on a missing file must not rename the report either.
    runReportAction(m_report, ReportAction::Design, m_dir, m_windows, m_clock);
    EXPECT_EQ(m_report.fileName(), m_dir / "r2.fr3");
    // Save writes under the kept name, and rep1.fr3 still does not exist afterwards.
    m_report.saveToFile();
    EXPECT_TRUE(fs::exists(m_dir / "r2.fr3"));
    EXPECT_FALSE(fs::exists(m_dir / "rep1.fr3"));
    writeReport(kReport);
    // Once rep1.fr3 exists, loading replaces both the name and the contents.
    loadReportFile(m_report, m_dir, 1);
    EXPECT_EQ(m_report.fileName(), m_dir / "rep1.fr3");
    EXPECT_NE(m_report.findObject(u"Re1"), nullptr);
}

TEST_F(ReportActionsTest, EachActionRunsItsStepsAndReadsItsProperty) {
    struct Case {
        ReportAction action;
        std::vector<std::string> steps;
        std::u16string line;
    };
    // Print shows the dialogs before previewing one page. Run calls no window and logs Re1's Text
    // after the script has changed it.
    const Case cases[] = {
        {ReportAction::Design, {"design 0"}, u"tag"},
        {ReportAction::Print, {"dialogs", "preview 1"}, u"tag"},
        {ReportAction::Run, {}, u"after run"},
    };
    writeReport(kReport);
    // m_report is shared by all rows, so each row runs on the report the previous action left
    // behind.
    for (const Case& row : cases) {
        m_windows.steps.clear();
        const ReportActionOutcome outcome =
            runReportAction(m_report, row.action, m_dir, m_windows, m_clock);
        EXPECT_EQ(m_windows.steps, row.steps);
        EXPECT_EQ(outcome.resultView, m_report.findObject(u"Re1"));
        ASSERT_TRUE(outcome.logLines.has_value());
        // Always exactly two lines: the clock's time text, then Re1's property.
        EXPECT_EQ(*outcome.logLines, (std::vector<std::u16string>{time(), row.line}));
    }
}

TEST_F(ReportActionsTest, PrintAndRunPrepareThroughTheGivenPreparation) {
    writeReport(kReport);
    // The given preparation records "prepare" and then prepares the report, so the preview still
    // sees one page.
    const ReportPreparation prepare = [this](engine::Report& report) {
        m_windows.steps.push_back("prepare");
        report.prepareReport(true);
    };
    // Design never prepares; Print prepares between the dialogs and the preview; Run prepares
    // without calling any window.
    for (const auto& [action, steps] :
         {std::pair{ReportAction::Design, std::vector<std::string>{"design 0"}},
          std::pair{ReportAction::Print,
                    std::vector<std::string>{"dialogs", "prepare", "preview 1"}},
          std::pair{ReportAction::Run, std::vector<std::string>{"prepare"}}}) {
        m_windows.steps.clear();
        runReportAction(m_report, action, m_dir, m_windows, m_clock, prepare);
        EXPECT_EQ(m_windows.steps, steps);
    }
}

TEST_F(ReportActionsTest, CancelledDialogsSkipPreparationAndPreview) {
    writeReport(kReport);
    m_windows.acceptDialogs = false;
    const ReportActionOutcome outcome =
        runReportAction(m_report, ReportAction::Print, m_dir, m_windows, m_clock);
    EXPECT_EQ(m_windows.steps, std::vector<std::string>{"dialogs"});
    // Nothing was prepared, yet the log is still written from TagStr, so logging does not depend
    // on the dialogs being accepted.
    EXPECT_TRUE(m_report.preparedPages().empty());
    EXPECT_EQ(*outcome.logLines, (std::vector<std::u16string>{time(), u"tag"}));
}

TEST_F(ReportActionsTest, NoRe1LeavesTheLogAlone) {
    writeReport(R"(<?xml version="1.0"?><TfrxReport><TfrxReportPage Name="Page1"/></TfrxReport>)");
    const ReportActionOutcome outcome =
        runReportAction(m_report, ReportAction::Run, m_dir, m_windows, m_clock);
    EXPECT_EQ(outcome.resultView, nullptr);
    // An empty optional, rather than an empty list, means the caller leaves its log as it was.
    EXPECT_FALSE(outcome.logLines.has_value());
}

TEST_F(ReportActionsTest, EngineErrorsStopTheRemainingSteps) {
    // Malformed XML: loading fails, so Print and Run throw before asking any window.
    writeReport("<TfrxReport><broken");
    for (ReportAction action : {ReportAction::Print, ReportAction::Run}) {
        EXPECT_THROW(runReportAction(m_report, action, m_dir, m_windows, m_clock),
                     engine::ReportError);
    }
    EXPECT_TRUE(m_windows.steps.empty());
    // The designer still opens, in place of the damaged file, which keeps its name.
    runReportAction(m_report, ReportAction::Design, m_dir, m_windows, m_clock);
    ASSERT_EQ(m_windows.steps.size(), 1U);
    // rfind at position 0 is a prefix test; the streamed text shows the recorded step if the test
    // fails.
    EXPECT_EQ(m_windows.steps.front().rfind("design instead of rep1.fr3 (", 0), 0U)
        << m_windows.steps.front();
    m_windows.steps.clear();
    // Well-formed XML whose script does not compile: Print shows the dialogs, then throws
    // ScriptError before previewing.
    writeReport(
        R"(<?xml version="1.0"?><TfrxReport ScriptLanguage="PascalScript" ScriptText.Text="begin x := ; end."><TfrxReportPage Name="Page1"/></TfrxReport>)");
    EXPECT_THROW(runReportAction(m_report, ReportAction::Print, m_dir, m_windows, m_clock),
                 script::ScriptError);
    EXPECT_EQ(m_windows.steps, std::vector<std::string>{"dialogs"});
}

}  // namespace
}  // namespace tarn::panel
