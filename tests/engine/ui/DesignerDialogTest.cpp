// The designer window on the offscreen platform (the QApplication comes from the preview
// tests of the same program): functions by category, the script check, the property list,
// deletion and Save to the report's file name, and the keys and buttons that could lose work.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "engine/report/Fr3Writer.h"
#include "engine/ui/DataTreeWidget.h"
#include "engine/ui/DesignCanvas.h"
#include "engine/ui/DesignerDialog.h"
#include "engine/ui/MemoEditorDialog.h"
#include "engine/ui/ModalAnswers.h"
#include "engine/ui/NumberSpinBox.h"
#include "engine/ui/PersianWindows.h"
#include "engine/ui/PropertyBrowser.h"
#include "engine/ui/SaveFileName.h"
#include "engine/ui/ScriptEditor.h"
#include "engine/ui/UiTranslation.h"
#include "fakes/TempFolder.h"
#include "report/ReportModule.h"

namespace tarn::ui {
namespace {

namespace fs = std::filesystem;

class DesignerDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_module.report.setFileName(m_dir / "rep1.fr3");
        m_designer =
            std::make_unique<DesignerDialog>(m_module.report, DesignerSettings{}, DialogControls{},
                                             std::vector<DataSetEntry>{DataSetEntry{}});
    }
    void TearDown() override { m_designer.reset(); }

    // Answers the next question box with the button; the text it asked, empty when none came.
    std::shared_ptr<QString> answerNextQuestion(QMessageBox::StandardButton button) {
        return answerNextMessageBox(m_designer.get(), button);
    }

    // Answers the next file dialog with the path, as if typed and accepted.
    void answerNextFileDialog(const fs::path& path) {
        ui::answerNextFileDialog(m_designer.get(), path);
    }

