// The designer's Report and Page menus and the in-place memo editor, through the window on the
// offscreen platform (the QApplication comes from the preview tests of the same program): pages
// added and the last one kept, the variables editor's refusals, a picture chosen from a file,
// and the memo's text typed on the page kept through undo, never lost by Escape.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QFileDialog>
#include <QImage>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/report/PictureData.h"
#include "engine/ui/DesignCanvas.h"
#include "engine/ui/DesignerDialog.h"
#include "engine/ui/InPlaceMemoEditor.h"
#include "engine/ui/ModalAnswers.h"
#include "engine/ui/PersianWindows.h"
#include "engine/ui/ReportVariables.h"
#include "engine/ui/VariablesEditor.h"
#include "fakes/TempFolder.h"

namespace tarn::ui {
namespace {

namespace fs = std::filesystem;

// The report every test loads: one variable, Company, and one page whose title band Title1 holds
// Memo1, whose Text is two lines joined by the XML references for CR and LF. The tests therefore
// expect "first\nsecond" in the editor but "first\r\nsecond" in the report.
constexpr const char* kReportFile = R"(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport Version="4.15" ScriptLanguage="PascalScript" ScriptText.Text="begin&#13;&#10;end.">
  <Variables>
    <item Name="Company" Value="'Example Ltd'"/>
  </Variables>
  <TfrxReportPage Name="Page1" PaperWidth="210" PaperHeight="297" LeftMargin="10" TopMargin="10" RightMargin="10" BottomMargin="10">
    <TfrxReportTitle Name="Title1" Left="0" Top="20" Width="718" Height="60">
      <TfrxMemoView Name="Memo1" Left="10" Top="5" Width="200" Height="40" Text="first&#13;&#10;second"/>
    </TfrxReportTitle>
  </TfrxReportPage>
</TfrxReport>
)";

// Each test writes the report into its own temporary folder, loads it and opens a designer over it
// with default settings, no dialog controls and no data sets.
class DesignerReportActionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before loadFromFile reads it.
        std::ofstream(m_file, std::ios::binary) << kReportFile;
        m_report.loadFromFile(m_file);
        m_designer = std::make_unique<DesignerDialog>(
            m_report, DesignerSettings{}, DialogControls{}, std::vector<DataSetEntry>{});
        // Shown so that the canvas can take focus and the editor's isVisible() can report true.
        m_designer->show();
    }
    void TearDown() override { m_designer.reset(); }

    // Answers the next message box with the button; the text it showed, empty when none came.
    std::shared_ptr<QString> answerNextBox(QMessageBox::StandardButton button) {
        return answerNextMessageBox(m_designer.get(), button);
    }
    // The ASSERT returns only from this helper when the action is missing; the calling test goes
    // on, with the failure already recorded.
    void trigger(const char* action) {
        auto* found = m_designer->findChild<QAction*>(QLatin1String(action));
        ASSERT_NE(found, nullptr) << action;
        found->trigger();
    }
    // Always the canvas at index 0, which after a page move is whichever page now comes first.
    DesignCanvas* canvas() const { return m_designer->canvases().at(0); }
    // Read straight from the report, so it shows what the editor committed, with CR LF line ends.
    std::u16string memoText() const { return m_report.findObject(u"Memo1")->attribute(u"Text"); }
    // F2 on the selected memo; the editor that opens over it.
    InPlaceMemoEditor* openEditor() {
        // EXPECT rather than ASSERT, since gtest's fatal assertions need a function returning
        // void; callers ASSERT on the returned pointer instead.
        EXPECT_TRUE(m_designer->selectObject(u"Memo1"));
        canvas()->setFocus();
        QTest::keyClick(canvas(), Qt::Key_F2);
        // Null when F2 opened no editor.
        auto* editor = canvas()->findChild<InPlaceMemoEditor*>();
        EXPECT_NE(editor, nullptr);
        return editor;
    }

    // Declared before m_file, whose initializer uses it; members are initialized in declaration
    // order.
    fakes::TempFolder m_folder;
    fs::path m_file = m_folder / "rep1.fr3";
    engine::Report m_report;
    std::unique_ptr<DesignerDialog> m_designer;
};

TEST_F(DesignerReportActionsTest, TheInPlaceEditorKeepsTheTextThroughUndo) {
    InPlaceMemoEditor* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("first\nsecond"));
    // The editor must sit over the memo, so its geometry overlaps the memo's place on the canvas.
    EXPECT_TRUE(canvas()->placeOf(*m_report.findObject(u"Memo1")).intersects(editor->geometry()));
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("one"));
    QTest::keyClick(editor, Qt::Key_Return);  // a new line, not the end of the edit
    QTest::keyClicks(editor, QStringLiteral("two"));
    // Ctrl+Return ends the edit and commits: the editor's "one\ntwo" reaches the report as
    // "one\r\ntwo".
    QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(memoText(), u"one\r\ntwo");
    EXPECT_TRUE(m_designer->model().modified());
    // Deferred deletes are delivered here, after which no editor may be left on the canvas.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(canvas()->findChild<InPlaceMemoEditor*>(), nullptr);
    // A single undo brings back both the text and the unmodified state, so the whole edit is one
    // undo step.
    m_designer->undo();
    EXPECT_EQ(memoText(), u"first\r\nsecond");
    EXPECT_FALSE(m_designer->model().modified());
}

