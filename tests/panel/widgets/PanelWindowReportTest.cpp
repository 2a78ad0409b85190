// The window's report buttons on the offscreen platform, with the designer and preview replaced
// by scripted stand-ins (the designer's Save is the real one): the default report, the log after
// each action, a report without "Re1", unsaved changes, errors, an end asked for while the
// designer is open, and the run's progress window with its Cancel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "WidgetTestSupport.h"
#include "engine/ui/DesignerDialog.h"
#include "engine/ui/PersianWindows.h"
#include "engine/ui/UiTranslation.h"
#include "fakes/FakeServiceControl.h"
#include "fakes/FixedClock.h"
#include "fakes/TempFolder.h"
#include "panel/PanelWindow.h"
#include "platform/Clock.h"
#include "report/ReportModule.h"

namespace tarn::panel {
namespace {

namespace fs = std::filesystem;

using test::part;
using test::waitFor;

// The modal windows' stand-in: counts the calls and runs what the test asks in their place.
class ScriptedWindows final : public ReportWindows {
public:
    // Counts the design request and runs the test's hook on the very report the window loaded, so
    // a hook's edits and saves reach what the window logs afterwards.
    void designReport(engine::Report& report) override {
        ++designs;
        if (onDesign) {
            onDesign(report);
        }
    }
    void designInsteadOfDamaged(engine::Report&, const engine::ReportError&) override {
        ++damagedDesigns;
    }
    // Always answers true and shows nothing.
    bool showDialogPages(engine::Report&) override { return true; }
    // Records how many prepared pages the print button produced; no preview is shown.
    void previewReport(engine::Report& report) override {
        ++previews;
        previewedPages = report.preparedPages().size();
    }
    // Set per test; left empty, a design is only counted.
    std::function<void(engine::Report&)> onDesign;
    int designs = 0;
    int damagedDesigns = 0;
    int previews = 0;
    std::size_t previewedPages = 0;
};

std::string reportFile(const std::string& tagStr, const std::string& extra = {}) {
    return R"(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport ScriptLanguage="PascalScript" ScriptText.Text="begin&#13;&#10;  Re1.Text := 'ran ' + 'ok';&#13;&#10;end.">
  <TfrxReportPage Name="Page1" PaperWidth="210" PaperHeight="297">
    <TfrxMemoView Name="Re1" Left="0" Top="0" Width="100" Height="20" Text="file text" TagStr=")" +
           tagStr + R"("/>)" + extra + R"(
  </TfrxReportPage>
</TfrxReport>
)";
}

class PanelWindowReportTest : public ::testing::Test {
protected:
    // Points the window at the temporary folder, the fake control and the fixed clock, and swaps
    // both message boxes: the already-running box does nothing and the error box collects texts
    // into m_errors.
    void SetUp() override {
        PanelWindowOptions options;
        options.programFolder = m_folder;
        options.statusPort = 0;
        options.serviceControl = &m_control;
        options.clock = &m_clock;
        options.trayAvailable = true;
        options.alreadyRunningBox = [](QWidget*, const QString&) {};
        options.errorBox = [this](QWidget*, const QString& text) { m_errors << text; };
        options.reportWindows = &m_windows;
        m_form = std::make_unique<PanelWindow>(std::move(options));
        // The spy is made before show so it catches a formClosed fired at any later point,
        // including from an exit asked for inside the designer.
        m_closed = std::make_unique<QSignalSpy>(m_form.get(), &PanelWindow::formClosed);
        m_form->show();
        // Waits until the window reports its first show done before any button is clicked.
        ASSERT_TRUE(waitFor([this] { return !m_form->firstShowPending(); }));
    }
    // Destroys the window while the fakes, clock and folder it was given still exist.
    void TearDown() override { m_form.reset(); }