    template <typename Editor>
    Editor* editorOf(const char* property) const {
        auto* editor = qobject_cast<Editor*>(
            m_designer->propertyBrowser()->editorOf(QString::fromLatin1(property)));
        EXPECT_NE(editor, nullptr) << property;
        return editor;
    }
    // Types into a line editor as a user would and leaves it.
    static void typeInto(QLineEdit* line, const QString& text) {
        line->setFocus();
        line->selectAll();
        QTest::keyClicks(line, text);
        QTest::keyClick(line, Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    fakes::TempFolder m_folder;
    fs::path m_dir = m_folder.path();
    report::ReportModule m_module;
    std::unique_ptr<DesignerDialog> m_designer;
};

TEST_F(DesignerDialogTest, ListsTheRegisteredFunctionsByCategory) {
    QTreeWidget* tree = m_designer->functionTree();
    QList<QTreeWidgetItem*> tarn = tree->findItems(QStringLiteral("Tarn"), Qt::MatchExactly);
    ASSERT_EQ(tarn.size(), 1);
    ASSERT_EQ(tarn.front()->childCount(), 15);
    EXPECT_TRUE(tarn.front()->child(0)->text(0).startsWith(QStringLiteral("function ")));
    EXPECT_FALSE(tarn.front()->child(0)->text(1).isEmpty());
    EXPECT_TRUE(tarn.front()->isExpanded());
    // The engine's built-ins by their own categories, closed until opened.
    QList<QTreeWidgetItem*> dates = tree->findItems(QStringLiteral("Dates"), Qt::MatchExactly);
    ASSERT_EQ(dates.size(), 1);
    EXPECT_FALSE(dates.front()->isExpanded());
    QList<QTreeWidgetItem*> between = tree->findItems(QStringLiteral("DaysBetween(D1, D2)"),
                                                      Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(between.size(), 1);
    EXPECT_EQ(between.front()->parent(), dates.front());
    EXPECT_EQ(between.front()->text(1), QStringLiteral("Whole days between two date-times"));
    EXPECT_TRUE(m_designer->isModal());
    EXPECT_EQ(m_designer->canvases().size(), 1U);
    EXPECT_EQ(m_designer->tabs()->tabText(m_designer->tabs()->count() - 1),
              QStringLiteral("Script"));
}

// The bar under the pages lists what preparation does not lay out yet, and goes with the last
// such part.
TEST_F(DesignerDialogTest, TheWarningsBarListsWhatIsNotLaidOutYet) {
    auto* bar = m_designer->findChild<QListWidget*>(QStringLiteral("WarningsBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isHidden());
    m_designer.reset();
    m_module.report.loadFromFile(fs::path(TARN_ENGINE_TEST_DATA) / "bands" / "unhandled_parts.fr3");
    m_designer =
        std::make_unique<DesignerDialog>(m_module.report, DesignerSettings{}, DialogControls{},
                                         std::vector<DataSetEntry>{DataSetEntry{}});
    bar = m_designer->findChild<QListWidget*>(QStringLiteral("WarningsBar"));
    ASSERT_EQ(bar->count(), 8);
    EXPECT_FALSE(bar->isHidden());
    EXPECT_EQ(bar->item(3)->text(),
              QStringLiteral("Not laid out yet: M: AutoWidth True is not laid out yet"));
}

TEST_F(DesignerDialogTest, CheckReportsTheFirstSyntaxErrorWithItsLine) {
    EXPECT_EQ(m_designer->checkScript(), QStringLiteral("No errors."));
    m_designer->scriptEditor()->setPlainText(QStringLiteral("{\n  int a;\n  a = ;\n}"));
    const QString result = m_designer->checkScript();
    EXPECT_TRUE(result.startsWith(QStringLiteral("rep1.fr3, script line 3, column ")))
        << result.toStdString();
    EXPECT_EQ(m_designer->scriptEditor()->textCursor().blockNumber(), 2);
    EXPECT_EQ(m_designer->scriptEditor()->errorLine(), 3);
    EXPECT_EQ(m_designer->findChild<QLabel*>(QStringLiteral("CheckResult"))->text(), result);
    EXPECT_EQ(m_module.report.scriptText(), u"{\r\n  int a;\r\n  a = ;\r\n}");
}

// Run names the script's line and column as the panel does and marks the line; a memo's
// expression that fails is named by its memo, by Check as well as by Run.
TEST_F(DesignerDialogTest, RunAndCheckNameTheScriptPlaceOrTheMemo) {
    const QString script = m_designer->scriptEditor()->toPlainText();
    m_designer->scriptEditor()->setPlainText(QStringLiteral("{\n  int a;\n  a = ;\n}"));
    m_designer->scriptEditor()->goToLine(1);
    std::shared_ptr<QString> shown = answerNextQuestion(QMessageBox::Ok);
    m_designer->findChild<QAction*>(QStringLiteral("Run"))->trigger();
    EXPECT_TRUE(shown->startsWith(QStringLiteral("rep1.fr3, script line 3, column ")))
        << shown->toStdString();
    EXPECT_EQ(m_designer->scriptEditor()->errorLine(), 3);
    EXPECT_EQ(m_designer->scriptEditor()->textCursor().blockNumber(), 2);
    EXPECT_EQ(m_designer->tabs()->currentIndex(), m_designer->tabs()->count() - 1);  // Script
    EXPECT_EQ(m_designer->checkScript(), *shown);

    m_designer->scriptEditor()->setPlainText(script);
    m_designer->model().setProperty(*m_module.report.findObject(u"Memo1"), u"Text",
                                    u"Total [Missing(]");
    const QString memo = m_designer->checkScript();
    EXPECT_TRUE(memo.startsWith(QStringLiteral("Memo1: "))) << memo.toStdString();
    shown = answerNextQuestion(QMessageBox::Ok);
    m_designer->findChild<QAction*>(QStringLiteral("Run"))->trigger();
    EXPECT_EQ(*shown, memo);
}

// After a damaged rep1.fr3 the designer shows a new report under that name; the file stays as
// it is until a save the author confirms.
TEST_F(DesignerDialogTest, ADamagedFileIsReplacedOnlyWhenTheAuthorConfirms) {
    const fs::path file = m_dir / "rep1.fr3";
    std::ofstream(file) << "<TfrxReport><broken";
    m_designer->startOverDamagedFile();
    EXPECT_EQ(m_module.report.fileName(), file);
    EXPECT_EQ(m_module.report.findObject(u"Re1"), nullptr);  // a new report, not the old one
    EXPECT_EQ(m_designer->canvases().size(), 1U);
    EXPECT_FALSE(m_designer->model().modified());
    EXPECT_TRUE(m_designer->windowTitle().endsWith(QStringLiteral("rep1.fr3")))
        << m_designer->windowTitle().toStdString();

    std::shared_ptr<QString> asked = answerNextQuestion(QMessageBox::No);
    EXPECT_FALSE(m_designer->save());
    EXPECT_EQ(*asked, QStringLiteral("rep1.fr3 could not be read. Replace it with this report?"));
    std::ifstream damaged(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(damaged), {}), "<TfrxReport><broken");

    asked = answerNextQuestion(QMessageBox::Yes);
    EXPECT_TRUE(m_designer->save());
    EXPECT_FALSE(asked->isEmpty());
    engine::Report reread;
    EXPECT_TRUE(reread.loadFromFile(file));
    EXPECT_FALSE(m_designer->model().asksBeforeReplacing());
}

TEST_F(DesignerDialogTest, PropertyEditsDeletionAndSaveReachTheFile) {
    m_designer->show();
    ASSERT_TRUE(m_designer->selectObject(u"Re1"));
    typeInto(editorOf<QLineEdit>("TagStr"), QStringLiteral("Edited"));
    EXPECT_EQ(m_module.report.findObject(u"Re1")->attribute(u"TagStr"), u"Edited");
    ASSERT_TRUE(m_designer->selectObject(u"Memo1"));
    m_designer->deleteSelected();
    EXPECT_EQ(m_module.report.findObject(u"Memo1"), nullptr);
    EXPECT_EQ(m_designer->canvases().size(), 1U);
    ASSERT_TRUE(m_designer->save());
    engine::Report reloaded;
    ASSERT_TRUE(reloaded.loadFromFile(m_dir / "rep1.fr3"));
    EXPECT_EQ(reloaded.findObject(u"Re1")->attribute(u"TagStr"), u"Edited");
    EXPECT_EQ(reloaded.findObject(u"Memo1"), nullptr);
    EXPECT_EQ(reloaded.scriptText(), m_module.report.scriptText());
}

TEST_F(DesignerDialogTest, MouseMovesTheSelectedObject) {
    m_designer->show();
    DesignCanvas* canvas = m_designer->canvases().front();
    const engine::ReportObject& re1 = *m_module.report.findObject(u"Re1");
    const double left = re1.left();
    const engine::PixelRect place = DesignerModel::paperRect(re1);
    const QPoint inside = canvas->toWidget({place.left + 10, place.top + 10}).toPoint();
    QTest::mousePress(canvas, Qt::LeftButton, {}, inside);
    EXPECT_EQ(canvas->selected(), &re1);
    QTest::mouseMove(canvas, inside + QPoint(static_cast<int>(20 * canvas->scale()), 0));
    QTest::mouseRelease(canvas, Qt::LeftButton, {},
                        inside + QPoint(static_cast<int>(20 * canvas->scale()), 0));
    EXPECT_GT(re1.left(), left + 10);
    EXPECT_TRUE(m_designer->model().modified());
}

TEST_F(DesignerDialogTest, ScriptEditsReachTheReportAsTheyAreMade) {
    m_designer->show();
    m_designer->tabs()->setCurrentIndex(m_designer->tabs()->count() - 1);
    m_designer->scriptEditor()->setFocus();
    const std::u16string before = m_module.report.scriptText();
    QTest::keyClicks(m_designer->scriptEditor(), QStringLiteral("x"));
    EXPECT_EQ(m_module.report.scriptText(), u"x" + before);
    EXPECT_TRUE(m_designer->model().modified());
    m_designer->undo();  // the editor's own undo, not the objects'
    EXPECT_EQ(m_module.report.scriptText(), before);
}

TEST_F(DesignerDialogTest, EscapeWithChangesAsksAndCancelKeepsTheWindow) {
    m_designer->show();
    ASSERT_TRUE(m_designer->selectObject(u"Re1"));
    m_designer->model().moveObject(*m_designer->selectedObject(), 8, 0);
    auto asked = answerNextQuestion(QMessageBox::Cancel);
    QTest::keyClick(m_designer.get(), Qt::Key_Escape);
    EXPECT_FALSE(asked->isEmpty());
    EXPECT_TRUE(m_designer->isVisible());
    EXPECT_TRUE(m_designer->model().modified());

    // Discard closes and leaves the report as its file (here: the default report) had it.
    const double left = m_module.report.findObject(u"Re1")->left();
    asked = answerNextQuestion(QMessageBox::Discard);
    QTest::keyClick(m_designer.get(), Qt::Key_Escape);
    EXPECT_FALSE(asked->isEmpty());
    EXPECT_FALSE(m_designer->isVisible());
    EXPECT_EQ(m_module.report.findObject(u"Re1")->left(), left - 8);
    EXPECT_FALSE(fs::exists(m_dir / "rep1.fr3"));
}

TEST_F(DesignerDialogTest, ClosingWithChangesCanSaveThem) {
    m_designer->show();
    ASSERT_TRUE(m_designer->selectObject(u"Re1"));
    m_designer->model().setProperty(*m_designer->selectedObject(), u"TagStr", u"kept");
    auto asked = answerNextQuestion(QMessageBox::Save);
    EXPECT_TRUE(m_designer->close());
    EXPECT_FALSE(asked->isEmpty());
    engine::Report saved;
    ASSERT_TRUE(saved.loadFromFile(m_dir / "rep1.fr3"));
    EXPECT_EQ(saved.findObject(u"Re1")->attribute(u"TagStr"), u"kept");
}

TEST_F(DesignerDialogTest, EscapeWhileTypingAPropertyAsksAndSavesIt) {
    m_designer->show();
    m_designer->activateWindow();
    ASSERT_TRUE(m_designer->selectObject(u"Re1"));
    auto* tag = editorOf<QLineEdit>("TagStr");
    tag->setFocus();
    QTest::keyClicks(tag, QStringLiteral("typed"));
    ASSERT_FALSE(m_designer->model().modified());  // not written until the editor is left
    auto asked = answerNextQuestion(QMessageBox::Save);
    QTest::keyClick(tag, Qt::Key_Escape);
    EXPECT_FALSE(asked->isEmpty());
    EXPECT_FALSE(m_designer->isVisible());
    engine::Report saved;
    ASSERT_TRUE(saved.loadFromFile(m_dir / "rep1.fr3"));
    EXPECT_EQ(saved.findObject(u"Re1")->attribute(u"TagStr"), u"typed");
}

TEST_F(DesignerDialogTest, ClosingWithoutChangesAsksNothing) {
    m_designer->show();
    auto asked = answerNextQuestion(QMessageBox::Cancel);
    EXPECT_TRUE(m_designer->close());
    QTest::qWait(30);
    EXPECT_TRUE(asked->isEmpty());
}

TEST_F(DesignerDialogTest, NewAsksFirstAndForgetsTheFileName) {
    m_designer->show();
    m_designer->scriptEditor()->setPlainText(QStringLiteral("begin\n  Rv1 := 'x';\nend."));
    auto asked = answerNextQuestion(QMessageBox::Cancel);
    m_designer->findChild<QAction*>(QStringLiteral("New"))->trigger();
    EXPECT_FALSE(asked->isEmpty());
    EXPECT_NE(m_module.report.findObject(u"Re1"), nullptr);
    EXPECT_EQ(m_module.report.fileName(), m_dir / "rep1.fr3");

    asked = answerNextQuestion(QMessageBox::Discard);
    m_designer->findChild<QAction*>(QStringLiteral("New"))->trigger();
    EXPECT_EQ(m_module.report.findObject(u"Re1"), nullptr);
    EXPECT_TRUE(m_module.report.fileName().empty());
    EXPECT_TRUE(m_designer->windowTitle().contains(QStringLiteral("Untitled")));
    EXPECT_FALSE(fs::exists(m_dir / "rep1.fr3"));
}

TEST_F(DesignerDialogTest, DeleteInAPropertyCellLeavesTheObject) {
    m_designer->show();
    ASSERT_TRUE(m_designer->selectObject(u"Re1"));
    auto* editor = editorOf<QLineEdit>("TagStr");
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("abc"));
    editor->setFocus();
    editor->home(false);
    QTest::keyClick(editor, Qt::Key_Delete);
    EXPECT_NE(m_module.report.findObject(u"Re1"), nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("bc"));

    // On the page with the focus, Delete removes the selection; Undo brings it back.
    DesignCanvas* canvas = m_designer->canvases().front();
    ASSERT_TRUE(m_designer->selectObject(u"Re1"));
    canvas->setFocus();
    QTest::keyClick(canvas, Qt::Key_Delete);
    EXPECT_EQ(m_module.report.findObject(u"Re1"), nullptr);
    m_designer->undo();
    EXPECT_NE(m_module.report.findObject(u"Re1"), nullptr);
}

// Each editor of the inspector writes its property as the file spells it; properties the file
// lacks are added.
TEST_F(DesignerDialogTest, InspectorEditorsWriteTheirAttributes) {
    m_designer->show();
    ASSERT_TRUE(m_designer->selectObject(u"Re1"));
    const engine::ReportObject* re1 = m_module.report.findObject(u"Re1");
    const auto refreshed = [&] {
        QCoreApplication::processEvents();
        re1 = m_module.report.findObject(u"Re1");
    };
    editorOf<QCheckBox>("RTLReading")->setChecked(true);
    refreshed();
    EXPECT_EQ(re1->attribute(u"RTLReading"), u"True");
    auto* align = editorOf<QComboBox>("HAlign");
    align->setCurrentText(QStringLiteral("haRight"));
    emit align->activated(align->currentIndex());
    refreshed();
    EXPECT_EQ(re1->attribute(u"HAlign"), u"haRight");
    auto* frame = m_designer->propertyBrowser()->editorOf(QStringLiteral("Frame.Typ"));
    frame->findChild<QCheckBox*>(QStringLiteral("Left"))->setChecked(true);
    refreshed();
    frame = m_designer->propertyBrowser()->editorOf(QStringLiteral("Frame.Typ"));
    frame->findChild<QCheckBox*>(QStringLiteral("Bottom"))->setChecked(true);
    refreshed();
    EXPECT_EQ(re1->attribute(u"Frame.Typ"), u"9");
    auto* color = editorOf<QToolButton>("Color");
    color->menu()->findChild<QAction*>(QStringLiteral("NoColor"))->trigger();
    refreshed();
    EXPECT_EQ(re1->attribute(u"Color"), u"536870911");
    auto* format = editorOf<QComboBox>("DisplayFormat.FormatStr");
    typeInto(format->lineEdit(), QStringLiteral("#,##0.00"));
    refreshed();
    EXPECT_EQ(re1->attribute(u"DisplayFormat.FormatStr"), u"#,##0.00");

    // Lengths: two decimals in the designer's unit, the file keeps pixels.
    const double oldLeft = re1->left();
    auto* left = editorOf<QDoubleSpinBox>("Left");
    EXPECT_EQ(left->suffix(), QStringLiteral(" mm"));
    left->setValue(20);
    emit left->editingFinished();
    refreshed();
    EXPECT_NEAR(re1->left(), 20 * engine::kPixelsPerMm, 1e-6);
    m_designer->findChild<QComboBox*>(QStringLiteral("DesignUnit"))->setCurrentIndex(2);
    EXPECT_EQ(editorOf<QDoubleSpinBox>("Left")->suffix(), QStringLiteral(" in"));
    EXPECT_NEAR(editorOf<QDoubleSpinBox>("Left")->value(), 0.79, 1e-9);

    // Each edit is one step back.
    m_designer->undo();
    refreshed();
    EXPECT_EQ(re1->left(), oldLeft);
    EXPECT_EQ(re1->attribute(u"DisplayFormat.FormatStr"), u"#,##0.00");
    m_designer->undo();
    refreshed();
    EXPECT_FALSE(re1->hasAttribute(u"DisplayFormat.FormatStr"));
}

// Runs the action once the modal dialog of the type is up, then lets the caller go on.
template <typename Modal>
void whenModal(QObject* owner, std::function<void(Modal*)> action) {
    auto* timer = new QTimer(owner);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action] {
        if (auto* modal = qobject_cast<Modal*>(QApplication::activeModalWidget())) {
            timer->stop();
            action(modal);
            timer->deleteLater();
        }
    });
    timer->start(10);
}

TEST_F(DesignerDialogTest, FontAndColourDialogsWriteTheirProperties) {
    if (!QFontDatabase::hasFamily(QStringLiteral("DejaVu Serif"))) {
        GTEST_SKIP() << "the font the dialog chooses is not installed here";
    }
    m_designer->show();
    ASSERT_TRUE(m_designer->selectObject(u"Re1"));
    whenModal<QFontDialog>(m_designer.get(), [](QFontDialog* dialog) {
        QFont chosen(QStringLiteral("DejaVu Serif"));
        chosen.setPointSizeF(12);
        chosen.setBold(true);
        chosen.setItalic(true);
        dialog->setCurrentFont(chosen);
        dialog->accept();
    });
    editorOf<QToolButton>("Font.Name")->click();
    const engine::ReportObject* re1 = m_module.report.findObject(u"Re1");
    EXPECT_EQ(re1->attribute(u"Font.Name"), u"DejaVu Serif");
    EXPECT_EQ(re1->attribute(u"Font.Height"), u"-16");
    EXPECT_EQ(re1->attribute(u"Font.Style"), u"3");
    EXPECT_EQ(re1->attribute(u"ParentFont"), u"False");
    m_designer->undo();  // the font is one step
    EXPECT_NE(m_module.report.findObject(u"Re1")->attribute(u"Font.Name"), u"DejaVu Serif");

    ASSERT_TRUE(m_designer->selectObject(u"Re1"));
    whenModal<QColorDialog>(m_designer.get(), [](QColorDialog* dialog) {
        dialog->setCurrentColor(QColor(0x12, 0x34, 0x56));
        dialog->accept();
    });
    editorOf<QToolButton>("Frame.Color")
        ->menu()
        ->findChild<QAction*>(QStringLiteral("ChooseColor"))
        ->trigger();
    // Report files hold colours as BGR numbers.
    EXPECT_EQ(m_module.report.findObject(u"Re1")->attribute(u"Frame.Color"),
              QString::number(0x563412).toStdU16String());
}

TEST_F(DesignerDialogTest, UnknownPropertiesStayEditableAsText) {
    m_designer->show();
    ASSERT_TRUE(m_designer->selectObject(u"Re1"));
    m_designer->model().setProperty(*m_designer->selectedObject(), u"Vendor.Extra", u"1");
    ASSERT_TRUE(m_designer->selectObject(u"Re1"));
    typeInto(editorOf<QLineEdit>("Vendor.Extra"), QStringLiteral("2"));
    EXPECT_EQ(m_module.report.findObject(u"Re1")->attribute(u"Vendor.Extra"), u"2");
    // A name already taken is refused.
    typeInto(editorOf<QLineEdit>("Name"), QStringLiteral("Memo1"));
    EXPECT_NE(m_module.report.findObject(u"Re1"), nullptr);
}

TEST_F(DesignerDialogTest, ClickOnTheEmptyPageShowsPageSetup) {
    m_designer->show();
    DesignCanvas* canvas = m_designer->canvases().front();
    const int oldWidth = canvas->width();
    QTest::mouseClick(canvas, Qt::LeftButton, {},
                      QPoint(canvas->width() / 2, canvas->height() - 60));
    EXPECT_EQ(canvas->selected(), &canvas->page());
    auto* paper = editorOf<QComboBox>("PaperSize");
    paper->setCurrentIndex(paper->findText(QStringLiteral("A5")));
    emit paper->activated(paper->currentIndex());
    QCoreApplication::processEvents();
    EXPECT_EQ(canvas->page().attribute(u"PaperWidth"), u"148");
    EXPECT_LT(canvas->width(), oldWidth);
    auto* orientation = editorOf<QComboBox>("Orientation");
    orientation->setCurrentIndex(1);
    emit orientation->activated(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(canvas->page().attribute(u"PaperWidth"), u"210");
    EXPECT_EQ(canvas->page().attribute(u"Orientation"), u"poLandscape");
    auto* margin = editorOf<QDoubleSpinBox>("LeftMargin");
    margin->setValue(15);
    emit margin->editingFinished();
    EXPECT_EQ(canvas->page().attribute(u"LeftMargin"), u"15");
    // Delete on the page itself removes nothing.
    canvas->setFocus();
    QTest::keyClick(canvas, Qt::Key_Delete);
    EXPECT_EQ(m_designer->model().reportPages().size(), 1U);
}

// In a Persian locale a length takes "." as well as "٫" and Persian digits; text that is no
// number marks the field and leaves the value, never read as another number.
TEST(DesignerDialogLocaleTest, LengthsTakeThePersianAndTheAsciiDecimalSign) {
    const QLocale before;
    QLocale::setDefault(QLocale(QStringLiteral("fa_IR")));
    report::ReportModule module;
    DesignerDialog designer(module.report, DesignerSettings{}, DialogControls{}, {});
    designer.show();
    struct Typed {
        const char16_t* text;
        double millimetres;  // what Left holds afterwards
        bool refused;
    };
    const Typed cases[] = {
        {u"12.5", 12.5, false}, {u"۱۳٫۲۵", 13.25, false}, {u"8٫5", 8.5, false},
        {u"12,5", 8.5, true},   {u"1.2.3", 8.5, true},    {u"7", 7, false},
    };
    for (const Typed& row : cases) {
        const QString text = QString::fromUtf16(row.text);
        ASSERT_TRUE(designer.selectObject(u"Re1"));
        QCoreApplication::processEvents();
        auto* left = qobject_cast<NumberSpinBox*>(
            designer.propertyBrowser()->editorOf(QStringLiteral("Left")));
        ASSERT_NE(left, nullptr);
        left->setFocus();
        left->selectAll();
        // QTest types ASCII keys only; Persian text goes in as an input method would put it.
        if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 128; })) {
            QTest::keyClicks(left, text);
        } else {
            left->findChild<QLineEdit*>()->insert(text);
        }
        QTest::keyClick(left, Qt::Key_Return);
        EXPECT_EQ(left->refused(), row.refused) << text.toStdString();
        QCoreApplication::processEvents();
        EXPECT_NEAR(module.report.findObject(u"Re1")->left() / engine::kPixelsPerMm,
                    row.millimetres, 1e-6)
            << text.toStdString();
    }
    QLocale::setDefault(before);
}

