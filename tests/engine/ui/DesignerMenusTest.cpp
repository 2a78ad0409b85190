// The designer's File menu with Open and the recent files, the object tree beside the page, the
// page's right-click menu, Select All, and the keys every menu shows, on the offscreen platform
// (the QApplication comes from the preview tests of the same program).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionMenuItem>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/DesignCanvas.h"
#include "engine/ui/DesignerDialog.h"
#include "engine/ui/ModalAnswers.h"
#include "engine/ui/PersianWindows.h"
#include "engine/ui/PropertyBrowser.h"
#include "engine/ui/RecentFilesMenu.h"
#include "engine/ui/ReportTreeWidget.h"
#include "engine/ui/RightToLeftMenuStyle.h"
#include "engine/ui/ScriptEditor.h"
#include "fakes/TempFolder.h"
#include "report/ReportModule.h"

namespace tarn::ui {
namespace {

namespace fs = std::filesystem;

constexpr const char* kOtherReport = R"(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport Version="4.15" ScriptLanguage="PascalScript" ScriptText.Text="begin&#13;&#10;end.">
  <TfrxReportPage Name="Other1" PaperWidth="210" PaperHeight="297">
    <TfrxMasterData Name="Rows" Left="0" Top="20" Width="718" Height="30">
      <TfrxMemoView Name="Amount" Left="10" Top="5" Width="100" Height="20" Text="x"/>
    </TfrxMasterData>
  </TfrxReportPage>
</TfrxReport>
)";

// The text a menu draws for its item: the caption, and after a tab the keys it shows.
struct MenuItemText : QMenu {
    static QString of(const QMenu& menu, const QAction* action) {
        QStyleOptionMenuItem option;
        (menu.*(&MenuItemText::initStyleOption))(&option, action);
        return option.text;
    }
};

// The popup menu that opens while the call runs (a right click, a line edit's context menu),
// handed to the check and then closed.
void withPopupMenu(const std::function<void()>& open, const std::function<void(QMenu&)>& check) {
    open();
    QCoreApplication::processEvents();
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    check(*menu);
    menu->close();
    QCoreApplication::processEvents();
}

void rightClick(QWidget& widget, const QPoint& at) {
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget.mapToGlobal(at));
    QApplication::sendEvent(&widget, &event);
}

QStringList actionNames(const QMenu& menu) {
    QStringList names;
    for (const QAction* action : menu.actions()) {
        if (!action->isSeparator()) {
            names.append(action->objectName());
        }
    }
    return names;
}

class DesignerMenusTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_module.report.setFileName(m_dir / "rep1.fr3");
        m_designer = std::make_unique<DesignerDialog>(
            m_module.report, DesignerSettings{}, DialogControls{}, std::vector<DataSetEntry>{});
    }
    void TearDown() override { m_designer.reset(); }

    fs::path writeFile(const std::string& name, const std::string& text) {
        std::ofstream(m_dir / name, std::ios::binary) << text;
        return m_dir / name;
    }
    DesignCanvas* canvas() const { return m_designer->canvases().front(); }
    QPoint centreOf(std::u16string_view name) const {
        const engine::PixelRect place = DesignerModel::paperRect(*m_module.report.findObject(name));
        return canvas()
            ->toWidget({place.left + place.width / 2, place.top + place.height / 2})
            .toPoint();
    }
    QStringList canvasSelection() const {
        QStringList names;
        for (const engine::ReportObject* object : canvas()->selection()) {
            names.append(QString::fromStdU16String(object->name()));
        }
        return names;
    }
    // An unsaved change: Re1 moved.
    void changeSomething() {
        m_designer->model().moveObject(*m_module.report.findObject(u"Re1"), 4, 0);
        ASSERT_TRUE(m_designer->model().modified());
    }
    QAction* action(const char* name) const {
        return m_designer->findChild<QAction*>(QLatin1String(name));
    }

    fakes::TempFolder m_folder;
    fs::path m_dir = fs::canonical(m_folder.path());
    report::ReportModule m_module;
    std::unique_ptr<DesignerDialog> m_designer;
};