TEST_F(DesignerReportActionsTest, AClickElsewhereKeepsTheText) {
    InPlaceMemoEditor* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("clicked away"));
    // A click on the canvas outside the editor ends the edit and keeps the typed text rather than
    // dropping it.
    QTest::mouseClick(canvas(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(memoText(), u"clicked away");
}

// Escape never drops typed text without asking; unchanged text closes at once.
TEST_F(DesignerReportActionsTest, EscapeAsksBeforeTypedTextIsDropped) {
    // The answer given to the box, the memo text expected in the report afterwards, and whether
    // the editor stays open.
    struct Row {
        const char* name;
        QMessageBox::StandardButton answer;
        std::u16string memo;
        bool stillOpen;
    };
    const Row rows[] = {
        {"cancel goes on editing", QMessageBox::Cancel, u"first\r\nsecond", true},
        {"save keeps", QMessageBox::Save, u"typed", false},
        {"discard drops", QMessageBox::Discard, u"first\r\nsecond", false},
    };
    // Each row opens a fresh editor on the same memo; the end of the loop puts the report back, so
    // every row starts from "first\r\nsecond".
    for (const Row& row : rows) {
        InPlaceMemoEditor* editor = openEditor();
        ASSERT_NE(editor, nullptr) << row.name;
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("typed"));
        // Arranged before Escape because the box is modal; a non-empty text afterwards proves the
        // box was shown.
        std::shared_ptr<QString> asked = answerNextBox(row.answer);
        QTest::keyClick(editor, Qt::Key_Escape);
        EXPECT_FALSE(asked->isEmpty()) << row.name;
        EXPECT_EQ(memoText(), row.memo) << row.name;
        EXPECT_EQ(editor->isVisible(), row.stillOpen) << row.name;
        if (row.stillOpen) {
            EXPECT_EQ(editor->toPlainText(), QStringLiteral("typed")) << row.name;
            QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);  // the editor's own undo
            QTest::keyClick(editor, Qt::Key_Escape);  // unchanged again: closes without asking
            EXPECT_FALSE(editor->isVisible()) << row.name;
        }
        // Without this the closed editor could still be a child of the canvas, and the next row's
        // findChild might return it instead of the new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Only the Save row changes the report; undoing it restores the text for the next row.
        if (m_designer->model().modified()) {
            m_designer->undo();
        }
    }
}

TEST_F(DesignerReportActionsTest, PagesAreAddedMovedAndTheLastOneIsKept) {
    QTabWidget* tabs = m_designer->tabs();
    // The new page is named Page2 and becomes the current tab.
    trigger("NewPage");
    ASSERT_EQ(m_designer->canvases().size(), 2U);
    EXPECT_EQ(tabs->tabText(tabs->currentIndex()), QStringLiteral("Page2"));
    // The current page, Page2, moves before Page1, and the current tab follows it to index 0.
    trigger("MovePageEarlier");
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Page2"));
    EXPECT_EQ(tabs->currentIndex(), 0);

    // Answering No keeps both pages; the non-empty text shows the deletion was asked about first.
    std::shared_ptr<QString> asked = answerNextBox(QMessageBox::No);
    trigger("DeletePage");
    EXPECT_FALSE(asked->isEmpty());
    ASSERT_EQ(m_designer->canvases().size(), 2U);
    // Yes deletes the current page, Page2 at index 0, leaving Page1.
    asked = answerNextBox(QMessageBox::Yes);
    trigger("DeletePage");
    ASSERT_EQ(m_designer->canvases().size(), 1U);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Page1"));

    // With one page left the deletion is refused with a notice, which Ok closes.
    asked = answerNextBox(QMessageBox::Ok);
    trigger("DeletePage");
    EXPECT_FALSE(asked->isEmpty()) << "the last page is refused with a word why";
    EXPECT_EQ(m_designer->canvases().size(), 1U);
    // Undoing the delete, the move and the addition in turn: two pages, then the original order,
    // then Page1 alone, leaving the model unmodified.
    m_designer->undo();
    m_designer->undo();
    m_designer->undo();
    EXPECT_EQ(m_designer->canvases().size(), 1U);
    EXPECT_FALSE(m_designer->model().modified());
}