TEST_F(DesignerDialogTest, MemoEditorInsertsAtTheCursorAndSwitchesDirection) {
    engine::Report report;
    report.document().setVariable(u"Company", u"'Example Ltd'");
    const std::u16string none[] = {u"frxDBDataset1"};
    MemoEditorDialog editor(QStringLiteral("Total: \r\nend"), true, insertablesOf(report, none));
    EXPECT_TRUE(editor.rightToLeft());
    EXPECT_EQ(editor.editor()->document()->defaultTextOption().textDirection(), Qt::RightToLeft);
    QTextCursor cursor = editor.editor()->textCursor();
    cursor.setPosition(7);
    editor.editor()->setTextCursor(cursor);
    const auto items = editor.insertables()->findItems(QStringLiteral("Page#"),
                                                       Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(items.size(), 1);
    editor.insertItem(items.front());
    EXPECT_EQ(editor.text(), QStringLiteral("Total: [Page#]\r\nend"));
    EXPECT_EQ(editor.insertables()
                  ->findItems(QStringLiteral("Company"), Qt::MatchExactly | Qt::MatchRecursive)
                  .size(),
              1);
    EXPECT_EQ(editor.insertables()
                  ->findItems(QStringLiteral("Text"), Qt::MatchExactly | Qt::MatchRecursive)
                  .size(),
              1);  // the built-ins' category
    editor.setRightToLeft(false);
    EXPECT_FALSE(editor.rightToLeft());
    EXPECT_EQ(editor.editor()->document()->defaultTextOption().textDirection(), Qt::LeftToRight);
}

// A memo's text of one line is edited in place; one of several lines is read-only there, looks
// it, and is edited with "..." only.
TEST_F(DesignerDialogTest, InspectorEditsATextOfOneLineInPlace) {
    m_designer->show();
    m_designer->model().setProperty(*m_module.report.findObject(u"Memo1"), u"Text", u"one");
    ASSERT_TRUE(m_designer->selectObject(u"Memo1"));
    const auto textLine = [this] {
        return m_designer->propertyBrowser()
            ->editorOf(QStringLiteral("Text"))
            ->findChild<QLineEdit*>(QStringLiteral("TextLine"));
    };
    ASSERT_FALSE(textLine()->isReadOnly());
    typeInto(textLine(), QStringLiteral("Typed in place"));
    QCoreApplication::processEvents();
    EXPECT_EQ(m_module.report.findObject(u"Memo1")->attribute(u"Text"), u"Typed in place");
    m_designer->undo();
    EXPECT_EQ(m_module.report.findObject(u"Memo1")->attribute(u"Text"), u"one");
    m_designer->model().setProperty(*m_module.report.findObject(u"Memo1"), u"Text",
                                    u"two\r\nlines");
    m_designer->propertyBrowser()->showObject(m_module.report.findObject(u"Memo1"));
    EXPECT_TRUE(textLine()->isReadOnly());
    EXPECT_EQ(textLine()->focusPolicy(), Qt::NoFocus);
    EXPECT_NE(textLine()->palette().color(QPalette::Base),
              m_designer->propertyBrowser()->palette().color(QPalette::Base));
    EXPECT_FALSE(textLine()->toolTip().isEmpty());
}

TEST_F(DesignerDialogTest, MemoEditorFromTheInspectorAppliesTextAndDirectionAsOneStep) {
    m_designer->show();
    ASSERT_TRUE(m_designer->selectObject(u"Re1"));
    const std::u16string oldText = m_module.report.findObject(u"Re1")->attribute(u"Text");
    auto* timer = new QTimer(m_designer.get());
    QObject::connect(timer, &QTimer::timeout, timer, [timer] {
        if (auto* editor = qobject_cast<MemoEditorDialog*>(QApplication::activeModalWidget())) {
            editor->editor()->setPlainText(QStringLiteral("first\nsecond"));
            editor->setRightToLeft(true);
            editor->accept();
            timer->deleteLater();
        }
    });
    timer->start(10);
    m_designer->propertyBrowser()
        ->editorOf(QStringLiteral("Text"))
        ->findChild<QToolButton*>(QStringLiteral("EditText"))
        ->click();
    const engine::ReportObject* re1 = m_module.report.findObject(u"Re1");
    EXPECT_EQ(re1->attribute(u"Text"), u"first\r\nsecond");
    EXPECT_EQ(re1->attribute(u"RTLReading"), u"True");
    m_designer->undo();
    re1 = m_module.report.findObject(u"Re1");
    EXPECT_EQ(re1->attribute(u"Text"), oldText);
    EXPECT_FALSE(re1->boolean(u"RTLReading"));
}

// Escape in the memo editor asks before the typed text goes: Cancel goes back to the text,
// Save keeps it, Discard drops it; an untouched text closes without a question.
TEST_F(DesignerDialogTest, EscapeInTheMemoEditorAsksBeforeDroppingTheText) {
    struct Row {
        const char* name;
        QMessageBox::StandardButton answer;
        int result;
    };
    const Row rows[] = {{"save", QMessageBox::Save, QDialog::Accepted},
                        {"discard", QMessageBox::Discard, QDialog::Rejected}};
    const std::vector<Insertable> nothing;
    for (const Row& row : rows) {
        MemoEditorDialog editor(QStringLiteral("Total"), false, nothing, m_designer.get());
        editor.show();
        editor.editor()->moveCursor(QTextCursor::End);
        QTest::keyClicks(editor.editor(), QStringLiteral(" due"));
        std::shared_ptr<QString> asked = answerNextQuestion(QMessageBox::Cancel);
        QTest::keyClick(editor.editor(), Qt::Key_Escape);
        EXPECT_FALSE(asked->isEmpty()) << row.name;
        EXPECT_TRUE(editor.isVisible()) << row.name;
        EXPECT_EQ(editor.text(), QStringLiteral("Total due")) << row.name;
        asked = answerNextQuestion(row.answer);
        QTest::keyClick(editor.editor(), Qt::Key_Escape);
        EXPECT_EQ(*asked, QStringLiteral("The memo's text has changed. Keep the changes?"))
            << row.name;
        EXPECT_FALSE(editor.isVisible()) << row.name;
        EXPECT_EQ(editor.result(), row.result) << row.name;
    }
    MemoEditorDialog untouched(QStringLiteral("Total"), false, nothing, m_designer.get());
    untouched.show();
    QTest::keyClick(untouched.editor(), Qt::Key_Escape);
    EXPECT_FALSE(untouched.isVisible());
    EXPECT_EQ(untouched.result(), QDialog::Rejected);
}

TEST(SaveFileNameTest, AddsTheExtensionOnlyWhereTheNameHasNone) {
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("/tmp/r2"), QStringLiteral("/tmp/r2.fr3")},
        {QStringLiteral("/tmp/r2.fr3"), QStringLiteral("/tmp/r2.fr3")},
        {QStringLiteral("/tmp/r2.txt"), QStringLiteral("/tmp/r2.txt")},
        {QStringLiteral("/tmp/v1.2/r2"), QStringLiteral("/tmp/v1.2/r2.fr3")},
        {QStringLiteral("/tmp/.r2"), QStringLiteral("/tmp/.r2.fr3")},
    };
    for (const auto& [typed, expected] : cases) {
        EXPECT_EQ(withDefaultExtension(typed, QStringLiteral("fr3")), expected)
            << typed.toStdString();
    }
}