TEST_F(DesignerMenusTest, OpenAsksBeforeDroppingUnsavedChanges) {
    const fs::path other = writeFile("other.fr3", kOtherReport);
    m_designer->show();
    changeSomething();

    auto asked = answerNextMessageBox(m_designer.get(), QMessageBox::Cancel);
    EXPECT_FALSE(m_designer->openFile(QString::fromStdU16String(other.u16string())));
    EXPECT_EQ(*asked, QStringLiteral("The report has unsaved changes. Save them?"));
    EXPECT_NE(m_module.report.findObject(u"Re1"), nullptr);
    EXPECT_EQ(m_module.report.fileName(), m_dir / "rep1.fr3");
    EXPECT_TRUE(m_designer->model().modified());

    asked = answerNextMessageBox(m_designer.get(), QMessageBox::Discard);
    EXPECT_TRUE(m_designer->openFile(QString::fromStdU16String(other.u16string())));
    EXPECT_FALSE(asked->isEmpty());
    EXPECT_EQ(m_module.report.findObject(u"Re1"), nullptr);
    EXPECT_NE(m_module.report.findObject(u"Amount"), nullptr);
    EXPECT_EQ(m_module.report.fileName(), other);
    EXPECT_FALSE(m_designer->model().modified());
    EXPECT_FALSE(m_designer->model().canUndo());
    EXPECT_TRUE(m_designer->windowTitle().contains(QStringLiteral("other.fr3")));
    EXPECT_EQ(m_designer->tabs()->tabText(0), QStringLiteral("Other1"));
    EXPECT_NE(m_designer->reportTree()->itemOf(QStringLiteral("Amount")), nullptr);
    // Nothing was saved over the service's report.
    EXPECT_FALSE(fs::exists(m_dir / "rep1.fr3"));
}

TEST_F(DesignerMenusTest, FileOpenChoosesTheFileInTheFileDialog) {
    const fs::path other = writeFile("other.fr3", kOtherReport);
    m_designer->show();
    answerNextFileDialog(m_designer.get(), other);
    action("Open")->trigger();
    EXPECT_EQ(m_module.report.fileName(), other);
    EXPECT_NE(m_module.report.findObject(u"Amount"), nullptr);
}

TEST_F(DesignerMenusTest, ADamagedFileShowsItsErrorAndKeepsTheReport) {
    const fs::path damaged = writeFile("damaged.fr3", "<TfrxReport><TfrxReportPage Name=");
    m_designer->show();
    changeSomething();
    // The error comes before any question, which would have been about nothing.
    auto shown = answerNextMessageBox(m_designer.get(), QMessageBox::Ok);
    EXPECT_FALSE(m_designer->openFile(QString::fromStdU16String(damaged.u16string())));
    EXPECT_TRUE(shown->startsWith(QStringLiteral("damaged.fr3, line 1"))) << shown->toStdString();
    EXPECT_NE(m_module.report.findObject(u"Re1"), nullptr);
    EXPECT_EQ(m_module.report.fileName(), m_dir / "rep1.fr3");
    EXPECT_TRUE(m_designer->model().modified());
    EXPECT_TRUE(m_designer->model().canUndo());
    EXPECT_TRUE(m_designer->model().recentFiles().files().empty());
}

