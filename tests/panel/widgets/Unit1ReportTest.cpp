// The window's report buttons on the offscreen platform, with the designer and preview replaced
// by scripted stand-ins (the designer's Save is the real one): the default report, the log after
// each action, a report without "Re1", unsaved changes, errors, and an end asked for while the
// designer is open.
#include <gtest/gtest.h>

#include <QApplication>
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
#include "fakes/FakeServiceControl.h"
#include "panel/Unit1.h"
#include "platform/Clock.h"
#include "report/ReportModule.h"

namespace tarn::panel {
namespace {

namespace fs = std::filesystem;

using test::waitFor;

// Always returns the same moment and a steady count of zero, so every log's time line is the same.
class FixedClock final : public platform::Clock {
public:
    platform::LocalDateTime now() const override { return {{2024, 3, 20}, {9, 5, 7, 0}}; }
    std::uint64_t steadyMilliseconds() const override { return 0; }
};

// The modal windows' stand-in: counts the calls and runs what the test asks in their place.
class ScriptedWindows final : public ReportWindows {
public:
    // Runs onDesign on the live report, so a test can edit it, save it or act on the window while
    // the designer would be open.
    void designReport(engine::Report& report) override {
        ++designs;
        if (onDesign) {
            onDesign(report);
        }
    }
    // Always accepts the dialogs, so Print always goes on to preview.
    bool showDialogPages(engine::Report&) override { return true; }
    void previewReport(engine::Report& report) override {
        ++previews;
        // Keeps the number of pages prepared at preview time.
        previewedPages = report.preparedPages().size();
    }
    std::function<void(engine::Report&)> onDesign;
    int designs = 0;
    int previews = 0;
    std::size_t previewedPages = 0;
};

// Re1's TagStr is spliced in unescaped, so tagStr must be valid inside an XML attribute. extra is
// inserted after Re1 within the page. The script sets Re1.Text to "ran ok".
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

class Unit1ReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // A folder per test name and process id keeps tests and parallel runs from sharing files;
        // removing it first clears any leftovers.
        m_folder =
            fs::temp_directory_path() / ("tarn_unit1_report_" + std::string(info->name()) + "_" +
                                         std::to_string(QCoreApplication::applicationPid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        TForm1Options options;
        options.programFolder = m_folder;
        options.statusPort = 0;
        options.serviceControl = &m_control;
        options.clock = &m_clock;
        options.trayAvailable = true;
        options.alreadyRunningBox = [](QWidget*, const QString&) {};
        // Errors are collected instead of shown, so no modal box blocks the test and the tests can
        // check their text.
        options.errorBox = [this](QWidget*, const QString& text) { m_errors << text; };
        options.reportWindows = &m_windows;
        m_form = std::make_unique<TForm1>(std::move(options));
        // Created before show, so the close count starts at zero.
        m_closed = std::make_unique<QSignalSpy>(m_form.get(), &TForm1::formClosed);
        m_form->show();
        // Waits until the form's first-show handling has run, before any button is clicked.
        ASSERT_TRUE(waitFor([this] { return !m_form->FirstShow; }));
    }
    void TearDown() override {
        m_form.reset();
        fs::remove_all(m_folder);
    }

    void writeReport(const std::string& text) {
        std::ofstream(m_folder / "rep1.fr3", std::ios::binary) << text;
    }
    // The whole log is compared each time, so the tests also check that the log is replaced and
    // not appended to.
    QString log() const { return m_form->Memo1->toPlainText(); }
    QString time() const { return QString::fromStdU16String(platform::nowText(m_clock)); }

    fs::path m_folder;
    fakes::FakeServiceControl m_control;
    FixedClock m_clock;
    ScriptedWindows m_windows;
    QStringList m_errors;
    // Declared after the objects the options point to, so it is destroyed before them.
    std::unique_ptr<TForm1> m_form;
    std::unique_ptr<QSignalSpy> m_closed;
};

TEST_F(Unit1ReportTest, WithoutAFileDesignOpensTheDefaultReportAndSaveWritesRep1) {
    const fs::path file = m_folder / "rep1.fr3";
    // With no rep1.fr3, the designer gets the module's default report, already named rep1.fr3; the
    // real designer's Save writes it there.
    m_windows.onDesign = [&](engine::Report& report) {
        EXPECT_EQ(report.fileName(), file);
        EXPECT_NE(report.findObject(u"Memo1"), nullptr);  // the module's default report
        ui::DesignerDialog designer(report, m_form->frxDesigner1, m_form->frxDialogControls1,
                                    {m_form->frxDBDataset1});
        EXPECT_TRUE(designer.save());
    };
    m_form->Button2->click();
    EXPECT_EQ(m_windows.designs, 1);
    ASSERT_TRUE(fs::exists(file));
    engine::Report saved;
    ASSERT_TRUE(saved.loadFromFile(file));
    EXPECT_NE(saved.findObject(u"Re1"), nullptr);
    // The default report's Re1 has no TagStr: the time line and an empty line.
    EXPECT_EQ(log(), time() + QStringLiteral("\n"));
    // ResultView is the Re1 of the module's own report.
    EXPECT_EQ(m_form->ResultView, m_form->m_reportModule->report.findObject(u"Re1"));
    EXPECT_TRUE(m_errors.isEmpty());
}

TEST_F(Unit1ReportTest, RunWithTheDefaultReportLogsTheMessageItsScriptWrote) {
    const std::u16string stored =
        m_form->m_reportModule->report.findObject(u"Re1")->attribute(u"Text");
    m_form->Button4->click();
    ASSERT_TRUE(m_errors.isEmpty()) << m_errors.join(u'\n').toStdString();
    const std::u16string message =
        m_form->m_reportModule->report.findObject(u"Re1")->attribute(u"Text");
    EXPECT_NE(message, stored);
    QString expected = QString::fromStdU16String(message);
    // The script's Text may contain "\r\n", while the log's plain text uses "\n", so the expected
    // text is normalized.
    expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_EQ(log(), time() + QStringLiteral("\n") + expected);
    EXPECT_EQ(m_windows.designs + m_windows.previews, 0);
}

TEST_F(Unit1ReportTest, EachButtonLogsTheTimeAndItsPropertyOfRe1) {
    struct Case {
        // Pointers to members let one table click each button in turn.
        QPushButton* TForm1::*button;
        QString line;
    };
    const Case cases[] = {
        {&TForm1::Button2, QStringLiteral("the tag")},
        {&TForm1::Button3, QStringLiteral("the tag")},
        {&TForm1::Button4, QStringLiteral("ran ok")},
        {&TForm1::Button2, QStringLiteral("the tag")},
    };
    writeReport(reportFile("the tag"));
    for (const Case& row : cases) {
        (m_form.get()->*row.button)->click();
        // Button2 (Design) and Button3 (Print) log the tag, and Button4 (Run) logs the script's
        // "ran ok".
        EXPECT_EQ(log(), time() + QStringLiteral("\n") + row.line);
    }
    // Button2 was clicked twice and Button3 once, and its preview had one page.
    EXPECT_EQ(m_windows.designs, 2);
    EXPECT_EQ(m_windows.previews, 1);
    EXPECT_EQ(m_windows.previewedPages, 1U);
}

TEST_F(Unit1ReportTest, EmptyTagStrGivesTheTimeAndAnEmptyLine) {
    writeReport(reportFile(""));
    for (QPushButton* button : {m_form->Button2, m_form->Button3}) {
        // Setting "old" first shows that the log is replaced even when the second line is empty.
        m_form->Memo1->setPlainText(QStringLiteral("old"));
        button->click();
        EXPECT_EQ(log(), time() + QStringLiteral("\n"));
    }
}

TEST_F(Unit1ReportTest, AReportWithoutRe1LeavesTheLogUntouched) {
    writeReport(R"(<?xml version="1.0"?><TfrxReport><TfrxReportPage Name="Page1"/></TfrxReport>)");
    const QString before = log();
    // Without Re1, none of the buttons changes the log or sets ResultView, and none reports an
    // error.
    for (QPushButton* button : {m_form->Button2, m_form->Button3, m_form->Button4}) {
        button->click();
        EXPECT_EQ(log(), before);
        EXPECT_EQ(m_form->ResultView, nullptr);
    }
    EXPECT_TRUE(m_errors.isEmpty());
}

TEST_F(Unit1ReportTest, UnsavedChangesGoWhenTheFileExistsAndStayWhenItDoesNot) {
    m_windows.onDesign = [](engine::Report& report) {
        report.findObject(u"Re1")->setAttribute(u"TagStr", u"unsaved");
    };
    // With no file, the default report keeps the change, so the next Design logs "unsaved".
    m_form->Button2->click();  // no file: the default report takes the change
    m_windows.onDesign = nullptr;
    m_form->Button2->click();
    EXPECT_EQ(log(), time() + QStringLiteral("\nunsaved"));

    writeReport(reportFile("saved"));
    m_windows.onDesign = [](engine::Report& report) {
        report.findObject(u"Re1")->setAttribute(u"TagStr", u"unsaved");
    };
    // With rep1.fr3 present, each click reloads the file, so the change made in the designer is
    // dropped.
    m_form->Button2->click();
    m_windows.onDesign = nullptr;
    m_form->Button2->click();  // the file is loaded again: the change is gone
    EXPECT_EQ(log(), time() + QStringLiteral("\nsaved"));
}

TEST_F(Unit1ReportTest, EngineErrorsGoToTheErrorBoxAndSkipTheRest) {
    writeReport("<TfrxReport><broken");
    const QString before = log();
    m_form->Button2->click();
    // The designer is not opened, and the single error names the file.
    EXPECT_EQ(m_windows.designs, 0);
    ASSERT_EQ(m_errors.size(), 1);
    EXPECT_TRUE(m_errors.front().contains(QStringLiteral("rep1.fr3")))
        << m_errors.front().toStdString();
    // Adds a memo "Bad" with a broken expression; Run's error begins with the report's path.
    writeReport(reportFile("t", R"(<TfrxMemoView Name="Bad" Text="[1 +]"/>)"));
    m_form->Button4->click();
    ASSERT_EQ(m_errors.size(), 2);
    EXPECT_TRUE(
        m_errors.back().startsWith(QString::fromStdString((m_folder / "rep1.fr3").string())))
        << m_errors.back().toStdString();
    // Neither error wrote to the log.
    EXPECT_EQ(log(), before);
}

TEST_F(Unit1ReportTest, ExitWhileTheDesignerIsOpenEndsAfterItReturns) {
    writeReport(reportFile("tag"));
    // The end is asked for while the designer is open: the form must keep its report module and
    // stay open until the designer returns.
    m_windows.onDesign = [this](engine::Report& report) {
        m_form->N1Click();  // "خروج کامل" from the tray menu
        EXPECT_TRUE(m_form->m_reportModule != nullptr);
        EXPECT_EQ(m_closed->count(), 0);
        EXPECT_NE(report.findObject(u"Re1"), nullptr);  // still usable
    };
    m_form->Button2->click();
    // The action still finishes and logs once the designer returns.
    EXPECT_EQ(log(), time() + QStringLiteral("\ntag"));
    // The form then closes later through the event loop, and the module and ResultView are
    // cleared.
    ASSERT_TRUE(waitFor([this] { return m_closed->count() == 1; }));
    EXPECT_EQ(m_form->m_reportModule, nullptr);
    EXPECT_EQ(m_form->ResultView, nullptr);
}

TEST_F(Unit1ReportTest, ShowMessageOfAScriptIsAMessageBoxOverTheWindow) {
    writeReport(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<TfrxReport ScriptLanguage=\"C++Script\" ScriptText.Text=\"{ ShowMessage(&quot;"
        "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85&quot;); }\"><TfrxReportPage "
        "Name=\"Page1\"/></TfrxReport>\n");
    QString shown;
    // Queued before the click; it runs inside the modal box's own event loop, since the click
    // blocks while the box is open. It reads the text and accepts the box so that the click
    // returns. If no box appears, shown stays empty and the check below fails.
    QTimer::singleShot(0, [&] {
        waitFor([&] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); });
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box != nullptr) {
            shown = box->text();
            box->accept();
        }
    });
    m_form->Button4->click();
    EXPECT_EQ(shown, QStringLiteral("سلام"));
    EXPECT_TRUE(m_errors.isEmpty());
}

}  // namespace
}  // namespace tarn::panel