// Save As to a name without extension writes NAME.fr3; when NAME.fr3 exists it asks first, and
// No leaves the file as it was.
TEST_F(DesignerDialogTest, SaveAsAddsTheExtensionAndAsksBeforeReplacingThatFile) {
    QAction* saveAs = m_designer->findChild<QAction*>(QStringLiteral("SaveAs"));
    ASSERT_NE(saveAs, nullptr);
    answerNextFileDialog(m_dir / "fresh");
    saveAs->trigger();
    EXPECT_TRUE(fs::exists(m_dir / "fresh.fr3"));
    EXPECT_FALSE(fs::exists(m_dir / "fresh"));
    EXPECT_EQ(m_module.report.fileName(), m_dir / "fresh.fr3");

    std::ofstream(m_dir / "taken.fr3") << "the author's other report";
    answerNextFileDialog(m_dir / "taken");
    std::shared_ptr<QString> asked = answerNextQuestion(QMessageBox::No);
    saveAs->trigger();
    EXPECT_EQ(*asked, QStringLiteral("taken.fr3 already exists.\nDo you want to replace it?"));
    std::ifstream kept(m_dir / "taken.fr3");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "the author's other report");
    EXPECT_EQ(m_module.report.fileName(), m_dir / "fresh.fr3");

    answerNextFileDialog(m_dir / "taken");
    asked = answerNextQuestion(QMessageBox::Yes);
    saveAs->trigger();
    EXPECT_FALSE(asked->isEmpty());
    EXPECT_EQ(m_module.report.fileName(), m_dir / "taken.fr3");
    engine::Report reread;
    EXPECT_TRUE(reread.loadFromFile(m_dir / "taken.fr3"));
}