    // Writes rep1.fr3, the file the report buttons load from the program folder; the tests rely on
    // each click reading it afresh.
    void writeReport(const std::string& text) {
        std::ofstream(m_folder / "rep1.fr3", std::ios::binary) << text;
    }
    QString log() const { return part<QPlainTextEdit>(*m_form, "statusLog")->toPlainText(); }
    // The time line the window writes, computed from the same fixed clock so it matches every
    // click.
    QString time() const { return QString::fromStdU16String(platform::nowText(m_clock)); }

    fakes::TempFolder m_temp;
    // A reference into m_temp, valid because m_temp is declared, and so constructed, first.
    const fs::path& m_folder = m_temp.path();
    fakes::FakeServiceControl m_control;
    // A fixed instant, so time() gives the same text however long a test runs.
    fakes::FixedClock m_clock{{{2024, 3, 20}, {9, 5, 7, 0}}};
    ScriptedWindows m_windows;
    QStringList m_errors;
    std::unique_ptr<PanelWindow> m_form;
    std::unique_ptr<QSignalSpy> m_closed;
};

TEST_F(PanelWindowReportTest, WithoutAFileDesignOpensTheDefaultReportAndSaveWritesRep1) {
    const fs::path file = m_folder / "rep1.fr3";
    // Runs inside the design call: the report is already bound to rep1.fr3 though the file does
    // not exist yet, and the real designer's save creates it.
    m_windows.onDesign = [&](engine::Report& report) {
        EXPECT_EQ(report.fileName(), file);
        EXPECT_NE(report.findObject(u"Memo1"), nullptr);  // the module's default report
        ui::DesignerDialog designer(report, m_form->designerSettings(), m_form->dialogControls(),
                                    {m_form->dataSetEntry()});
        EXPECT_TRUE(designer.save());
    };
    part<QPushButton>(*m_form, "designButton")->click();
    EXPECT_EQ(m_windows.designs, 1);
    // The saved file must load back and still hold Re1, the object the buttons read.
    ASSERT_TRUE(fs::exists(file));
    engine::Report saved;
    ASSERT_TRUE(saved.loadFromFile(file));
    EXPECT_NE(saved.findObject(u"Re1"), nullptr);
    // The default report's Re1 has no TagStr: the time line and an empty line.
    EXPECT_EQ(log(), time() + QStringLiteral("\n"));
    // After a design the result view is the module's own Re1.
    EXPECT_EQ(m_form->resultView(), m_form->reportModule()->report.findObject(u"Re1"));
    EXPECT_TRUE(m_errors.isEmpty());
}

TEST_F(PanelWindowReportTest, RunWithTheDefaultReportLogsTheMessageItsScriptWrote) {
    // Re1's Text before the run, kept to prove the script changed it.
    const std::u16string stored =
        m_form->reportModule()->report.findObject(u"Re1")->attribute(u"Text");
    part<QPushButton>(*m_form, "runButton")->click();
    ASSERT_TRUE(m_errors.isEmpty()) << m_errors.join(u'\n').toStdString();
    const std::u16string message =
        m_form->reportModule()->report.findObject(u"Re1")->attribute(u"Text");
    EXPECT_NE(message, stored);
    QString expected = QString::fromStdU16String(message);
    // The log holds plain text with line feeds, so the script's CR LF pairs are compared as LF.
    expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_EQ(log(), time() + QStringLiteral("\n") + expected);
    // A run neither designs nor previews.
    EXPECT_EQ(m_windows.designs + m_windows.previews, 0);
}

TEST_F(PanelWindowReportTest, EachButtonLogsTheTimeAndItsPropertyOfRe1) {
    struct Case {
        const char* button;
        QString line;
    };
    // Design and print log Re1's TagStr, run logs the Text its script wrote; each click replaces
    // the log, so every row checks it whole, and the repeated design shows the run left nothing
    // behind.
    const Case cases[] = {
        {"designButton", QStringLiteral("the tag")},
        {"printButton", QStringLiteral("the tag")},
        {"runButton", QStringLiteral("ran ok")},
        {"designButton", QStringLiteral("the tag")},
    };
    writeReport(reportFile("the tag"));
    for (const Case& row : cases) {
        part<QPushButton>(*m_form, row.button)->click();
        EXPECT_EQ(log(), time() + QStringLiteral("\n") + row.line);
    }
    EXPECT_EQ(m_windows.designs, 2);
    EXPECT_EQ(m_windows.previews, 1);
    // The print button prepared exactly one page before the preview.
    EXPECT_EQ(m_windows.previewedPages, 1U);
}

TEST_F(PanelWindowReportTest, EmptyTagStrGivesTheTimeAndAnEmptyLine) {
    writeReport(reportFile(""));
    for (QPushButton* button :
         {part<QPushButton>(*m_form, "designButton"), part<QPushButton>(*m_form, "printButton")}) {
        // Fills the log first, so an empty tag is seen to replace it with the time and an empty
        // line.
        part<QPlainTextEdit>(*m_form, "statusLog")->setPlainText(QStringLiteral("old"));
        button->click();
        EXPECT_EQ(log(), time() + QStringLiteral("\n"));
    }
}

TEST_F(PanelWindowReportTest, AReportWithoutRe1LeavesTheLogUntouched) {
    // A valid report with a page and no Re1: every button runs without an error and without
    // touching the log or the result view.
    writeReport(R"(<?xml version="1.0"?><TfrxReport><TfrxReportPage Name="Page1"/></TfrxReport>)");
    const QString before = log();
    for (QPushButton* button :
         {part<QPushButton>(*m_form, "designButton"), part<QPushButton>(*m_form, "printButton"),
          part<QPushButton>(*m_form, "runButton")}) {
        button->click();
        EXPECT_EQ(log(), before);
        EXPECT_EQ(m_form->resultView(), nullptr);
    }
    EXPECT_TRUE(m_errors.isEmpty());
}

TEST_F(PanelWindowReportTest, UnsavedChangesGoWhenTheFileExistsAndStayWhenItDoesNot) {
    // No file exists yet, so the default report held by the module keeps the edit across designs
    // and the second design logs it.
    m_windows.onDesign = [](engine::Report& report) {
        report.findObject(u"Re1")->setAttribute(u"TagStr", u"unsaved");
    };
    part<QPushButton>(*m_form, "designButton")
        ->click();  // no file: the default report takes the change
    m_windows.onDesign = nullptr;
    part<QPushButton>(*m_form, "designButton")->click();
    EXPECT_EQ(log(), time() + QStringLiteral("\nunsaved"));

    // With a file present, each click loads it again, so the edit made in the first design is gone
    // by the second.
    writeReport(reportFile("saved"));
    m_windows.onDesign = [](engine::Report& report) {
        report.findObject(u"Re1")->setAttribute(u"TagStr", u"unsaved");
    };
    part<QPushButton>(*m_form, "designButton")->click();
    m_windows.onDesign = nullptr;
    part<QPushButton>(*m_form, "designButton")
        ->click();  // the file is loaded again: the change is gone
    EXPECT_EQ(log(), time() + QStringLiteral("\nsaved"));
}

TEST_F(PanelWindowReportTest, EngineErrorsGoToTheErrorBoxAndSkipTheRest) {
    // Not well-formed XML: the error names the file and the preview is skipped.
    writeReport("<TfrxReport><broken");
    const QString before = log();
    part<QPushButton>(*m_form, "printButton")->click();
    EXPECT_EQ(m_windows.previews, 0);
    ASSERT_EQ(m_errors.size(), 1);
    EXPECT_TRUE(m_errors.front().contains(QStringLiteral("rep1.fr3")))
        << m_errors.front().toStdString();
    writeReport(reportFile("t", R"(<TfrxMemoView Name="Bad" Text="[1 +]"/>)"));
    part<QPushButton>(*m_form, "runButton")->click();
    ASSERT_EQ(m_errors.size(), 2);
    // The memo's expression fails: the place is the memo's line in the report file.
    EXPECT_EQ(m_errors.back(), QString::fromStdString((m_folder / "rep1.fr3").string()) +
                                   QStringLiteral(", line 4, column 1: Bad: Expected expression "
                                                  "but found end of file"));
    // Neither failure touches the log.
    EXPECT_EQ(log(), before);
}

// An error in the report's script is placed in the script, not in the report file's lines.
TEST_F(PanelWindowReportTest, ScriptErrorNamesTheScriptLine) {
    writeReport(R"(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport ScriptLanguage="PascalScript" ScriptText.Text="var&#13;&#10;  n: Integer;&#13;&#10;begin&#13;&#10;  n := 1;&#13;&#10;  Re1.Text := 'a';&#13;&#10;  Re1.Text := Missing + n;&#13;&#10;end.">
  <TfrxReportPage Name="Page1"><TfrxMemoView Name="Re1" Text="x"/></TfrxReportPage>
</TfrxReport>
)");
    part<QPushButton>(*m_form, "runButton")->click();
    ASSERT_EQ(m_errors.size(), 1);
    EXPECT_EQ(m_errors.front(), QString::fromStdString((m_folder / "rep1.fr3").string()) +
                                    QStringLiteral(", script line 6, column 3: Unknown "
                                                   "identifier 'Missing'"));
}

// In Persian the error box says the same in Persian, the file, numbers and names isolated from
// the right-to-left sentence and the numbers in the locale's digits.
TEST_F(PanelWindowReportTest, ScriptErrorInPersianReadsRightToLeft) {
    writeReport(R"(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport ScriptLanguage="PascalScript" ScriptText.Text="begin&#13;&#10;  Re1.Text := Missing;&#13;&#10;end.">
  <TfrxReportPage Name="Page1"><TfrxMemoView Name="Re1" Text="x"/></TfrxReportPage>
</TfrxReport>
)");
    {
        // The Persian wording is in force only within this block, the click included.
        const ui::PersianWindows persian;
        part<QPushButton>(*m_form, "runButton")->click();
    }
    ASSERT_EQ(m_errors.size(), 1);
    // Wraps text in first-strong isolate and pop directional isolate marks, so the file name,
    // numbers and identifier keep their own direction inside the sentence.
    const auto isolated = [](const QString& text) { return QChar(0x2068) + text + QChar(0x2069); };
    const QChar rightToLeftMark(0x200F);
    EXPECT_EQ(m_errors.front(),
              rightToLeftMark + isolated(QString::fromStdString((m_folder / "rep1.fr3").string())) +
                  QStringLiteral("، سطر ") + isolated(QStringLiteral("۲")) +
                  QStringLiteral(" اسکریپت، ستون ") + isolated(QStringLiteral("۳")) +
                  QStringLiteral(": ") +
                  isolated(rightToLeftMark + QStringLiteral("شناسهٔ ناشناخته '") +
                           isolated(QStringLiteral("Missing")) + QLatin1Char('\'')))
        << m_errors.front().toStdString();
}

TEST_F(PanelWindowReportTest, ExitWhileTheDesignerIsOpenEndsAfterItReturns) {
    writeReport(reportFile("tag"));
    // Asked from inside the design, the exit must wait: the module and the report stay alive and
    // formClosed is not yet emitted.
    m_windows.onDesign = [this](engine::Report& report) {
        m_form->onExitTriggered();  // "خروج کامل" from the tray menu
        EXPECT_TRUE(m_form->reportModule() != nullptr);
        EXPECT_EQ(m_closed->count(), 0);
        EXPECT_NE(report.findObject(u"Re1"), nullptr);  // still usable
    };
    part<QPushButton>(*m_form, "designButton")->click();
    // The design's log line is still written before the window ends.
    EXPECT_EQ(log(), time() + QStringLiteral("\ntag"));
    // The close comes only after the design returns, and then the module and the result view are
    // released.
    ASSERT_TRUE(waitFor([this] { return m_closed->count() == 1; }));
    EXPECT_EQ(m_form->reportModule(), nullptr);
    EXPECT_EQ(m_form->resultView(), nullptr);
}

TEST_F(PanelWindowReportTest, ShowMessageOfAScriptIsAMessageBoxOverTheWindow) {
    writeReport(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<TfrxReport ScriptLanguage=\"C++Script\" ScriptText.Text=\"{ ShowMessage(&quot;"
        "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85&quot;); }\"><TfrxReportPage "
        "Name=\"Page1\"/></TfrxReport>\n");
    // The script runs on the run's worker thread; the box comes up on the window's thread, in
    // whichever event loop turns there, and is answered from a timer that fires in any of them.
    QString shown;
    // Polls for the active modal widget and answers it only when it is a message box, recording
    // its text before accepting.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->accept();
        }
    });
    answer.start(5);
    part<QPushButton>(*m_form, "runButton")->click();
    // The box shows the script's argument as readable text, and no error box appears.
    EXPECT_EQ(shown, QStringLiteral("سلام"));
    EXPECT_TRUE(m_errors.isEmpty());
}