TEST_F(DesignerMenusTest, RecentFilesListTheNewestFirstAndGreyMissingOnes) {
    const fs::path other = writeFile("other.fr3", kOtherReport);
    const fs::path gone = writeFile("gone.fr3", kOtherReport);
    RecentFiles& recent = m_designer->model().recentFiles();
    recent.add(gone);
    recent.add(other);
    fs::remove(gone);
    auto* menu = m_designer->findChild<RecentFilesMenu*>();
    ASSERT_NE(menu, nullptr);
    menu->refresh();
    const QList<QAction*> items = menu->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->text(),
              QStringLiteral("&1  ") + QString::fromStdU16String(other.u16string()));
    EXPECT_TRUE(items[0]->isEnabled());
    EXPECT_EQ(items[1]->data().toString(), QString::fromStdU16String(gone.u16string()));
    EXPECT_FALSE(items[1]->isEnabled());

    // Choosing one opens it (nothing unsaved, so nothing asked); it stays first.
    items[0]->trigger();
    EXPECT_EQ(m_module.report.fileName(), other);
    menu->refresh();
    EXPECT_EQ(menu->actions().front()->data().toString(),
              QString::fromStdU16String(other.u16string()));
    // A report saved under a new name comes first.
    m_designer->model().saveAs(m_dir / "third.fr3");
    menu->refresh();
    EXPECT_EQ(menu->actions().front()->data().toString(),
              QString::fromStdU16String((m_dir / "third.fr3").u16string()));
    EXPECT_EQ(menu->actions().size(), 3);
}

TEST_F(DesignerMenusTest, TheTreeAndThePageSelectEachOther) {
    m_designer->show();
    // Clicks reach a window once it is shown on the screen (under Wine not at once).
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_designer.get()));
    ReportTreeWidget* tree = m_designer->reportTree();
    QTreeWidgetItem* page = tree->itemOf(QStringLiteral("Page1"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->childCount(), 2);

    ASSERT_TRUE(m_designer->selectObject(u"Re1"));
    EXPECT_EQ(tree->selectedNames(), QStringList{QStringLiteral("Re1")});
    // An item chosen in the tree is selected on the page and shown in the inspector.
    QTreeWidgetItem* memo = tree->itemOf(QStringLiteral("Memo1"));
    ASSERT_NE(memo, nullptr);
    tree->setCurrentItem(memo);
    EXPECT_EQ(canvasSelection(), QStringList{QStringLiteral("Memo1")});
    EXPECT_EQ(m_designer->propertyBrowser()->object(), m_module.report.findObject(u"Memo1"));
    // One more of the same page joins the selection there too.
    tree->itemOf(QStringLiteral("Re1"))->setSelected(true);
    EXPECT_EQ(canvasSelection(), (QStringList{QStringLiteral("Memo1"), QStringLiteral("Re1")}));

    // Deleted and undone: the tree follows, and marks what the page selects in the new
    // document.
    ASSERT_TRUE(m_designer->selectObject(u"Memo1"));
    m_designer->deleteSelected();
    EXPECT_EQ(tree->itemOf(QStringLiteral("Memo1")), nullptr);
    EXPECT_TRUE(tree->selectedNames().isEmpty());
    m_designer->undo();
    ASSERT_NE(tree->itemOf(QStringLiteral("Memo1")), nullptr);
    EXPECT_EQ(tree->selectedNames(), canvasSelection());
    ASSERT_TRUE(m_designer->selectObject(u"Memo1"));
    EXPECT_EQ(tree->selectedNames(), QStringList{QStringLiteral("Memo1")});

    // Renamed in the inspector, and a band added from the band menu.
    auto* name =
        qobject_cast<QLineEdit*>(m_designer->propertyBrowser()->editorOf(QStringLiteral("Name")));
    ASSERT_NE(name, nullptr);
    name->setText(QStringLiteral("Total"));
    name->setFocus();
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(tree->itemOf(QStringLiteral("Memo1")), nullptr);
    EXPECT_EQ(tree->selectedNames(), QStringList{QStringLiteral("Total")});
    m_designer->findChild<QToolButton*>(QStringLiteral("AddBand"))
        ->menu()
        ->actions()
        .front()
        ->trigger();
    QTreeWidgetItem* band = tree->itemOf(QStringLiteral("ReportTitle1"));
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->parent(), tree->itemOf(QStringLiteral("Page1")));
    EXPECT_EQ(tree->selectedNames(), QStringList{QStringLiteral("ReportTitle1")});
    // The page itself, chosen in the tree, shows its paper in the inspector.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                      tree->visualItemRect(tree->itemOf(QStringLiteral("Page1"))).center());
    EXPECT_EQ(m_designer->propertyBrowser()->object(), &canvas()->page());
}