TEST_F(DesignerDialogTest, ShiftClickRubberBandAndKeysWorkOnSeveralObjects) {
    m_designer->show();
    DesignCanvas* canvas = m_designer->canvases().front();
    const auto centre = [&](std::u16string_view name) {
        const engine::PixelRect place = DesignerModel::paperRect(*m_module.report.findObject(name));
        return canvas->toWidget({place.left + place.width / 2, place.top + place.height / 2})
            .toPoint();
    };
    QTest::mouseClick(canvas, Qt::LeftButton, {}, centre(u"Re1"));
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::ShiftModifier, centre(u"Memo1"));
    ASSERT_EQ(canvas->selection().size(), 2U);
    EXPECT_EQ(canvas->selected(), m_module.report.findObject(u"Re1"));

    // Arrows move both a grid step (1 mm); Shift+arrow widens both.
    const double reLeft = m_module.report.findObject(u"Re1")->left();
    const double memoWidth = m_module.report.findObject(u"Memo1")->width();
    QTest::keyClick(canvas, Qt::Key_Right);
    QTest::keyClick(canvas, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_NEAR(m_module.report.findObject(u"Re1")->left(), reLeft + engine::kPixelsPerMm, 1e-6);
    EXPECT_NEAR(m_module.report.findObject(u"Memo1")->width(), memoWidth + engine::kPixelsPerMm,
                1e-6);

    // Ctrl+C, Ctrl+V on the page: copies with new names, selected; Ctrl+D duplicates those.
    QTest::keyClick(canvas, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(canvas, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(canvas->selection().size(), 2U);
    EXPECT_NE(canvas->selected()->name(), u"Re1");
    QTest::keyClick(canvas, Qt::Key_D, Qt::ControlModifier);
    int memos = 0;
    m_module.report.document().root().forEach([&](engine::ReportObject& object) {
        memos += object.kind() == engine::ObjectKind::Memo ? 1 : 0;
    });
    EXPECT_EQ(memos, 6);
    m_designer->undo();
    m_designer->undo();
    memos = 0;
    m_module.report.document().root().forEach([&](engine::ReportObject& object) {
        memos += object.kind() == engine::ObjectKind::Memo ? 1 : 0;
    });
    EXPECT_EQ(memos, 2);

    // A rubber band from the empty paper around both memos selects them.
    canvas = m_designer->canvases().front();
    const QPoint corner = canvas->toWidget({5, 5}).toPoint();
    QTest::mousePress(canvas, Qt::LeftButton, {}, corner);
    QTest::mouseMove(canvas, canvas->rect().center());
    QTest::mouseMove(canvas, QPoint(canvas->width() - 30, canvas->height() / 2));
    QTest::mouseRelease(canvas, Qt::LeftButton, {},
                        QPoint(canvas->width() - 30, canvas->height() / 2));
    EXPECT_EQ(canvas->selection().size(), 2U);
}

TEST_F(DesignerDialogTest, TheTopLeftHandleResizesFromThatCorner) {
    m_designer->show();
    DesignCanvas* canvas = m_designer->canvases().front();
    ASSERT_TRUE(m_designer->selectObject(u"Re1"));
    const engine::ReportObject& re1 = *m_module.report.findObject(u"Re1");
    const double left = re1.left();
    const double width = re1.width();
    const engine::PixelRect place = DesignerModel::paperRect(re1);
    const QPoint corner = canvas->toWidget({place.left, place.top}).toPoint();
    const QPoint to =
        corner -
        QPoint(static_cast<int>(std::lround(10 * engine::kPixelsPerMm * canvas->scale())), 0);
    QTest::mousePress(canvas, Qt::LeftButton, {}, corner);
    QTest::mouseMove(canvas, to);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, to);
    EXPECT_NEAR(re1.left(), left - 10 * engine::kPixelsPerMm, engine::kPixelsPerMm);
    EXPECT_NEAR(re1.width(), width + (left - re1.left()), 1e-6);
    m_designer->undo();  // the drag is one step
    EXPECT_EQ(m_module.report.findObject(u"Re1")->left(), left);
    // Zoom changes the drawn size, not the report.
    const int before = canvas->width();
    m_designer->findChild<QComboBox*>(QStringLiteral("DesignZoom"))
        ->setCurrentText(QStringLiteral("200 %"));
    canvas = m_designer->canvases().front();
    EXPECT_NEAR(canvas->width() - 32, 2 * (before - 32), 4);
}

// Two designer windows on two reports: copy and cut go through the system clipboard, so a paste
// in the other window finds them; what else the clipboard may hold is left out of the report.
TEST_F(DesignerDialogTest, CopyAndPasteReachAnotherDesignerThroughTheSystemClipboard) {
    report::ReportModule otherModule;
    DesignerDialog other(otherModule.report, DesignerSettings{}, DialogControls{}, {});
    const auto trigger = [](DesignerDialog& designer, const char* action) {
        designer.findChild<QAction*>(QLatin1String(action))->trigger();
    };
    const std::u16string re1Text = m_module.report.findObject(u"Re1")->attribute(u"Text");
    ASSERT_TRUE(m_designer->selectObject(u"Re1"));
    trigger(*m_designer, "Copy");
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasFormat(QStringLiteral("application/x-tarn-report-objects")));
    EXPECT_EQ(data->text(), QString::fromStdU16String(re1Text).replace(QStringLiteral("\r\n"),
                                                                       QStringLiteral("\n")));
    EXPECT_FALSE(m_designer->model().modified());

    trigger(other, "Paste");
    const engine::ReportObject* pasted = otherModule.report.findObject(u"Re2");
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->attribute(u"Text"), re1Text);
    EXPECT_EQ(other.selectedObject(), pasted);
    EXPECT_TRUE(other.model().modified());

    ASSERT_TRUE(m_designer->selectObject(u"Memo1"));
    trigger(*m_designer, "Cut");
    EXPECT_EQ(m_module.report.findObject(u"Memo1"), nullptr);
    trigger(other, "Paste");
    EXPECT_NE(otherModule.report.findObject(u"Memo2"), nullptr);

    // Foreign content: text, or our format holding what a page cannot take, pastes nothing.
    const QByteArray page =
        "<TfrxReport><TarnCopiedObject Left=\"1\" Top=\"1\">"
        "<TfrxReportPage Name=\"Page9\"/></TarnCopiedObject></TfrxReport>";
    const std::function<QMimeData*()> foreign[] = {
        [] {
            auto* text = new QMimeData;
            text->setText(QStringLiteral("<TfrxMemoView Name=\"Memo9\"/>"));
            return text;
        },
        [&page] {
            auto* bad = new QMimeData;
            bad->setData(QStringLiteral("application/x-tarn-report-objects"), page);
            return bad;
        },
        [] {
            auto* cutShort = new QMimeData;
            cutShort->setData(QStringLiteral("application/x-tarn-report-objects"), "<TfrxRep");
            return cutShort;
        },
    };
    const std::string before = engine::writeFr3(otherModule.report.document());
    for (const auto& make : foreign) {
        QGuiApplication::clipboard()->setMimeData(make());
        trigger(other, "Paste");
        EXPECT_EQ(engine::writeFr3(otherModule.report.document()), before);
        EXPECT_EQ(otherModule.report.findObject(u"Page9"), nullptr);
    }
}