TEST_F(DesignerReportActionsTest, TheVariablesEditorRefusesATakenNameAndKeepsTheCell) {
    // The editor works on the designer's model, and its changes reach m_report, as
    // reportVariables(m_report) shows below.
    VariablesEditor editor(m_designer->model());
    QTableWidget* table = editor.table();
    // The one row is Company, from the loaded file.
    ASSERT_EQ(table->rowCount(), 1);
    editor.addRow();
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->item(1, 0)->text(), QStringLiteral("Variable1"));
    // "company" differs from Company only in case and is still refused, and the cell goes back to
    // Variable1.
    table->item(1, 0)->setText(QStringLiteral("company"));
    EXPECT_FALSE(editor.refusal().isEmpty());
    EXPECT_EQ(table->item(1, 0)->text(), QStringLiteral("Variable1"));
    table->item(1, 0)->setText(QStringLiteral("Region"));
    // The value cell is stored as the variable's expression, quotes included.
    table->item(1, 1)->setText(QStringLiteral("'North'"));
    EXPECT_TRUE(editor.refusal().isEmpty());
    const auto variables = reportVariables(m_report);
    ASSERT_EQ(variables.size(), 2U);
    EXPECT_EQ(variables[1].name, u"Region");
    EXPECT_EQ(variables[1].expression, u"'North'");
    // Deleting row 0, Company, leaves only Region.
    table->setCurrentCell(0, 0);
    editor.deleteCurrent();
    EXPECT_EQ(reportVariables(m_report).size(), 1U);
}

TEST_F(DesignerReportActionsTest, APictureChosenFromAFileIsInsertedIntoTheSelectedBand) {
    // Sixteen bytes with embedded zeros; the explicit length keeps std::string from stopping at
    // the first zero.
    const std::string png = std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    const fs::path picture = m_folder / "logo.png";
    std::ofstream(picture, std::ios::binary) << png;
    // The selected band becomes the parent of the inserted picture.
    ASSERT_TRUE(m_designer->selectObject(u"Title1"));
    // The file dialog the action opens is answered in advance with this path.
    answerNextFileDialog(m_designer.get(), picture);
    trigger("AddPicture");
    const engine::ReportObject* added = m_report.findObject(u"Picture1");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->parent()->name(), u"Title1");
    // The stored property data must decode back to exactly the bytes of the file.
    EXPECT_EQ(engine::pictureBytesFromPropData(added->attribute(u"Picture.PropData")), png);
    EXPECT_EQ(m_designer->selectedObject(), added);
}

// Run by scripts/screenshots.sh with TARN_SCREENSHOT_DIR set: saves, in English and in Persian,
// the designer with a picture, a check box and a memo open for typing on the page, with the
// Page menu open (designer-report[-fa].png), and the variables editor (variables[-fa].png).
TEST_F(DesignerReportActionsTest, DISABLED_ScreenshotOfTheReportActions) {
    // Because of the DISABLED_ prefix, gtest runs this only when asked to run disabled tests, and
    // even then it skips without the variable.
    const QString dir = qEnvironmentVariable("TARN_SCREENSHOT_DIR");
    if (dir.isEmpty()) {
        GTEST_SKIP() << "TARN_SCREENSHOT_DIR is not set";
    }
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(QColor(40, 110, 180));
    // The temporary QPainter ends when it is destroyed at the end of the statement, before the
    // image is encoded.
    QPainter(&image).fillRect(20, 20, 80, 40, QColor(250, 200, 60));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    DesignerModel& model = m_designer->model();
    engine::ReportObject& page = *model.reportPages().front();
    // Added through the fixture's designer, so m_report holds them and each designer built below
    // shows them.
    model.addPicture(page, std::string(png.constData(), std::size_t(png.size())), 500, 100);
    model.addObject(page, NewObjectKind::CheckBox, 300, 100);
    for (const bool persian : {false, true}) {
        // Declared before the pass's designer, so in the Persian pass it exists while the designer
        // is built and is destroyed after it.
        std::unique_ptr<PersianWindows> language;
        if (persian) {
            language = std::make_unique<PersianWindows>();
        }
        DesignerDialog designer(m_report, DesignerSettings{}, DialogControls{}, {});
        designer.resize(1200, 820);
        designer.show();
        designer.selectObject(u"Memo1");
        designer.editTextInPlace(*m_report.findObject(u"Memo1"));
        // Gives the window time to lay out and paint before it is grabbed.
        QTest::qWait(300);
        const QString suffix = persian ? QStringLiteral("-fa") : QString();
        auto* pages = designer.findChild<QToolButton*>(QStringLiteral("PageMenu"));
        ASSERT_NE(pages, nullptr);
        // Set up before showMenu, whose menu runs until it is closed; the lambda grabs the screen
        // and then closes the menu, which lets showMenu return.
        QTimer::singleShot(300, &designer, [&designer, pages, dir, suffix] {
            QMenu* menu = pages->menu();
            QPixmap shot = designer.grab();
            QPainter painter(&shot);
            // The menu is a separate popup that designer.grab() leaves out, so it is drawn onto
            // the shot at its own position mapped into the designer.
            painter.drawPixmap(designer.mapFromGlobal(menu->pos()), menu->grab());
            painter.end();
            EXPECT_TRUE(shot.save(dir + QStringLiteral("/designer-report") + suffix +
                                  QStringLiteral(".png")));
            menu->close();
        });
        pages->showMenu();
        // Opened over this pass's designer and its model, so it lists the report's variables in
        // the current language.
        VariablesEditor variables(designer.model(), &designer);
        variables.show();
        QTest::qWait(200);
        EXPECT_TRUE(variables.grab().save(dir + QStringLiteral("/variables") + suffix +
                                          QStringLiteral(".png")));
    }
}

}  // namespace
}  // namespace tarn::ui