TEST_F(DesignerMenusTest, SelectAllThenDeleteThenUndoBringsThemAllBack) {
    m_designer->show();
    engine::ReportObject& band = m_designer->model().addBand(canvas()->page(), u"TfrxMasterData");
    const std::u16string bandName = band.name();
    const engine::PixelRect place = DesignerModel::paperRect(band);
    m_designer->model().addObject(canvas()->page(), NewObjectKind::Memo, place.left + 4,
                                  place.top + 4);
    canvas()->setFocus();
    QTest::keyClick(canvas(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(canvasSelection(), (QStringList{QStringLiteral("Re1"), QStringLiteral("Memo1"),
                                              QStringLiteral("Memo2")}));
    QTest::keyClick(canvas(), Qt::Key_Delete);
    for (const char16_t* name : {u"Re1", u"Memo1", u"Memo2"}) {
        EXPECT_EQ(m_module.report.findObject(name), nullptr)
            << QString::fromUtf16(name).toStdString();
    }
    EXPECT_NE(m_module.report.findObject(bandName), nullptr);
    m_designer->undo();
    for (const char16_t* name : {u"Re1", u"Memo1", u"Memo2"}) {
        EXPECT_NE(m_module.report.findObject(name), nullptr)
            << QString::fromUtf16(name).toStdString();
    }
    // The Edit menu's Select All does the same.
    canvas()->select(nullptr);
    action("SelectAll")->trigger();
    EXPECT_EQ(canvasSelection().size(), 3);
}

TEST_F(DesignerMenusTest, TheRightClickMenuActsOnWhatItHit) {
    m_designer->show();
    m_designer->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_designer.get()));
    ASSERT_TRUE(m_designer->selectObject(u"Re1"));
    withPopupMenu([&] { rightClick(*canvas(), centreOf(u"Memo1")); },
                  [&](QMenu& menu) {
                      EXPECT_EQ(actionNames(menu),
                                (QStringList{"Cut", "Copy", "Paste", "Delete", "SelectAll",
                                             "BringToFront", "SendToBack", "Properties"}));
                      // The object under the pointer, not the one selected before.
                      EXPECT_EQ(canvasSelection(), QStringList{QStringLiteral("Memo1")});
                      EXPECT_TRUE(menu.actions().front()->isEnabled());
                  });
    // On the empty paper: the page, with nothing to cut; Properties goes to the inspector.
    const QPoint empty = canvas()->toWidget({20, 600}).toPoint();
    withPopupMenu([&] { rightClick(*canvas(), empty); },
                  [&](QMenu& menu) {
                      EXPECT_EQ(canvas()->selected(), &canvas()->page());
                      EXPECT_FALSE(menu.findChild<QAction*>(QStringLiteral("Cut"))->isEnabled());
                      EXPECT_FALSE(menu.findChild<QAction*>(QStringLiteral("Delete"))->isEnabled());
                      EXPECT_TRUE(menu.findChild<QAction*>(QStringLiteral("Paste"))->isEnabled());
                      menu.findChild<QAction*>(QStringLiteral("Properties"))->trigger();
                  });
    EXPECT_EQ(QApplication::focusWidget(), m_designer->propertyBrowser());
    // Delete from the menu removes what the right click selected.
    withPopupMenu(
        [&] { rightClick(*canvas(), centreOf(u"Memo1")); },
        [&](QMenu& menu) { menu.findChild<QAction*>(QStringLiteral("Delete"))->trigger(); });
    EXPECT_EQ(m_module.report.findObject(u"Memo1"), nullptr);
    EXPECT_NE(m_module.report.findObject(u"Re1"), nullptr);
}