// The data tree lists a set added through its menu with the kind's fields; a field dragged from
// it onto a band becomes a memo there, which Undo takes away again; Delete removes the set.
TEST_F(DesignerDialogTest, AFieldDraggedFromTheDataTreeBecomesAMemoOnTheBand) {
    m_module.report.registerDataSetKind({u"TLedgerDataSet",
                                         u"Ledger records",
                                         {u"File", u"Amount"},
                                         {{u"Folder", u"C:\\Data", u"Where the files lie"}},
                                         {}});
    DesignerDialog designer(m_module.report, DesignerSettings{}, DialogControls{},
                            std::vector<DataSetEntry>{DataSetEntry{}});
    designer.show();
    auto* add = designer.findChild<QToolButton*>(QStringLiteral("AddDataSet"));
    ASSERT_NE(add, nullptr);
    const QList<QAction*> kinds = add->menu()->actions();
    const auto ledger = std::find_if(kinds.begin(), kinds.end(), [](const QAction* action) {
        return action->toolTip() == QStringLiteral("TLedgerDataSet");
    });
    ASSERT_NE(ledger, kinds.end());
    (*ledger)->trigger();
    // The new set is shown in the inspector with the kind's properties and their descriptions.
    QWidget* folder = designer.propertyBrowser()->editorOf(QStringLiteral("Folder"));
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->toolTip(), QStringLiteral("Where the files lie"));

    DataTreeWidget* tree = designer.dataTree();
    QTreeWidgetItem* field =
        tree->itemOf(QStringLiteral("LedgerDataSet1"), QStringLiteral("Amount"));
    ASSERT_NE(field, nullptr);
    ASSERT_NE(tree->itemOf(QStringLiteral("frxDBDataset1")), nullptr);  // the host's own

    DesignCanvas* canvas = designer.canvases().front();
    engine::ReportObject& band = designer.model().addBand(canvas->page(), u"TfrxMasterData");
    const std::u16string bandName = band.name();
    const engine::PixelRect place = DesignerModel::paperRect(band);
    const QPoint target =
        canvas->toWidget({place.left + 400, place.top + place.height / 2}).toPoint();
    std::unique_ptr<QMimeData> carried(tree->model()->mimeData({tree->indexFromItem(field)}));
    ASSERT_NE(carried, nullptr);
    EXPECT_EQ(carried->text(), QStringLiteral("[LedgerDataSet1.\"Amount\"]"));
    QDragEnterEvent enter(target, Qt::CopyAction, carried.get(), Qt::LeftButton, {});
    QApplication::sendEvent(canvas, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(target, Qt::CopyAction, carried.get(), Qt::LeftButton, {});
    QApplication::sendEvent(canvas, &drop);
    EXPECT_TRUE(drop.isAccepted());

    engine::ReportObject* memo = canvas->selected();
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->attribute(u"Text"), u"[LedgerDataSet1.\"Amount\"]");
    EXPECT_EQ(memo->parent()->name(), bandName);
    EXPECT_EQ(memo->parent()->attribute(u"DataSet"), u"LedgerDataSet1");
    const std::u16string memoName = memo->name();
    // The band's data set is chosen among the report's sets in the inspector.
    designer.selectObject(bandName);
    auto* choice = qobject_cast<QComboBox*>(
        designer.propertyBrowser()->editorOf(QStringLiteral("DataSetName")));
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->currentText(), QStringLiteral("LedgerDataSet1"));
    EXPECT_GE(choice->findText(QStringLiteral("frxDBDataset1")), 0);

    designer.undo();
    EXPECT_EQ(m_module.report.findObject(memoName), nullptr);
    EXPECT_NE(m_module.report.findObject(bandName), nullptr);
    QTreeWidgetItem* set = designer.dataTree()->itemOf(QStringLiteral("LedgerDataSet1"));
    ASSERT_NE(set, nullptr);
    // Delete on the set in the tree removes it.
    designer.dataTree()->setCurrentItem(set);
    QTest::keyClick(designer.dataTree(), Qt::Key_Delete);
    EXPECT_EQ(m_module.report.findObject(u"LedgerDataSet1"), nullptr);
    EXPECT_EQ(designer.dataTree()->itemOf(QStringLiteral("LedgerDataSet1")), nullptr);
}

// A data set's user name names it in bands and expressions: one in use is refused, a free one
// renames the set in the data tree.
TEST_F(DesignerDialogTest, ADataSetsUserNameInUseIsRefused) {
    m_designer->show();
    auto* add = m_designer->findChild<QToolButton*>(QStringLiteral("AddDataSet"));
    ASSERT_NE(add, nullptr);
    add->menu()->actions().front()->trigger();
    const engine::ReportObject* set = m_module.report.findObject(u"UserDataSet1");
    ASSERT_NE(set, nullptr);
    typeInto(editorOf<QLineEdit>("UserName"), QStringLiteral("frxDBDataset1"));
    EXPECT_EQ(set->attribute(u"UserName"), u"UserDataSet1");
    auto* message = m_designer->findChild<QLabel*>(QStringLiteral("InspectorMessage"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), QStringLiteral("Another data set is already named frxDBDataset1; "
                                              "the name stays UserDataSet1."));
    typeInto(editorOf<QLineEdit>("UserName"), QStringLiteral("Rows"));
    QCoreApplication::processEvents();
    EXPECT_EQ(set->attribute(u"UserName"), u"Rows");
    EXPECT_NE(m_designer->dataTree()->itemOf(QStringLiteral("Rows")), nullptr);
    EXPECT_EQ(m_designer->dataTree()->itemOf(QStringLiteral("UserDataSet1")), nullptr);
}

// Run by scripts/screenshots.sh with TARN_SCREENSHOT_DIR set, saves the designer with its inspector
// as designer.png, the page setup as designer-page.png, the memo editor as memo-editor.png and the
// script with a checked error as designer-script.png.
TEST_F(DesignerDialogTest, DISABLED_Screenshot) {
    const QString dir = qEnvironmentVariable("TARN_SCREENSHOT_DIR");
    if (dir.isEmpty()) {
        GTEST_SKIP() << "TARN_SCREENSHOT_DIR is not set";
    }
    m_designer->resize(1200, 820);
    m_designer->show();
    m_designer->selectObject(u"Re1");
    QTest::qWait(500);
    EXPECT_TRUE(m_designer->grab().save(dir + QStringLiteral("/designer.png")));
    DesignCanvas* canvas = m_designer->canvases().front();
    canvas->select(&canvas->page());
    QTest::qWait(200);
    EXPECT_TRUE(m_designer->grab().save(dir + QStringLiteral("/designer-page.png")));
    const std::u16string extra[] = {u"frxDBDataset1"};
    MemoEditorDialog editor(QStringLiteral("جمع هزینه: [Get_Data(1, 2)]\r\n[Date]"), true,
                            insertablesOf(m_module.report, extra));
    editor.show();
    const auto items = editor.insertables()->findItems(QStringLiteral("Copy"),
                                                       Qt::MatchExactly | Qt::MatchRecursive);
    if (!items.isEmpty()) {
        editor.insertables()->setCurrentItem(items.front());
    }
    QTest::qWait(300);
    EXPECT_TRUE(editor.grab().save(dir + QStringLiteral("/memo-editor.png")));
    editor.close();

    m_designer->tabs()->setCurrentIndex(m_designer->tabs()->count() - 1);
    QString script = m_designer->scriptEditor()->toPlainText();
    script.replace(QStringLiteral("double m1;"), QStringLiteral("double m1 = ;"));
    m_designer->scriptEditor()->setPlainText(script);
    m_designer->checkScript();
    QTest::qWait(300);
    EXPECT_TRUE(m_designer->grab().save(dir + QStringLiteral("/designer-script.png")));
}

// Run by scripts/screenshots.sh with TARN_SCREENSHOT_DIR set, saves the designer in a Persian
// locale, with its Edit menu open, as designer-fa.png.
TEST_F(DesignerDialogTest, DISABLED_ScreenshotInPersian) {
    const QString dir = qEnvironmentVariable("TARN_SCREENSHOT_DIR");
    if (dir.isEmpty()) {
        GTEST_SKIP() << "TARN_SCREENSHOT_DIR is not set";
    }
    const PersianWindows persian;
    DesignerDialog designer(m_module.report, DesignerSettings{}, DialogControls{}, {});
    designer.resize(1200, 820);
    designer.show();
    designer.selectObject(u"Re1");
    QTest::qWait(500);
    auto* edit = designer.findChild<QToolButton*>(QStringLiteral("EditMenu"));
    ASSERT_NE(edit, nullptr);
    // The menu is a window of its own; it is drawn onto the designer where it opened.
    QTimer::singleShot(300, &designer, [&designer, edit, dir] {
        QMenu* menu = edit->menu();
        QPixmap shot = designer.grab();
        QPainter painter(&shot);
        painter.drawPixmap(designer.mapFromGlobal(menu->pos()), menu->grab());
        painter.end();
        EXPECT_TRUE(shot.save(dir + QStringLiteral("/designer-fa.png")));
        menu->close();
    });
    edit->showMenu();
}

// Run by scripts/screenshots.sh with TARN_SCREENSHOT_DIR set, saves in a Persian locale the
// memo editor (memo-editor-fa.png), the script with a failed Check and the function tree
// (designer-script-fa.png), and a page with a rising line selected (designer-line-fa.png).
TEST_F(DesignerDialogTest, DISABLED_ScreenshotsOfThePersianEditors) {
    const QString dir = qEnvironmentVariable("TARN_SCREENSHOT_DIR");
    if (dir.isEmpty()) {
        GTEST_SKIP() << "TARN_SCREENSHOT_DIR is not set";
    }
    {
        const PersianWindows persian;
        DesignerDialog designer(m_module.report, DesignerSettings{}, DialogControls{}, {});
        designer.resize(1200, 820);
        designer.show();
        MemoEditorDialog editor(QStringLiteral("جمع هزینه: [Get_Data(1, 2)]\r\n[Date]"), true,
                                insertablesOf(m_module.report, {}), &designer);
        editor.show();
        const auto items = editor.insertables()->findItems(QStringLiteral("Copy"),
                                                           Qt::MatchContains | Qt::MatchRecursive);
        if (!items.isEmpty()) {
            editor.insertables()->setCurrentItem(items.front());
        }
        QTest::qWait(300);
        EXPECT_TRUE(editor.grab().save(dir + QStringLiteral("/memo-editor-fa.png")));
        editor.close();

        DesignCanvas* canvas = designer.canvases().front();
        const engine::PixelRect band =
            DesignerModel::paperRect(*m_module.report.findObject(u"Re1"));
        engine::ReportObject& line = designer.model().addLine(
            canvas->page(), {band.left, band.top + 60, band.left + 150, band.top + 20});
        canvas->select(&line);
        QTest::qWait(300);
        EXPECT_TRUE(designer.grab().save(dir + QStringLiteral("/designer-line-fa.png")));

        designer.tabs()->setCurrentIndex(designer.tabs()->count() - 1);
        designer.scriptEditor()->setPlainText(QStringLiteral("{\n  x := 1;\n}"));
        designer.checkScript();
        const auto texts =
            designer.functionTree()->findItems(QStringLiteral("متن"), Qt::MatchExactly);
        if (!texts.isEmpty()) {
            texts.front()->setExpanded(true);
        }
        QTest::qWait(300);
        EXPECT_TRUE(designer.grab().save(dir + QStringLiteral("/designer-script-fa.png")));
        designer.model().revertToSaved();
    }
}