// The run goes on while its window shows; Cancel there stops the script, and the panel is ready
// for the next run at once: no error box, the log as it was.
TEST_F(PanelWindowReportTest, AnEndlessRunShowsItsProgressAndCancelStopsIt) {
    // One endless loop per script language, so Cancel is checked against both engines.
    const std::string endless[] = {
        R"(<TfrxReport ScriptLanguage="PascalScript" ScriptText.Text="begin while true do ; end.">)",
        R"(<TfrxReport ScriptLanguage="C++Script" ScriptText.Text="{ while(1){} }">)",
    };
    for (const std::string& head : endless) {
        writeReport(head + R"(<TfrxReportPage Name="Page1"><TfrxMemoView Name="Re1" Text="x"/>)"
                           R"(</TfrxReportPage></TfrxReport>)");
        const QString before = log();
        QString shownText;
        QTimer cancel;
        // Acts once per run: only while the progress dialog is visible and before any text was
        // taken, recording its label and pressing Cancel.
        QObject::connect(&cancel, &QTimer::timeout, [&] {
            auto* dialog = m_form->findChild<QDialog*>(QStringLiteral("runProgressDialog"));
            if (dialog != nullptr && dialog->isVisible() && shownText.isEmpty()) {
                shownText = part<QLabel>(*dialog, "runProgressText")->text();
                part<QPushButton>(*dialog, "cancelRunButton")->click();
            }
        });
        cancel.start(5);
        part<QPushButton>(*m_form, "runButton")->click();
        cancel.stop();
        EXPECT_EQ(shownText, QStringLiteral("گزارش در حال اجراست...")) << head;
        EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(log(), before) << head;
        // The progress dialog no longer exists once the click returns.
        EXPECT_EQ(m_form->findChild<QDialog*>(QStringLiteral("runProgressDialog")), nullptr);
    }
    // A normal report runs and logs at once after the cancelled ones.
    writeReport(reportFile("t"));
    part<QPushButton>(*m_form, "runButton")->click();
    EXPECT_EQ(log(), time() + QStringLiteral("\nran ok"));
}

// An end asked for while a report runs stops the run, and the window closes after it.
TEST_F(PanelWindowReportTest, ExitDuringARunCancelsItAndEndsAfterIt) {
    // An endless script with no Re1, so only a cancel can end the run.
    writeReport(R"(<TfrxReport ScriptLanguage="C++Script" ScriptText.Text="{ while(1){} }">)"
                R"(<TfrxReportPage Name="Page1"/></TfrxReport>)");
    QTimer exit;
    exit.setSingleShot(true);
    QObject::connect(&exit, &QTimer::timeout, [this] { m_form->onExitTriggered(); });
    // A zero single shot fires in the first event loop turned after the click starts the run.
    exit.start(0);
    part<QPushButton>(*m_form, "runButton")->click();
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(QLatin1Char('\n')).toStdString();
    // The window closes after the cancelled run returns, and the report module is released.
    ASSERT_TRUE(waitFor([this] { return m_closed->count() == 1; }));
    EXPECT_EQ(m_form->reportModule(), nullptr);
}

}  // namespace
}  // namespace tarn::panel
