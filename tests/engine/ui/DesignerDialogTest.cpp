// The designer window on the offscreen platform (the QApplication comes from the preview
// tests of the same program): functions by category, the script check, the property list,
// deletion and Save to the report's file name.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <string>

#include "engine/ui/DesignCanvas.h"
#include "engine/ui/DesignerDialog.h"
#include "engine/ui/ScriptEditor.h"
#include "report/ReportModule.h"

namespace tarn::ui {
namespace {

namespace fs = std::filesystem;

class DesignerDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("tarn_designer_" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                 "_" + std::to_string(QCoreApplication::applicationPid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        m_module.report.setFileName(m_dir / "rep1.fr3");
        m_designer =
            std::make_unique<DesignerDialog>(m_module.report, DesignerSettings{}, DialogControls{},
                                             std::vector<DataSetEntry>{DataSetEntry{}});
    }
    void TearDown() override {
        m_designer.reset();
        fs::remove_all(m_dir);
    }

    int propertyRow(const QString& name) const {
        QTableWidget* list = m_designer->propertyList();
        for (int row = 0; row < list->rowCount(); ++row) {
            if (list->item(row, 0)->text() == name) {
                return row;
            }
        }
        return -1;
    }

    fs::path m_dir;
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

TEST_F(DesignerDialogTest, CheckReportsTheFirstSyntaxErrorWithItsLine) {
    EXPECT_EQ(m_designer->checkScript(), QStringLiteral("No errors."));
    m_designer->scriptEditor()->setPlainText(QStringLiteral("{\n  int a;\n  a = ;\n}"));
    const QString result = m_designer->checkScript();
    EXPECT_TRUE(result.startsWith(QStringLiteral("Line 3: "))) << result.toStdString();
    EXPECT_EQ(m_designer->scriptEditor()->textCursor().blockNumber(), 2);
    EXPECT_EQ(m_module.report.scriptText(), u"{\r\n  int a;\r\n  a = ;\r\n}");
}

TEST_F(DesignerDialogTest, PropertyEditsDeletionAndSaveReachTheFile) {
    ASSERT_TRUE(m_designer->selectObject(u"Re1"));
    const int textRow = propertyRow(QStringLiteral("Text"));
    ASSERT_GE(textRow, 0);
    m_designer->propertyList()->item(textRow, 1)->setText(QStringLiteral("Edited"));
    EXPECT_EQ(m_module.report.findObject(u"Re1")->attribute(u"Text"), u"Edited");
    ASSERT_TRUE(m_designer->selectObject(u"Memo1"));
    m_designer->deleteSelected();
    EXPECT_EQ(m_module.report.findObject(u"Memo1"), nullptr);
    EXPECT_EQ(m_designer->canvases().size(), 1U);
    ASSERT_TRUE(m_designer->save());
    engine::Report reloaded;
    ASSERT_TRUE(reloaded.loadFromFile(m_dir / "rep1.fr3"));
    EXPECT_EQ(reloaded.findObject(u"Re1")->attribute(u"Text"), u"Edited");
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

// With TARN_SCREENSHOT_DIR set (under a real display), saves the designer as designer.png.
TEST_F(DesignerDialogTest, Screenshot) {
    const QString dir = qEnvironmentVariable("TARN_SCREENSHOT_DIR");
    if (dir.isEmpty()) {
        GTEST_SKIP() << "TARN_SCREENSHOT_DIR is not set";
    }
    m_designer->resize(1200, 820);
    m_designer->show();
    m_designer->selectObject(u"Re1");
    QTest::qWait(500);
    EXPECT_TRUE(m_designer->grab().save(dir + QStringLiteral("/designer.png")));
}

}  // namespace
}  // namespace tarn::ui