// Each action with keys shows them in every menu that holds it, the standard keys where Qt has
// them.
TEST_F(DesignerMenusTest, EveryMenuShowsTheKeysOfItsActions) {
    const std::pair<const char*, QKeySequence> kKeys[] = {
        {"New", QKeySequence(QKeySequence::New)},
        {"Open", QKeySequence(QKeySequence::Open)},
        {"Save", QKeySequence(QKeySequence::Save)},
        {"SaveAs", QKeySequence(QKeySequence::SaveAs)},
        {"Run", QKeySequence(Qt::Key_F9)},
        {"Undo", QKeySequence(QKeySequence::Undo)},
        {"Redo", QKeySequence(QKeySequence::Redo)},
        {"Cut", QKeySequence(QKeySequence::Cut)},
        {"Copy", QKeySequence(QKeySequence::Copy)},
        {"Paste", QKeySequence(QKeySequence::Paste)},
        {"Duplicate", QKeySequence(Qt::CTRL | Qt::Key_D)},
        {"Delete", QKeySequence(QKeySequence::Delete)},
        {"SelectAll", QKeySequence(QKeySequence::SelectAll)},
    };
    for (const auto& [name, keys] : kKeys) {
        QAction* found = action(name);
        ASSERT_NE(found, nullptr) << name;
        EXPECT_EQ(found->shortcut(), keys) << name;
    }
    EXPECT_TRUE(action("Redo")->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Y)));

    // Every menu of the window, and the page's right-click menu.
    std::vector<QMenu*> menus;
    for (QMenu* menu : m_designer->findChildren<QMenu*>()) {
        menus.push_back(menu);
    }
    m_designer->show();
    ASSERT_TRUE(m_designer->selectObject(u"Re1"));
    QMenu* pageMenu = nullptr;
    withPopupMenu([&] { rightClick(*canvas(), centreOf(u"Re1")); },
                  [&](QMenu& menu) {
                      pageMenu = &menu;
                      int shown = 0;
                      for (const QAction* item : menu.actions()) {
                          if (!item->shortcut().isEmpty()) {
                              ++shown;
                              EXPECT_TRUE(MenuItemText::of(menu, item)
                                              .endsWith(u'\t' + item->shortcut().toString(
                                                                    QKeySequence::NativeText)))
                                  << item->objectName().toStdString();
                          }
                      }
                      EXPECT_GE(shown, 5);
                  });
    int keyed = 0;
    for (const QMenu* menu : menus) {
        for (const QAction* item : menu->actions()) {
            if (item->shortcut().isEmpty()) {
                continue;
            }
            ++keyed;
            EXPECT_EQ(MenuItemText::of(*menu, item),
                      item->text() + u'\t' + item->shortcut().toString(QKeySequence::NativeText))
                << item->objectName().toStdString();
        }
    }
    // File: New, Open, Save, Save As (where the system has keys for it), Run; Edit: Undo, Redo,
    // Copy, Cut, Paste, Duplicate, Delete, Select All.
    EXPECT_GE(keyed, 12);
}