// Run by scripts/screenshots.sh with TARN_SCREENSHOT_DIR set, saves the designer with the data
// tree, a master band fed from a registered kind's set and its inspector as designer-data.png,
// the ledger set chosen in the tree as designer-data-set.png, and the band in a Persian locale as
// designer-data-fa.png.
TEST_F(DesignerDialogTest, DISABLED_ScreenshotWithData) {
    const QString dir = qEnvironmentVariable("TARN_SCREENSHOT_DIR");
    if (dir.isEmpty()) {
        GTEST_SKIP() << "TARN_SCREENSHOT_DIR is not set";
    }
    m_module.report.registerDataSetKind({u"TLedgerDataSet",
                                         u"Ledger records",
                                         {u"File", u"RecNo", u"Kind", u"Date", u"PackedDate",
                                          u"kal_code", u"shs_code", u"Amount", u"Flagged"},
                                         {{u"Folder", u"", u"The folder of the record files"},
                                          {u"DateFrom", u"", u"The first date, yyyy/mm/dd"}},
                                         {}});
    for (const bool persian : {false, true}) {
        std::optional<UiTranslation> translation;
        if (persian) {
            translation.emplace(QLocale(QLocale::Persian, QLocale::Iran));
        }
        DesignerDialog designer(m_module.report, DesignerSettings{}, DialogControls{},
                                std::vector<DataSetEntry>{DataSetEntry{}});
        DesignerModel& model = designer.model();
        // The sets come through the data tree's menu, the user set's fields through the inspector.
        const QList<QAction*> kinds =
            designer.findChild<QToolButton*>(QStringLiteral("AddDataSet"))->menu()->actions();
        kinds.back()->trigger();
        kinds.front()->trigger();
        typeInto(qobject_cast<QLineEdit*>(
                     designer.propertyBrowser()->editorOf(QStringLiteral("Fields.Text"))),
                 QStringLiteral("Code; Title"));
        engine::ReportObject& page = *model.reportPages().front();
        engine::ReportObject& group = model.addBand(page, u"TfrxGroupHeader");
        model.setProperty(group, u"Condition", u"LedgerDataSet1.\"kal_code\"");
        model.moveObject(group, 0, 45 * engine::kPixelsPerMm);
        engine::ReportObject& band = model.addBand(page, u"TfrxMasterData");
        const engine::PixelRect place = DesignerModel::paperRect(band);
        double x = place.left;
        for (const char16_t* field : {u"Date", u"kal_code", u"Amount"}) {
            const engine::PixelRect memo = DesignerModel::paperRect(
                *model.dropField(page, {u"LedgerDataSet1", field}, x, place.top + 12));
            x = memo.left + memo.width + 4;
        }
        const std::u16string bandName = band.name();
        designer.resize(1200, 820);
        designer.show();
        designer.selectObject(bandName);
        QTest::qWait(500);
        const QString name =
            persian ? QStringLiteral("designer-data-fa.png") : QStringLiteral("designer-data.png");
        EXPECT_TRUE(designer.grab().save(dir + QLatin1Char('/') + name));
        if (!persian) {
            // The ledger set chosen in the tree: its own properties in the inspector.
            QTreeWidgetItem* ledger = designer.dataTree()->itemOf(QStringLiteral("LedgerDataSet1"));
            designer.dataTree()->setCurrentItem(ledger);
            emit designer.dataTree()->itemClicked(ledger, 0);
            QTest::qWait(300);
            EXPECT_TRUE(designer.grab().save(dir + QStringLiteral("/designer-data-set.png")));
        }
        model.revertToSaved();
    }
}

// A name in use is refused with the reason under the inspector, which goes with the next edit.
TEST_F(DesignerDialogTest, ARenameToANameInUseSaysWhy) {
    m_designer->show();
    ASSERT_TRUE(m_designer->selectObject(u"Memo1"));
    auto* message = m_designer->findChild<QLabel*>(QStringLiteral("InspectorMessage"));
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->isHidden());
    typeInto(editorOf<QLineEdit>("Name"), QStringLiteral("Re1"));
    EXPECT_NE(m_module.report.findObject(u"Memo1"), nullptr);
    EXPECT_EQ(editorOf<QLineEdit>("Name")->text(), QStringLiteral("Memo1"));
    EXPECT_FALSE(message->isHidden());
    EXPECT_EQ(message->text(),
              QStringLiteral("Another object is already named Re1; the name stays Memo1."));
    EXPECT_EQ(editorOf<QLineEdit>("Name")->toolTip(), message->text());
    typeInto(editorOf<QLineEdit>("Name"), QStringLiteral("Total"));
    QCoreApplication::processEvents();
    EXPECT_NE(m_module.report.findObject(u"Total"), nullptr);
    EXPECT_TRUE(message->isHidden());
}

}  // namespace
}  // namespace tarn::ui

namespace tarn::ui {
namespace {

namespace fs = std::filesystem;
using engine::kPixelsPerMm;

// A data band with a memo above a footer; the bands are as the designer stacks them.
constexpr const char* kTwoBands = R"(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport Version="4.15">
  <TfrxReportPage Name="Page1" PaperWidth="210" PaperHeight="297" LeftMargin="10" TopMargin="10" RightMargin="10" BottomMargin="10">
    <TfrxMasterData Name="MasterData1" Left="0" Top="15.1181102362205" Width="718.110236220472" Height="60">
      <TfrxMemoView Name="Memo1" Left="10" Top="5" Width="100" Height="20" Text="a"/>
    </TfrxMasterData>
    <TfrxFooter Name="Footer1" Left="0" Top="90.2362204724409" Width="718.110236220472" Height="80"/>
  </TfrxReportPage>
</TfrxReport>
)";

class DesignerCanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::ofstream(m_file, std::ios::binary) << kTwoBands;
        m_module.report.loadFromFile(m_file);
        m_designer = std::make_unique<DesignerDialog>(
            m_module.report, DesignerSettings{}, DialogControls{}, std::vector<DataSetEntry>{});
        m_designer->resize(1000, 800);
        m_designer->show();
        canvas()->setGrid(5);
    }
    void TearDown() override { m_designer.reset(); }

    DesignCanvas* canvas() const { return m_designer->canvases().front(); }
    engine::ReportObject& object(std::u16string_view name) {
        engine::ReportObject* found = m_module.report.findObject(name);
        EXPECT_NE(found, nullptr);
        return *found;
    }
    // The widget point of a paper point given in millimetres from the paper's corner.
    QPoint at(double xMm, double yMm) const {
        return canvas()->toWidget({xMm * kPixelsPerMm, yMm * kPixelsPerMm}).toPoint();
    }
    void drag(QPoint from, QPoint to) {
        QTest::mousePress(canvas(), Qt::LeftButton, {}, from);
        QTest::mouseMove(canvas(), (from + to) / 2);
        QTest::mouseMove(canvas(), to);
        QTest::mouseRelease(canvas(), Qt::LeftButton, {}, to);
    }

    fakes::TempFolder m_folder;
    fs::path m_file = m_folder.path() / "rep1.fr3";
    report::ReportModule m_module;
    std::unique_ptr<DesignerDialog> m_designer;
};

// Memo1 lies 10 px (2.6 mm) and 5 px into its band, its band 14 mm below the paper's top; the
// footer starts 33.9 mm below it and is 21.2 mm high.
TEST_F(DesignerCanvasTest, AMoveLandsOnTheGridsLinesAndOntoTheBandBelow) {
    // 27 mm to the right of 2.6 mm is 29.6 mm: on the 5 mm grid, 30 mm.
    drag(at(15, 18), at(42, 18));
    EXPECT_NEAR(object(u"Memo1").left(), 30 * kPixelsPerMm, 1e-6);
    EXPECT_NEAR(object(u"Memo1").top(), 0, 1e-6);  // 5 px is nearer the band's top line
    EXPECT_EQ(object(u"Memo1").parent(), &object(u"MasterData1"));

    // 22 mm down onto the footer: the memo becomes the footer's, where it was dropped, and stays
    // selected.
    drag(at(50, 18), at(50, 40));
    engine::ReportObject& memo = object(u"Memo1");
    EXPECT_EQ(memo.parent(), &object(u"Footer1"));
    EXPECT_EQ(object(u"MasterData1").children().size(), 0U);
    // 22 mm down is 20 mm on the grid: 10 + 4 + 20 mm from the paper's top.
    EXPECT_NEAR(DesignerModel::paperRect(memo).top, 34 * kPixelsPerMm, 1e-6);
    ASSERT_EQ(canvas()->selection().size(), 1U);
    EXPECT_EQ(canvas()->selected(), &memo);
    m_designer->undo();  // the move and the change of band are one step
    EXPECT_EQ(object(u"Memo1").parent(), &object(u"MasterData1"));
    EXPECT_NEAR(object(u"Memo1").left(), 30 * kPixelsPerMm, 1e-6);
}