TEST_F(DesignerMenusTest, PersianWindowsMirrorTheTreeAndQtsOwnMenus) {
    const PersianWindows persian;
    DesignerDialog designer(m_module.report, DesignerSettings{}, DialogControls{}, {});
    designer.resize(1100, 760);
    designer.show();
    QCoreApplication::processEvents();
    ReportTreeWidget* tree = designer.reportTree();
    EXPECT_EQ(tree->layoutDirection(), Qt::RightToLeft);
    // The tree beside the pages, at the window's starting edge: the right.
    const int treeLeft = tree->mapTo(&designer, QPoint(0, 0)).x();
    const int pagesLeft = designer.tabs()->mapTo(&designer, QPoint(0, 0)).x();
    EXPECT_GT(treeLeft, pagesLeft);
    ASSERT_TRUE(designer.selectObject(u"Re1"));

    // Qt's own context menus of the inspector's line edits and of the script.
    auto* tag =
        qobject_cast<QLineEdit*>(designer.propertyBrowser()->editorOf(QStringLiteral("TagStr")));
    ASSERT_NE(tag, nullptr);
    const auto rightToLeftStyled = [](QMenu& menu) {
        EXPECT_EQ(menu.layoutDirection(), Qt::RightToLeft);
        EXPECT_NE(dynamic_cast<const RightToLeftMenuStyle*>(menu.style()), nullptr);
    };
    withPopupMenu([&] { rightClick(*tag, QPoint(4, 4)); }, rightToLeftStyled);
    designer.tabs()->setCurrentWidget(designer.tabs()->widget(designer.tabs()->count() - 1));
    QWidget* script = designer.scriptEditor()->viewport();
    withPopupMenu([&] { rightClick(*script, QPoint(10, 10)); }, rightToLeftStyled);
    designer.tabs()->setCurrentIndex(0);
    DesignCanvas* page = designer.canvases().front();
    withPopupMenu(
        [&] {
            rightClick(*page, page->toWidget({20, 600}).toPoint());
        },
        rightToLeftStyled);

    // The recent files are numbered in Persian digits.
    designer.model().recentFiles().add(m_dir / "a.fr3");
    auto* recent = designer.findChild<RecentFilesMenu*>();
    ASSERT_NE(recent, nullptr);
    recent->refresh();
    EXPECT_TRUE(recent->actions().front()->text().startsWith(QStringLiteral("&۱")))
        << recent->actions().front()->text().toStdString();
}

// Run by scripts/screenshots.sh with TARN_SCREENSHOT_DIR set: the designer with its object tree
// and the page's right-click menu open, in English (designer-tree.png) and Persian
// (designer-tree-fa.png), and a Persian line edit's own menu (designer-edit-menu-fa.png).
TEST_F(DesignerMenusTest, DISABLED_ScreenshotOfTheTreeAndTheRightClickMenu) {
    const QString dir = qEnvironmentVariable("TARN_SCREENSHOT_DIR");
    if (dir.isEmpty()) {
        GTEST_SKIP() << "TARN_SCREENSHOT_DIR is not set";
    }
    // The menu is a window of its own; it is drawn onto the designer where it opened.
    const auto shoot = [&dir](QWidget& designer, QWidget& widget, const QPoint& at,
                              const char* file) {
        withPopupMenu([&] { rightClick(widget, at); },
                      [&](QMenu& menu) {
                          QTest::qWait(200);
                          QPixmap shot = designer.grab();
                          QPainter painter(&shot);
                          painter.drawPixmap(designer.mapFromGlobal(menu.pos()), menu.grab());
                          painter.end();
                          EXPECT_TRUE(shot.save(dir + QLatin1Char('/') + QLatin1String(file)));
                      });
    };
    for (const bool persian : {false, true}) {
        std::optional<PersianWindows> translation;
        if (persian) {
            translation.emplace();
        }
        DesignerDialog designer(m_module.report, DesignerSettings{}, DialogControls{}, {});
        designer.resize(1200, 820);
        designer.show();
        QTest::qWait(300);
        DesignCanvas* page = designer.canvases().front();
        const engine::PixelRect place =
            DesignerModel::paperRect(*m_module.report.findObject(u"Re1"));
        shoot(designer, *page,
              page->toWidget({place.left + 20, place.top + place.height / 2}).toPoint(),
              persian ? "designer-tree-fa.png" : "designer-tree.png");
        if (persian) {
            QWidget* tag = designer.propertyBrowser()->editorOf(QStringLiteral("TagStr"));
            ASSERT_NE(tag, nullptr);
            shoot(designer, *tag, QPoint(4, 4), "designer-edit-menu-fa.png");
        }
    }
}

}  // namespace
}  // namespace tarn::ui