TEST_F(DesignerCanvasTest, ADrawingToolTakesTheDraggedSizeAndAClickTheUsualOne) {
    const auto draw = [&](const char* tool, QPoint from, QPoint to) {
        m_designer->findChild<QAction*>(QLatin1String(tool))->trigger();
        drag(from, to);
        return canvas()->selected();
    };
    // From (30, 40) to (71, 61) mm on the paper, begun in the footer: on the footer's grid from
    // (20, 6.1) to (61, 27.1) mm of it is (20, 5) to (60, 25) mm.
    const engine::ReportObject* shape = draw("AddShape", at(30, 40), at(71, 61));
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->className(), u"TfrxShapeView");
    EXPECT_EQ(shape->parent(), &object(u"Footer1"));
    EXPECT_NEAR(shape->width(), 40 * kPixelsPerMm, 1e-6);
    EXPECT_NEAR(shape->height(), 20 * kPixelsPerMm, 1e-6);
    const engine::ReportObject* memo = draw("AddMemo", at(30, 40), at(30, 40));
    ASSERT_NE(memo, nullptr);
    EXPECT_NEAR(memo->width(), 25 * kPixelsPerMm, 1e-6);
    EXPECT_NEAR(memo->height(), 5 * kPixelsPerMm, 1e-6);
}

// A line dragged from the bottom-left to the top-right runs that way: its Height is negative,
// as the report file keeps such a line. From (30, 52) to (70, 37) mm, begun in the footer
// (33.9 mm down): on its 5 mm grid from (20, 20) to (60, 5) mm of it.
TEST_F(DesignerCanvasTest, ALineRunsTheWayItWasDragged) {
    m_designer->findChild<QAction*>(QStringLiteral("AddLine"))->trigger();
    drag(at(30, 52), at(70, 37));
    const engine::ReportObject* line = canvas()->selected();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->className(), u"TfrxLineView");
    EXPECT_EQ(line->parent(), &object(u"Footer1"));
    EXPECT_NEAR(line->left(), 20 * kPixelsPerMm, 1e-6);
    EXPECT_NEAR(line->top(), 20 * kPixelsPerMm, 1e-6);
    EXPECT_NEAR(line->width(), 40 * kPixelsPerMm, 1e-6);
    EXPECT_NEAR(line->height(), -15 * kPixelsPerMm, 1e-6);
    EXPECT_TRUE(line->boolean(u"Diagonal"));
    // Its upper end follows the pointer to (80, 44) mm, on the grid (70, 10) mm of the footer;
    // the lower one stays.
    drag(at(70, 38.9), at(80, 44));
    EXPECT_NEAR(line->left(), 20 * kPixelsPerMm, 1e-6);
    EXPECT_NEAR(line->width(), 50 * kPixelsPerMm, 1e-6);
    EXPECT_NEAR(line->height(), -10 * kPixelsPerMm, 1e-6);
}

// The data band lies from 14 mm to 29.9 mm of the paper, 190 mm wide from 10 mm. Its top edge
// follows the band above: it offers no handle, and a drag there leaves the band as it was.
// Its bottom edge resizes it.
TEST_F(DesignerCanvasTest, ABandIsResizedByItsBottomEdgeNotItsTop) {
    canvas()->select(&object(u"MasterData1"));
    QTest::mouseMove(canvas(), at(105, 14));
    EXPECT_EQ(canvas()->cursor().shape(), Qt::ArrowCursor);
    drag(at(105, 14), at(105, 4));
    EXPECT_NEAR(object(u"MasterData1").top(), 4 * kPixelsPerMm, 1e-6);
    EXPECT_EQ(object(u"MasterData1").height(), 60);
    canvas()->select(&object(u"MasterData1"));
    const double bottom = 14 + 60 / kPixelsPerMm;
    QTest::mouseMove(canvas(), at(105, bottom));
    EXPECT_EQ(canvas()->cursor().shape(), Qt::SizeVerCursor);
    // 10 mm further down, on the grid 30 mm below the margin: 26 mm below the band's top.
    drag(at(105, bottom), at(105, bottom + 10));
    EXPECT_NEAR(object(u"MasterData1").height(), 26 * kPixelsPerMm, 1e-6);
}

TEST_F(DesignerCanvasTest, PasteIsSetOffByAGridStepIntoTheSelectedBandAndDuplicatesStay) {
    ASSERT_TRUE(m_designer->selectObject(u"Memo1"));
    QTest::keyClick(canvas(), Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(canvas(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(canvas()->selection().size(), 1U);
    const engine::ReportObject* pasted = canvas()->selected();
    EXPECT_EQ(pasted->name(), u"Memo2");
    EXPECT_EQ(pasted->parent(), &object(u"MasterData1"));
    EXPECT_NEAR(pasted->left(), 10 + 5 * kPixelsPerMm, 1e-6);
    EXPECT_NEAR(pasted->top(), 5 + 5 * kPixelsPerMm, 1e-6);
    // With the footer selected, the copy goes there.
    ASSERT_TRUE(m_designer->selectObject(u"Footer1"));
    QTest::keyClick(canvas(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(canvas()->selected()->parent(), &object(u"Footer1"));
    // Duplicates of views of two bands stay each in its own band.
    canvas()->selectAll({&object(u"Memo1"), canvas()->selected()});
    QTest::keyClick(canvas(), Qt::Key_D, Qt::ControlModifier);
    ASSERT_EQ(canvas()->selection().size(), 2U);
    EXPECT_EQ(canvas()->selection()[0]->parent(), &object(u"MasterData1"));
    EXPECT_EQ(canvas()->selection()[1]->parent(), &object(u"Footer1"));
}

// Run by scripts/screenshots.sh with TARN_SCREENSHOT_DIR set: the stacked bands with the report's
// own properties in the inspector, in English and in Persian, as designer-report.png and
// designer-report-fa.png.
TEST_F(DesignerCanvasTest, DISABLED_ScreenshotOfTheReportsProperties) {
    const QString dir = qEnvironmentVariable("TARN_SCREENSHOT_DIR");
    if (dir.isEmpty()) {
        GTEST_SKIP() << "TARN_SCREENSHOT_DIR is not set";
    }
    m_designer->model().setLandscape(*m_designer->model().reportPages().front(), true);
    m_designer.reset();
    for (const bool persian : {false, true}) {
        std::optional<UiTranslation> translation;
        if (persian) {
            translation.emplace(QLocale(QLocale::Persian, QLocale::Iran));
        }
        DesignerDialog designer(m_module.report, DesignerSettings{}, DialogControls{}, {});
        designer.resize(1200, 820);
        designer.show();
        DesignCanvas* shown = designer.canvases().front();
        QTest::mouseClick(shown, Qt::LeftButton, {}, QPoint(4, shown->height() / 2));
        QTest::qWait(300);
        const QString name = persian ? QStringLiteral("/designer-report-fa.png")
                                     : QStringLiteral("/designer-report.png");
        EXPECT_TRUE(designer.grab().save(dir + name));
    }
}

TEST_F(DesignerCanvasTest, TheGreyAroundThePaperOrTheEditMenuSelectTheReportAndItsOptions) {
    QTest::mouseClick(canvas(), Qt::LeftButton, {}, QPoint(4, canvas()->height() / 2));
    EXPECT_EQ(canvas()->selected(), &m_module.report.document().root());
    auto* zoom = m_designer->propertyBrowser()->editorOf(QStringLiteral("PreviewOptions.Zoom"));
    EXPECT_NE(zoom, nullptr);
    EXPECT_NE(m_designer->propertyBrowser()->editorOf(QStringLiteral("PreviewOptions.Buttons")),
              nullptr);
    EXPECT_NE(m_designer->propertyBrowser()->editorOf(QStringLiteral("PrintOptions.Printer")),
              nullptr);
    // Neither moved nor deleted by the keys that work on objects.
    QTest::keyClick(canvas(), Qt::Key_Delete);
    QTest::keyClick(canvas(), Qt::Key_Right);
    EXPECT_FALSE(m_designer->model().modified());
    // The Edit menu's entry selects it too.
    ASSERT_TRUE(m_designer->selectObject(u"Memo1"));
    m_designer->findChild<QAction*>(QStringLiteral("ReportProperties"))->trigger();
    EXPECT_EQ(canvas()->selected(), &m_module.report.document().root());
}

}  // namespace
}  // namespace tarn::ui
