// The panel's window on the offscreen platform: first show against a scripted service, the
// second copy, closing, the tray toggle, status datagrams over real loopback UDP, the settings
// fields and the service program's output.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>
#include <QUdpSocket>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "WidgetTestSupport.h"
#include "fakes/FakeServiceControl.h"
#include "fakes/FixedClock.h"
#include "fakes/TempFolder.h"
#include "panel/PanelTexts.h"
#include "panel/PanelWindow.h"
#include "platform/Clock.h"
#include "platform/ElevatedProgram.h"
#include "platform/ProgramFolder.h"

namespace tarn::panel {
namespace {

namespace fs = std::filesystem;
using fakes::FakeService;
using fakes::FakeServiceControl;
using fakes::FakeStatus;

// Builds the QString from the view's UTF-16 code units and length, so the text needs no
// terminating null; the length is cast because QString counts in the signed qsizetype.
QString qs(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

using test::part;
using test::waitFor;

// A port nobody uses at the moment of asking.
std::uint16_t freeUdpPort() {
    // Binding to port 0 lets the system choose a free port. The socket is destroyed on return,
    // which releases the port so the window under test can bind it. A failed bind is recorded
    // without ending the test, and localPort() then gives 0.
    QUdpSocket probe;
    EXPECT_TRUE(probe.bind(QHostAddress(QHostAddress::LocalHost), 0));
    return probe.localPort();
}

// A fake service whose scripted status answer is the running state; stoppedService below is the
// same with the stopped state.
FakeService runningService() {
    return FakeService{.queries = {FakeStatus{.state = platform::kServiceRunning}}};
}

FakeService stoppedService() {
    return FakeService{.queries = {FakeStatus{.state = platform::kServiceStopped}}};
}

// Each test gets its own temporary program folder, free status port, fake service control and
// fixed clock. options() wires these into the window, and start() creates and shows it.
class PanelWindowTest : public ::testing::Test {
protected:
    // Destroys the window before the fixture's members go, so it never outlives the control, clock
    // and folder its options point at.
    void TearDown() override { m_form.reset(); }

    // The control and clock are passed as pointers the window does not own. Both message boxes are
    // replaced by lambdas that only record their text, so no modal dialog blocks a test. m_tray
    // and m_port are read at call time, so a test must set them before start().
    PanelWindowOptions options() {
        PanelWindowOptions result;
        result.programFolder = m_folder;
        result.statusPort = m_port;
        result.serviceControl = &m_control;
        result.clock = &m_clock;
        result.trayAvailable = m_tray;
        result.alreadyRunningBox = [this](QWidget*, const QString& text) { m_boxes << text; };
        result.errorBox = [this](QWidget*, const QString& text) { m_errors << text; };
        return result;
    }

    // Creates the window, shows it as the program does and waits for the first show.
    PanelWindow& start(PanelWindowOptions opts) {
        // The spy is attached before show(), so a formClosed emitted during the first show (as for
        // a second copy) is still counted.
        m_form = std::make_unique<PanelWindow>(std::move(opts));
        m_closed = std::make_unique<QSignalSpy>(m_form.get(), &PanelWindow::formClosed);
        m_form->show();
        // The window starts its first show as a separate step, so the test polls until
        // firstShowPending() turns false before looking at any state.
        EXPECT_TRUE(waitFor([this] { return !m_form->firstShowPending(); }));
        return *m_form;
    }
    PanelWindow& start() { return start(options()); }

    // The log's whole text, with its lines joined by '\n'; an empty log gives an empty string.
    std::string memoText() const {
        return part<QPlainTextEdit>(*m_form, "statusLog")->toPlainText().toStdString();
    }
    // Formats the fixed clock with the same platform::nowText the window uses, so expected log
    // lines carry a known time that never depends on when the test runs.
    std::string timeText() const {
        return QString::fromStdU16String(platform::nowText(m_clock)).toStdString();
    }

    void writeFile(const fs::path& path, const std::string& bytes) {
        // Binary mode keeps "\r\n" as written, so the settings file holds the same bytes on every
        // platform.
        std::ofstream out(path, std::ios::binary);
        out << bytes;
    }
    std::string readFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // m_temp must be declared before m_folder, because members are initialised in declaration
    // order and m_folder is bound to m_temp's path.
    fakes::TempFolder m_temp;
    const fs::path& m_folder = m_temp.path();
    // A fresh port for each fixture instance, so tests never share the window's status socket.
    std::uint16_t m_port = freeUdpPort();
    FakeServiceControl m_control;
    // A fixed instant, so each timestamp the window writes into the log is reproducible.
    fakes::FixedClock m_clock{{{2024, 3, 20}, {9, 5, 7, 0}}};
    // Whether the window is told a tray exists; CloseTest clears it to cover the no-tray case.
    bool m_tray = true;
    QStringList m_boxes;
    QStringList m_errors;
    std::unique_ptr<PanelWindow> m_form;
    std::unique_ptr<QSignalSpy> m_closed;
};

// What a control's tooltip shows, as plain text.
QString tooltipText(const QWidget& control) {
    // The tooltip may be HTML. Loading it into a QTextDocument and reading plain text turns markup
    // such as line breaks into plain characters, so comparisons with "\n" work.
    QTextDocument document;
    document.setHtml(control.toolTip());
    return document.toPlainText();
}

// Checks names, texts, sizes and menus of the window as first shown, then its geometry after
// showNormal().
TEST_F(PanelWindowTest, WindowHasTheDesignedControlsTextsAndLayout) {
    PanelWindow& form = start();
    EXPECT_EQ(form.windowTitle(), qs(u" تنظیمات کپی اتواتیک تارن"));
    // The first show leaves the window minimised.
    EXPECT_TRUE(form.isMinimized());
    EXPECT_EQ(form.layoutDirection(), Qt::LeftToRight);
    for (const char* name : {"settingsPanel",     "logPanel",          "actionPanel",
                             "serviceRunningBox", "stateIndicator",    "stateLabel",
                             "tempFolderCaption", "dataFolderCaption", "archiveFolderCaption",
                             "ledgerNameCaption", "minutesCaption",    "intervalCaption",
                             "toolsLabel",        "saveButton",        "designButton",
                             "printButton",       "runButton",         "tempFolderEdit",
                             "dataFolderEdit",    "archiveFolderEdit", "ledgerNameEdit",
                             "intervalEdit",      "statusLog",         "trayMenu",
                             "serviceMenu"}) {
        EXPECT_NE(form.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    }
    form.showNormal();
    // Geometry is only final once the layout has run after showNormal(); until then the settings
    // panel still sits at x 0.
    ASSERT_TRUE(waitFor([&] { return part<QFrame>(form, "settingsPanel")->x() > 0; }));
    // The action panel fills the window's height in a 113-pixel column at its left edge.
    EXPECT_EQ(part<QFrame>(form, "actionPanel")->geometry(), QRect(0, 0, 113, form.height()));
    EXPECT_EQ(part<QFrame>(form, "settingsPanel")->width(), 269);
    // right() is inclusive (x + width - 1), so this holds when the settings panel reaches exactly
    // the window's last column.
    EXPECT_EQ(part<QFrame>(form, "settingsPanel")->geometry().right(), form.width() - 1);
    EXPECT_LT(part<QFrame>(form, "logPanel")->x(), part<QFrame>(form, "settingsPanel")->x());
    EXPECT_EQ(part<QFrame>(form, "stateIndicator")->size(), QSize(78, 36));
    EXPECT_EQ(form.font().pixelSize(), 11);
    // The temp folder field and archive caption exist but are not shown, while the data folder
    // field is.
    EXPECT_FALSE(part<QLineEdit>(form, "tempFolderEdit")->isVisible());
    EXPECT_FALSE(part<QLabel>(form, "archiveFolderCaption")->isVisible());
    EXPECT_TRUE(part<QLineEdit>(form, "dataFolderEdit")->isVisible());
    EXPECT_EQ(tooltipText(*part<QLineEdit>(form, "tempFolderEdit")),
              qs(u"به طور مثال: \nC:\\Tarn6\\A1\\Mob"));
    EXPECT_EQ(tooltipText(*part<QLineEdit>(form, "ledgerNameEdit")), qs(u"به طور مثال:\nA1"));
    EXPECT_EQ(part<QSpinBox>(form, "intervalEdit")->minimum(), 10);
    EXPECT_EQ(part<QSpinBox>(form, "intervalEdit")->maximum(), 1000000);
    EXPECT_TRUE(part<QPlainTextEdit>(form, "statusLog")->isReadOnly());
    EXPECT_EQ(part<QPlainTextEdit>(form, "statusLog")->verticalScrollBarPolicy(),
              Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(part<QSystemTrayIcon>(form, "trayIcon")->toolTip(), qs(u"کپی اتوماتیک تارن"));
    QStringList menu;
    for (QAction* action : part<QMenu>(form, "trayMenu")->actions()) {
        // A separator is written as "-", so the expected list below reads as the menu does.
        menu << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    EXPECT_EQ(menu, (QStringList{qs(kShowWindowCaption), "-", qs(kServiceMenuCaption), "-",
                                 qs(kExitCaption)}));
    EXPECT_EQ(part<QMenu>(form, "serviceMenu")->actions(),
              (QList<QAction*>{part<QAction>(form, "installServiceAction"),
                               part<QAction>(form, "removeServiceAction")}));
    // The tray has two images; index 0 is used for the stopped display and 1 for running in the
    // tests below.
    EXPECT_EQ(form.trayImages().size(), 2);
    EXPECT_EQ(form.trayImages().at(0).availableSizes().value(0), QSize(32, 32));
}

// The columns of a widget's area in which something is drawn darker than the background.
struct Extent {
    // right < 0 means no column had ink; left and right are always set together.
    int left = -1;
    int right = -1;
    bool empty() const { return right < 0; }
};

// Scans the area column by column from the left. In each column it stops at the first pixel with
// gray below 110, so a column costs at most its height. left keeps the first inked column and
// right the last, e.g. ink only in columns 5 and 9 gives {5, 9}.
Extent inkExtent(const QImage& image, const QRect& area) {
    Extent ink;
    for (int x = area.left(); x <= area.right(); ++x) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            if (qGray(image.pixel(x, y)) < 110) {
                ink.left = ink.left < 0 ? x : ink.left;
                ink.right = x;
                break;
            }
        }
    }
    return ink;
}

// A control's place in the window's own coordinates, less the frame the style draws.
QRect placeIn(const QWidget& window, const QWidget& control, int frame) {
    // mapTo gives the control's top-left corner in window coordinates; adjusted() then shrinks
    // every side by frame. For example, a 200×24 field at (10, 20) with frame 3 spans x 13 to 206
    // and y 23 to 40.
    return QRect(control.mapTo(&window, QPoint(0, 0)), control.size())
        .adjusted(frame, frame, -frame, -frame);
}

// Where the text cursor stands at a position of an edit's text, in the edit's coordinates.
int cursorX(QLineEdit& edit, int position) {
    // The cursor rectangle is only valid once the text is laid out, so the edit is grabbed
    // (painted offscreen) before the input method query reads it.
    edit.setCursorPosition(position);
    edit.grab();  // lays the text out as shown
    return edit.inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
}

// Captions and Persian texts sit at the right as designed; a path keeps its parts in order.
TEST_F(PanelWindowTest, PersianTextsSitAtTheRightAndPathsReadLeftToRight) {
    // Lays out the window at normal size, fills the data folder field with a path that starts with
    // a Persian folder name and the ledger name field with Persian text, then measures where ink
    // falls in a grab of the window.
    m_control.addService(u"Tarn_Backup", stoppedService());
    PanelWindow& form = start();
    form.showNormal();
    auto* pathEdit = part<QLineEdit>(form, "dataFolderEdit");
    auto* nameEdit = part<QLineEdit>(form, "ledgerNameEdit");
    // Waits for the layout to give the data field its final width, since every position below is
    // measured against it.
    ASSERT_TRUE(waitFor([&] { return pathEdit->width() > 200; }));
    const QString path = qs(u"اسناد\\Tarn6\\A1");  // a folder name in Persian comes first
    pathEdit->setText(path);
    nameEdit->setText(qs(u"دفتر مرکزی"));
    const QImage image = form.grab().toImage();

    // The data field's rectangle is the reference: right-aligned ink must end near its right edge
    // and start beyond its centre.
    const QRect field = placeIn(form, *pathEdit, 0);
    for (const char* name : {"dataFolderCaption", "ledgerNameCaption", "intervalCaption"}) {
        const Extent caption = inkExtent(image, placeIn(form, *part<QLabel>(form, name), 0));
        ASSERT_FALSE(caption.empty()) << name;
        // Within 10 pixels of the field's right edge, which allows for margins and the style's
        // padding.
        EXPECT_GE(caption.right, field.right() - 10) << name;
        EXPECT_GT(caption.left, field.center().x()) << name;
    }
    // A frame of 3 keeps the edit's drawn border out of the ink scan, so only the text counts.
    const Extent name = inkExtent(image, placeIn(form, *nameEdit, 3));
    EXPECT_GE(name.right, field.right() - 10);
    EXPECT_GT(name.left, field.center().x());
    const Extent pathInk = inkExtent(image, placeIn(form, *pathEdit, 3));
    EXPECT_LE(pathInk.left, field.left() + 10);  // however wide the font draws it
    // Left to right: the last part, "A1", comes after the Persian folder name.
    EXPECT_LT(cursorX(*pathEdit, 1), cursorX(*pathEdit, static_cast<int>(path.size()) - 1));
    // The name edit keeps its direction for Latin text too: "A1" also sits at the right.
    nameEdit->setText(QStringLiteral("A1"));
    // A new grab is needed because the image above was taken before the text changed.
    const Extent latin = inkExtent(form.grab().toImage(), placeIn(form, *nameEdit, 3));
    EXPECT_GE(latin.right, field.right() - 10);
}

TEST_F(PanelWindowTest, TrayMenusAreRightToLeftWithTheirItemsAtTheRight) {
    m_control.addService(u"Tarn_Backup", stoppedService());
    PanelWindow& form = start();
    // Both menus must be right-to-left, and their items' text must hug the right side of the item.
    for (const char* name : {"trayMenu", "serviceMenu"}) {
        auto* menu = part<QMenu>(form, name);
        EXPECT_EQ(menu->layoutDirection(), Qt::RightToLeft) << name;
        menu->popup(QPoint(200, 100));
        ASSERT_TRUE(waitFor([&] { return menu->isVisible(); })) << name;
        const QImage image = menu->grab().toImage();
        // The shortest item shows where texts are aligned: a wider one fills the menu anyway.
        // (The submenu's item also has its arrow at the left.)
        QAction* shortest = menu->actions().constLast();
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator() && action->menu() == nullptr &&
                action->text().size() < shortest->text().size()) {
                shortest = action;
            }
        }
        const QRect item = menu->actionGeometry(shortest);
        // A 2-pixel inset keeps the item's highlight border out of the scan.
        const Extent text = inkExtent(image, item.adjusted(2, 2, -2, -2));
        ASSERT_FALSE(text.empty()) << name;
        // Compares the gap at the right with the gap at the left: for an item spanning 0 to 150
        // with text at 90 to 145, 5 < 90 shows right alignment.
        EXPECT_LT(item.right() - text.right, text.left - item.left()) << name;
        menu->hide();
    }
}

// Shows a control's tooltip as hovering does and returns the tooltip's window.
QWidget* showTooltip(QWidget& control) {
    // Hides any tooltip left from an earlier call, so the search below only finds the new one.
    QToolTip::hideText();
    QToolTip::showText(control.mapToGlobal(control.rect().center()), control.toolTip(), &control);
    QWidget* tip = nullptr;
    // The tooltip is a top-level widget of Qt's QTipLabel class, found by class name. The waitFor
    // result is ignored: if no tip appears in time, the caller gets nullptr and asserts on it.
    waitFor([&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->inherits("QTipLabel") && widget->isVisible()) {
                tip = widget;
            }
        }
        return tip != nullptr;
    });
    return tip;
}

// The tooltip's first line shows its words whole: as wide as the same words drawn with room.
TEST_F(PanelWindowTest, TooltipShowsItsFirstLineWhole) {
    m_control.addService(u"Tarn_Backup", stoppedService());
    PanelWindow& form = start();
    form.showNormal();
    for (const char* name : {"dataFolderEdit", "ledgerNameEdit"}) {
        QWidget* tip = showTooltip(*part<QLineEdit>(form, name));
        ASSERT_NE(tip, nullptr) << name;
        const QImage image = tip->grab().toImage();
        const Extent words =
            inkExtent(image, QRect(2, 2, image.width() - 4, image.height() / 2 - 2));
        // A label with the same prefix words, the tip's font and 20 pixels of margin at each side
        // is sized to fit. Its ink width is therefore what the words need when nothing is cut off.
        QLabel reference(qs(kExamplePrefix));
        reference.setFont(tip->font());
        reference.setContentsMargins(20, 0, 20, 0);
        reference.adjustSize();
        const Extent whole = inkExtent(reference.grab().toImage(), reference.rect());
        ASSERT_FALSE(words.empty() || whole.empty()) << name;
        // If the tip clipped or elided its first line, its ink would be narrower than the
        // reference's.
        EXPECT_GE(words.right - words.left, whole.right - whole.left) << name;
    }
    QToolTip::hideText();
}

// The tray menu opened above the tray icon with its service submenu, and a balloon: the
// screen's corner as the user sees it.
void saveTrayScreenshot(PanelWindow& form, const QString& file) {
    auto* tray = part<QSystemTrayIcon>(form, "trayIcon");
    auto* menu = part<QMenu>(form, "trayMenu");
    auto* submenu = part<QMenu>(form, "serviceMenu");
    // The balloon is shown first, so the capture holds it together with the menu.
    tray->showMessage(qs(kBalloonTitle), qs(u"پیامک ارسال شد (کد ۱۰۰۲)"));
    const QRect icon = tray->geometry();
    const QSize menuSize = menu->sizeHint();
    // Places the menu above and to the left of the icon, with fixed offsets of 60 and 90 pixels,
    // so the menu and its submenu fit on screen.
    const QPoint menuAt(icon.left() - menuSize.width() - 60, icon.top() - menuSize.height() - 90);
    menu->popup(menuAt);
    ASSERT_TRUE(waitFor([&] { return menu->isVisible(); }));
    // Making the submenu's action active opens the submenu as hovering would; up to 5000 ms are
    // allowed for it to appear.
    menu->setActiveAction(submenu->menuAction());
    ASSERT_TRUE(waitFor([&] { return submenu->isVisible(); }, 5000));
    // A pause before the capture, so that the menus and balloon have been drawn.
    QTest::qWait(500);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The capture spans from 10 pixels left of the leftmost menu to the screen's right edge, and
    // from 10 pixels above the menu to the screen's bottom. The +1 and +11 add back the inclusive
    // right() and bottom() on top of the 10-pixel margin.
    const int left = std::min(menu->geometry().left(), submenu->geometry().left()) - 10;
    const QRect corner(left, menu->geometry().top() - 10, screen.right() - left + 1,
                       screen.bottom() - menu->geometry().top() + 11);
    EXPECT_TRUE(QGuiApplication::primaryScreen()
                    ->grabWindow(0, corner.x(), corner.y(), corner.width(), corner.height())
                    .save(file));
    menu->hide();
}

// Run by scripts/screenshots.sh with TARN_SCREENSHOT_DIR set, saves the window with a few log
// entries as panel.png, a field's tooltip as panel-tooltip.png and, where the desktop has a tray,
// the tray menu as panel-tray-menu.png.
TEST_F(PanelWindowTest, DISABLED_Screenshot) {
    const QString dir = qEnvironmentVariable("TARN_SCREENSHOT_DIR");
    if (dir.isEmpty()) {
        GTEST_SKIP() << "TARN_SCREENSHOT_DIR is not set";
    }
    m_control.addService(u"Tarn_Backup", stoppedService());
    // Five CRLF-separated settings lines, so the fields show real values in the picture.
    writeFile(m_folder / "setup.txt",
              "C:\\Tarn6\\A1\\Mob\r\nC:\\Tarn6\\A1\r\nD:\\AutoBack.bkx\r\nA1\r\n60\r\n");
    PanelWindow& form = start();
    form.showNormal();
    QUdpSocket sender;
    for (const char16_t* text : {u"گزارش روزانه تارن: مانده حساب صندوق ۱٬۲۵۰٬۰۰۰ ریال",
                                 u"Not Start ", u"پیامک ارسال شد (کد ۱۰۰۲)"}) {
        sender.writeDatagram(qs(text).toUtf8(), QHostAddress(QHostAddress::LocalHost), m_port);
    }
    // One balloon from the first show plus one for each of the three datagrams.
    ASSERT_TRUE(waitFor([&] { return form.balloonsShown() == 4; }));
    // A pause so that the log and balloon are drawn before the grab.
    QTest::qWait(300);
    EXPECT_TRUE(form.grab().save(dir + QStringLiteral("/panel.png")));
    QWidget* tip = showTooltip(*part<QLineEdit>(form, "dataFolderEdit"));
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->grab().save(dir + QStringLiteral("/panel-tooltip.png")));
    QToolTip::hideText();
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        saveTrayScreenshot(form, dir + QStringLiteral("/panel-tray-menu.png"));
    }
}

// One first-show scenario. setUp scripts the fake control. ticked, colour, label and image
// describe the expected state display. balloon and balloons give the last balloon text and how
// many were shown, and memo gives the expected log text.
struct FirstShowCase {
    const char* name;
    std::function<void(FakeServiceControl&)> setUp;
    bool ticked;
    QColor colour;
    std::u16string label;
    int image;
    std::u16string balloon;
    std::string memo;
    int balloons;
};

class FirstShowTest : public PanelWindowTest,
                      public ::testing::WithParamInterface<FirstShowCase> {};

TEST_P(FirstShowTest, ShowsTheServiceStateAndTheLastMessage) {
    const FirstShowCase& c = GetParam();
    // The fake is scripted before start(), because the first show queries the service.
    c.setUp(m_control);
    PanelWindow& form = start();
    EXPECT_EQ(part<QCheckBox>(form, "serviceRunningBox")->isChecked(), c.ticked);
    EXPECT_EQ(part<QFrame>(form, "stateIndicator")->palette().color(QPalette::Window), c.colour);
    EXPECT_EQ(part<QLabel>(form, "stateLabel")->text(), qs(c.label));
    EXPECT_EQ(form.trayImageIndex(), c.image);
    EXPECT_EQ(form.windowIcon().cacheKey(), form.trayImages().at(c.image).cacheKey());
    EXPECT_EQ(form.balloonText(), qs(c.balloon));
    EXPECT_EQ(form.balloonsShown(), c.balloons);
    EXPECT_EQ(memoText(), c.memo);
    // Every handle the window opened on the fake service control is closed again.
    EXPECT_EQ(m_control.openHandles(), 0u);
    // No settings file is written in these cases, so these are the values the window falls back
    // to.
    EXPECT_EQ(part<QLineEdit>(form, "dataFolderEdit")->text(),
              qs(u"C:\\Tarn6\\A1"));  // the settings were loaded
    EXPECT_EQ(part<QSpinBox>(form, "intervalEdit")->value(), 60);
}

// The message the fake reports when the window starts a service that is already running.
const std::string kAlreadyRunning = "Cannot start the service because it is already running";

// Each case's name becomes the test name suffix. Missing adds no service, so opening it fails with
// 1060. NoRights sets the manager error, so opening the manager fails with 13. Only the Running
// case shows the running display and a second balloon.
INSTANTIATE_TEST_SUITE_P(
    ServiceStates, FirstShowTest,
    ::testing::Values(
        FirstShowCase{"Stopped",
                      [](FakeServiceControl& c) { c.addService(u"Tarn_Backup", stoppedService()); },
                      false, QColor(255, 0, 0), u"خاموش", 0, u"غیر فعال (خاموش)", "", 1},
        // The refresh ticks the box, whose start finds the service running.
        FirstShowCase{"Running",
                      [](FakeServiceControl& c) { c.addService(u"Tarn_Backup", runningService()); },
                      true, QColor(0, 255, 0), u"فعال", 1, u"فعال",
                      kAlreadyRunning + "\n" + kAlreadyRunning, 2},
        FirstShowCase{"Missing", [](FakeServiceControl&) {}, false, QColor(255, 0, 0), u"خاموش", 0,
                      u"غیر فعال (خاموش)", "OpenService failed (1060)", 1},
        FirstShowCase{"NoRights", [](FakeServiceControl& c) { c.managerError = 13; }, false,
                      QColor(255, 0, 0), u"خاموش", 0, u"غیر فعال (خاموش)",
                      "OpenSCManager failed (13)", 1}),
    [](const ::testing::TestParamInfo<FirstShowCase>& param) { return param.param.name; });

// Plays a copy of the panel started while another already holds the status port.
TEST_F(PanelWindowTest, SecondCopyShowsTheBoxLeavesTheServiceAloneAndEnds) {
    m_control.addService(u"Tarn_Backup", runningService());
    QUdpSocket firstCopy;
    // Binding the port exclusively first makes the window under test find it taken, as it would
    // with a first copy running.
    ASSERT_TRUE(firstCopy.bind(QHostAddress(QHostAddress::LocalHost), m_port,
                               QAbstractSocket::DontShareAddress));
    PanelWindowOptions opts = options();
    opts.alreadyRunningBox = nullptr;  // the real box, closed below as a user would
    QString boxText;
    // The real box is modal and would block the test. A timer every 20 ms accepts whatever box is
    // active and records its text, as a user clicking OK would.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxText = box->text();
            box->accept();
        }
    });
    closer.start(20);
    PanelWindow& form = start(opts);
    ASSERT_TRUE(waitFor([&] { return m_closed->count() == 1; }));
    EXPECT_EQ(boxText, qs(u"قبلا اجرا شده"));
    // The second copy must not query or stop the service that belongs to the first copy.
    EXPECT_TRUE(m_control.calls().empty());  // no query, no stop
    EXPECT_FALSE(part<QCheckBox>(form, "serviceRunningBox")->isChecked());
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(memoText(), "");
}

// Once the window is up, neither an exclusive nor a shared bind on its port succeeds, so the
// window holds the port without allowing it to be shared.
TEST_F(PanelWindowTest, StatusPortIsExclusive) {
    start();
    QUdpSocket second;
    EXPECT_FALSE(second.bind(QHostAddress(QHostAddress::LocalHost), m_port,
                             QAbstractSocket::DontShareAddress));
    EXPECT_FALSE(
        second.bind(QHostAddress(QHostAddress::LocalHost), m_port, QAbstractSocket::ShareAddress));
}

// A close scenario. running decides whether the service, and so the checkbox, is on, and tray
// whether a tray is available. ends says whether formClosed is emitted, and the last two fields
// give the window's state after close().
struct CloseCase {
    const char* name;
    bool running;
    bool tray;
    bool ends;
    bool visibleAfter;
    bool minimisedAfter;
};

class CloseTest : public PanelWindowTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseTest, CloseButtonHidesWhileTheServiceIsOn) {
    const CloseCase& c = GetParam();
    m_control.addService(u"Tarn_Backup", c.running ? runningService() : stoppedService());
    m_tray = c.tray;
    PanelWindow& form = start();
    form.showNormal();
    // Close must start from a normal, visible window, not the minimised one left by the first
    // show.
    ASSERT_TRUE(waitFor([&] { return !form.isMinimized(); }));
    form.close();
    // Lets any handling that the close queued run before the checks.
    QCoreApplication::processEvents();
    EXPECT_EQ(m_closed->count(), c.ends ? 1 : 0);
    EXPECT_EQ(form.isVisible(), c.visibleAfter);
    EXPECT_EQ(form.isMinimized(), c.minimisedAfter);
}

// A ticked box with a tray hides the window; a ticked box without a tray leaves it visible but
// minimised; an unticked box ends the window.
INSTANTIATE_TEST_SUITE_P(
    States, CloseTest,
    ::testing::Values(CloseCase{"TickedHidesIntoTheTray", true, true, false, false, false},
                      CloseCase{"TickedWithoutTrayMinimises", true, false, false, true, true},
                      CloseCase{"NotTickedEnds", false, true, true, false, false}),
    [](const ::testing::TestParamInfo<CloseCase>& param) { return param.param.name; });

// The exit action ends the window even while the service is on, and destroys the report module
// without touching the service.
TEST_F(PanelWindowTest, HiddenWindowClosesAndMenuExitEndsWhileTicked) {
    m_control.addService(u"Tarn_Backup", runningService());
    PanelWindow& form = start();
    ASSERT_TRUE(part<QCheckBox>(form, "serviceRunningBox")->isChecked());
    EXPECT_NE(form.reportModule(), nullptr);
    // Counted after the first show, so any control call made by exit would show up as a
    // difference.
    const auto callsBefore = m_control.calls().size();
    part<QAction>(form, "exitAction")->trigger();
    EXPECT_EQ(m_closed->count(), 1);
    EXPECT_EQ(form.reportModule(), nullptr);  // destroyed when the window closed
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(m_control.calls().size(), callsBefore);  // the service is not touched
}

TEST_F(PanelWindowTest, TrayDoubleClickTogglesAndBalloonClickShows) {
    m_control.addService(u"Tarn_Backup", stoppedService());
    PanelWindow& form = start();
    ASSERT_TRUE(form.isMinimized());
    const auto callsAfterFirstShow = m_control.calls().size();
    // Emits the tray icon's activated signal directly, as a double click on the icon would.
    const auto doubleClick = [&] {
        emit part<QSystemTrayIcon>(form, "trayIcon")->activated(QSystemTrayIcon::DoubleClick);
    };
    doubleClick();  // minimised: shown at normal size
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.isMinimized());
    doubleClick();  // visible and normal: hidden
    EXPECT_FALSE(form.isVisible());
    doubleClick();  // hidden: shown
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.isMinimized());
    form.hide();
    emit part<QSystemTrayIcon>(form, "trayIcon")->messageClicked();
    EXPECT_TRUE(form.isVisible());
    form.hide();
    part<QAction>(form, "showWindowAction")->trigger();
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.isMinimized());
    EXPECT_FALSE(form.firstShowPending());
    // Showing the window again from the tray, balloon or menu must not repeat the first show's
    // service queries.
    EXPECT_EQ(m_control.calls().size(), callsAfterFirstShow);  // no second first show
}

class DatagramTest : public PanelWindowTest {
protected:
    // Sends to the window's status port unless another port is given; 0 means the fixture's port.
    void send(const QByteArray& payload, std::uint16_t port = 0) {
        m_sender.writeDatagram(payload, QHostAddress(QHostAddress::LocalHost),
                               port != 0 ? port : m_port);
    }
    // Splits the log on '\n'; an empty log gives a single empty line.
    QStringList memoLines() const {
        return part<QPlainTextEdit>(*m_form, "statusLog")->toPlainText().split(QLatin1Char('\n'));
    }
    QUdpSocket m_sender;
};

TEST_F(DatagramTest, PersianStatusArrivesWithTimeAndSeparator) {
    m_control.addService(u"Tarn_Backup", stoppedService());
    PanelWindow& form = start();
    const QString status = qs(u"گزارش روزانه: فروش ۱۲٬۵۰۰ ریال");
    // The log starts with the one empty line the first show leaves. Each datagram then adds its
    // text, the time and a separator, so four lines are expected.
    send(status.toUtf8());
    ASSERT_TRUE(waitFor([&] { return memoLines().size() == 4; }));
    EXPECT_EQ(memoLines(), (QStringList{"", status, QString::fromStdString(timeText()),
                                        "-------------------------"}));
    EXPECT_EQ(form.balloonText(), status);
    send(QByteArray());  // an empty datagram: an empty line, the time, the separator
    ASSERT_TRUE(waitFor([&] { return memoLines().size() == 7; }));
    EXPECT_EQ(memoLines().at(4), QString());
    EXPECT_EQ(form.balloonText(), QString());
    send(QByteArray(1500, 'x'));  // only the first 1000 bytes are shown
    ASSERT_TRUE(waitFor([&] { return memoLines().size() == 10; }));
    EXPECT_EQ(memoLines().at(7), QString(1000, QLatin1Char('x')));
    EXPECT_EQ(form.trayImageIndex(), 0);  // a datagram does not change the service display
}

// Bursts of every size the socket can hold, each followed by a marker: every datagram reaches
// the log in order, and the window goes on listening afterwards.
TEST_F(DatagramTest, EveryDatagramOfABurstIsLoggedInOrderAndLoggingGoesOn) {
    m_control.addService(u"Tarn_Backup", stoppedService());
    PanelWindow& form = start();
    QStringList logged;
    QObject::connect(&form, &PanelWindow::statusLogged,
                     [&](const QString& text) { logged << text; });
    // A burst larger than the socket holds is sent in parts it can hold: small datagrams take
    // well under 2 KiB of the receive buffer each.
    const int bufferBytes = part<QUdpSocket>(form, "statusSocket")
                                ->socketOption(QAbstractSocket::ReceiveBufferSizeSocketOption)
                                .toInt();
    // One datagram per 2048 bytes of buffer, but never fewer than 32; a 212992-byte buffer, for
    // example, gives 104.
    const int heldAtOnce = std::max(32, bufferBytes / 2048);
    QStringList expected;
    for (const int burst : {1, 64, 65, 200, 2000}) {
        for (int i = 0; i < burst; ++i) {
            // Before every heldAtOnce-th datagram of a burst, waits until all earlier ones are
            // logged, so the receive buffer has drained and nothing is dropped.
            if (i > 0 && i % heldAtOnce == 0) {
                ASSERT_TRUE(waitFor([&] { return logged.size() == expected.size(); })) << burst;
            }
            expected << QStringLiteral("burst %1 item %2").arg(burst).arg(i);
            send(expected.constLast().toUtf8());
        }
        expected << QStringLiteral("marker after %1").arg(burst);
        send(expected.constLast().toUtf8());
        // The marker is sent last, so once it is logged every datagram of the burst has been read;
        // up to 10000 ms are allowed.
        ASSERT_TRUE(waitFor([&] { return logged.size() == expected.size(); }, 10000))
            << "burst " << burst << ": " << logged.size() << " of " << expected.size();
    }
    EXPECT_EQ(logged, expected);
    // Each entry ends with its time and separator, so the third line from the end is the last
    // datagram's text.
    EXPECT_EQ(memoLines().at(memoLines().size() - 3), QStringLiteral("marker after 2000"));
    EXPECT_EQ(form.balloonText(), QStringLiteral("marker after 2000"));
    EXPECT_TRUE(m_errors.isEmpty());
}

TEST_F(DatagramTest, ListensOnTheDefaultStatusPort) {
    QUdpSocket probe;
    // If something else on the machine already holds the default port, the window could not bind
    // it, so the test is skipped.
    if (!probe.bind(QHostAddress(QHostAddress::LocalHost), kStatusPort,
                    QAbstractSocket::DontShareAddress)) {
        GTEST_SKIP() << "port 27272 is in use on this machine";
    }
    // Releases the port again for the window, which m_port now points at before start() builds its
    // options.
    probe.close();
    m_port = kStatusPort;
    m_control.addService(u"Tarn_Backup", stoppedService());
    start();
    send("Not Start ", kStatusPort);
    ASSERT_TRUE(waitFor([&] { return memoLines().size() == 4; }));
    EXPECT_EQ(memoLines().at(1), QStringLiteral("Not Start "));
}

// Sends short datagrams until the log passes its line limit, then checks that the log was cleared
// before the last entry was written.
TEST_F(DatagramTest, LogOfMoreThan200LinesIsClearedFirst) {
    m_control.addService(u"Tarn_Backup", stoppedService());
    PanelWindow& form = start();
    form.showNormal();
    // One empty line from the first show, then three per datagram: the 68th finds 202 lines.
    for (int i = 1; i <= 68; ++i) {
        send(QByteArray::number(i));
        // After datagram 67 the log has 1 + 3 × 67 = 202 lines. The 68th datagram finds more than
        // 200 lines, clears the log and leaves only its own three.
        const qsizetype expected = i < 68 ? 1 + 3 * i : 3;
        ASSERT_TRUE(waitFor([&] { return memoLines().size() == expected; })) << i;
    }
    EXPECT_EQ(memoLines(),
              (QStringList{"68", QString::fromStdString(timeText()), "-------------------------"}));
}

TEST_F(DatagramTest, WrappedLinesCountTowardsTheLimit) {
    m_control.addService(u"Tarn_Backup", stoppedService());
    PanelWindow& form = start();
    form.showNormal();
    // Waits for the final viewport width, since wrapping, and so the count of laid-out lines,
    // depends on it.
    ASSERT_TRUE(waitFor(
        [&] { return part<QPlainTextEdit>(form, "statusLog")->viewport()->width() > 100; }));
    QString words;
    for (int i = 0; i < 60; ++i) {
        // Sixty words of about seven characters each wrap over several lines of the viewport, so
        // each entry takes far more laid-out lines than text lines.
        words += QStringLiteral("word%1 ").arg(i);  // several laid-out lines in the log
    }
    int cleared = 0;
    for (int i = 0; i < 40; ++i) {
        // Each datagram changes the block count. A count that goes down instead of up shows the
        // log was cleared before the entry was added.
        const int before = part<QPlainTextEdit>(form, "statusLog")->document()->blockCount();
        send((words + QString::number(i)).toUtf8());
        ASSERT_TRUE(waitFor([&] {
            return part<QPlainTextEdit>(form, "statusLog")->document()->blockCount() != before;
        }));
        if (part<QPlainTextEdit>(form, "statusLog")->document()->blockCount() < before) {
            ++cleared;
        }
    }
    // 40 entries are 120 lines of text, but wrapped they exceed 200 laid-out lines.
    EXPECT_GE(cleared, 1);
}

TEST_F(PanelWindowTest, SettingsAreLoadedClampedSavedAndReloaded) {
    m_control.addService(u"Tarn_Backup", stoppedService());
    // The spaces around the first path show that lines are kept as they stand, without trimming.
    writeFile(m_folder / "setup.txt", " C:\\Temp \r\nC:\\Data\r\nD:\\Arch\r\nB2\r\n0\r\n");
    PanelWindow& form = start();
    EXPECT_EQ(part<QLineEdit>(form, "tempFolderEdit")->text(), QStringLiteral(" C:\\Temp "));
    EXPECT_EQ(part<QLineEdit>(form, "archiveFolderEdit")->text(), QStringLiteral("D:\\Arch"));
    EXPECT_EQ(part<QLineEdit>(form, "ledgerNameEdit")->text(), QStringLiteral("B2"));
    EXPECT_EQ(part<QSpinBox>(form, "intervalEdit")->value(),
              10);  // 0 reads as 1, shown as the minimum
    part<QLineEdit>(form, "dataFolderEdit")->setText(QStringLiteral(" E:\\Ledger "));
    part<QSpinBox>(form, "intervalEdit")->setValue(123456);
    part<QPushButton>(form, "saveButton")->click();
    // The save writes five CRLF-ended lines in field order, keeping the spaces in the values.
    EXPECT_EQ(readFile(m_folder / "setup.txt"),
              " C:\\Temp \r\n E:\\Ledger \r\nD:\\Arch\r\nB2\r\n123456\r\n");
    // setValue clamps to the spin box's maximum, so the 5000000 becomes 1000000 before it is
    // saved.
    part<QSpinBox>(form, "intervalEdit")->setValue(5000000);  // the field keeps its range
    part<QPushButton>(form, "saveButton")->click();
    EXPECT_EQ(part<QSpinBox>(form, "intervalEdit")->value(), 1000000);
    EXPECT_NE(readFile(m_folder / "setup.txt").find("\r\n1000000\r\n"), std::string::npos);
    // A file with only four lines is not used: the name and interval go back to A1 and 60.
    writeFile(m_folder / "setup.txt", "a\r\nb\r\nc\r\n7\r\n");  // four lines: defaults
    form.loadSettings();
    EXPECT_EQ(part<QLineEdit>(form, "ledgerNameEdit")->text(), QStringLiteral("A1"));
    EXPECT_EQ(part<QSpinBox>(form, "intervalEdit")->value(), 60);
    EXPECT_TRUE(m_errors.isEmpty());
}

TEST_F(PanelWindowTest, FailedSaveGoesToTheErrorBoxAndTheWindowGoesOn) {
    m_control.addService(u"Tarn_Backup", stoppedService());
    PanelWindow& form = start();
    // A directory in place of setup.txt makes opening the file for writing fail.
    fs::create_directories(m_folder / "setup.txt");  // a folder where the file should be
    part<QLineEdit>(form, "ledgerNameEdit")->setText(QStringLiteral("X9"));
    part<QPushButton>(form, "saveButton")->click();
    ASSERT_EQ(m_errors.size(), 1);
    EXPECT_TRUE(m_errors.at(0).contains(QStringLiteral("setup.txt")))
        << m_errors.at(0).toStdString();
    EXPECT_EQ(part<QLineEdit>(form, "ledgerNameEdit")->text(),
              QStringLiteral("X9"));  // no reload after a failed write
    // The error is reported through the box only; the window stays open.
    EXPECT_EQ(m_closed->count(), 0);
}

TEST_F(PanelWindowTest, TickingTheBoxStartsTheServiceAndLogsTheOutcome) {
    // Three status answers in order: stopped, stopped, then running.
    m_control.addService(u"Tarn_Backup",
                         FakeService{.queries = {FakeStatus{.state = platform::kServiceStopped},
                                                 FakeStatus{.state = platform::kServiceStopped},
                                                 FakeStatus{.state = platform::kServiceRunning}}});
    PanelWindow& form = start();
    ASSERT_FALSE(part<QCheckBox>(form, "serviceRunningBox")->isChecked());
    part<QCheckBox>(form, "serviceRunningBox")->click();
    // Clicking the box starts the service; the outcome is the only log text, and the display
    // switches to running with tray image 1.
    EXPECT_EQ(memoText(), "Service started successfully.");
    EXPECT_TRUE(part<QCheckBox>(form, "serviceRunningBox")->isChecked());
    EXPECT_EQ(part<QLabel>(form, "stateLabel")->text(), qs(u"فعال"));
    EXPECT_EQ(form.trayImageIndex(), 1);
    // The start opens handles on the fake control and closes each of them again.
    EXPECT_EQ(m_control.openHandles(), 0u);
}

TEST_F(PanelWindowTest, InstallAndRemoveStartTheServiceProgramAndLogItsOutput) {
    // Where registration must run elevated, output cannot be captured, so the next test covers
    // that case.
    if (platform::serviceRegistrationNeedsElevation()) {
        GTEST_SKIP() << "registration runs elevated here: see the next test";
    }
    m_control.addService(u"Tarn_Backup", stoppedService());
    // A shell script under the service program's name in the program folder echoes its first
    // argument to stdout and a line to stderr, so both streams can be checked in the log.
    const fs::path agent = m_folder / "backup_agent";
    writeFile(agent, "#!/bin/sh\necho \"registered with $1\"\necho second line >&2\n");
    // owner_all lets the owner execute the script.
    fs::permissions(agent, fs::perms::owner_all);
    PanelWindow& form = start();
    QSignalSpy finished(&form, &PanelWindow::serviceProgramFinished);
    const auto queries = m_control.calls().size();
    part<QAction>(form, "installServiceAction")->trigger();
    // The window refreshes the service state as soon as it starts the program, without waiting for
    // the program to end.
    EXPECT_GT(m_control.calls().size(), queries);  // refreshed at once, before the program ends
    ASSERT_TRUE(waitFor([&] { return finished.count() == 1; }));
    // The leading "\n" comes from the empty line of the first show. Stdout and stderr lines
    // follow, one per line.
    EXPECT_EQ(memoText(), "\nregistered with /install\nsecond line");
    part<QAction>(form, "removeServiceAction")->trigger();
    ASSERT_TRUE(waitFor([&] { return finished.count() == 2; }));
    EXPECT_EQ(memoText(),
              "\nregistered with /install\nsecond line\nregistered with /uninstall\nsecond line");
    // With the program gone it cannot be started, and the last log line begins with the program's
    // path and ": ".
    fs::remove(agent);
    part<QAction>(form, "installServiceAction")->trigger();
    ASSERT_TRUE(waitFor([&] { return finished.count() == 3; }));
    const QString last = part<QPlainTextEdit>(form, "statusLog")->document()->lastBlock().text();
    EXPECT_TRUE(last.startsWith(QString::fromStdString(agent.string()) + QStringLiteral(": ")))
        << last.toStdString();
}

// Windows: the service program runs elevated and only its exit code comes back. The stand-in
// beside the test exits with 0 for /install and 3 for anything else.
TEST_F(PanelWindowTest, ElevatedInstallAndRemoveLogTheServiceProgramsOutcome) {
    if (!platform::serviceRegistrationNeedsElevation()) {
        GTEST_SKIP() << "registration needs no elevation here";
    }
    m_control.addService(u"Tarn_Backup", stoppedService());
    const fs::path agent = m_folder / "backup_agent.exe";
    // The program is copied into the folder under the service program's name, so the window starts
    // it from there.
    fs::copy_file(platform::programFolder() / "registration_stand_in.exe", agent);
    PanelWindow& form = start();
    QSignalSpy finished(&form, &PanelWindow::serviceProgramFinished);
    part<QAction>(form, "installServiceAction")->trigger();
    ASSERT_TRUE(waitFor([&] { return finished.count() == 1; }));
    part<QAction>(form, "removeServiceAction")->trigger();
    ASSERT_TRUE(waitFor([&] { return finished.count() == 2; }));
    // A zero exit for /install logs the success text, while exit code 3 for /uninstall logs the
    // program name, its argument and the code.
    EXPECT_EQ(memoText(),
              "\nService installed successfully\nbackup_agent /uninstall failed (exit code 3)");
    // Without the program, starting it fails and the last log line begins with the program name
    // and its argument.
    fs::remove(agent);
    part<QAction>(form, "installServiceAction")->trigger();
    ASSERT_TRUE(waitFor([&] { return finished.count() == 3; }));
    const QString last = part<QPlainTextEdit>(form, "statusLog")->document()->lastBlock().text();
    EXPECT_TRUE(last.startsWith(QStringLiteral("backup_agent /install: "))) << last.toStdString();
}

// Q_OBJECT lets QDesktopServices call open by name as a slot. This needs the moc output included
// at the end of the file.
class UrlCatcher final : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

TEST_F(PanelWindowTest, ToolsLabelDoubleClickOpensTheProgramFolder) {
    m_control.addService(u"Tarn_Backup", stoppedService());
    PanelWindow& form = start();
    form.showNormal();
    UrlCatcher catcher;
    // Handling the file scheme in the test catches the request, so no real file manager is
    // started; the handler is removed right after the click.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    QTest::mouseDClick(part<QLabel>(form, "toolsLabel"), Qt::LeftButton);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    ASSERT_EQ(catcher.urls.size(), 1);
    // The folder that is opened is the program folder given in the window's options.
    EXPECT_EQ(catcher.urls.at(0), QUrl::fromLocalFile(QString::fromStdString(m_folder.string())));
    EXPECT_TRUE(m_errors.isEmpty());
}

// Without a desktop to open folders (the offscreen platform has none), the failure goes to
// the error box, naming the folder.
TEST_F(PanelWindowTest, ToolsLabelShowsAFolderThatCannotBeOpenedInTheErrorBox) {
    m_control.addService(u"Tarn_Backup", stoppedService());
    PanelWindow& form = start();
    form.showNormal();
    // The check comes after start(), so that a skip still runs the fixture's usual setup and
    // teardown.
    if (QGuiApplication::platformName() != QStringLiteral("offscreen")) {
        GTEST_SKIP() << "a desktop that can open folders is present";
    }
    QTest::mouseDClick(part<QLabel>(form, "toolsLabel"), Qt::LeftButton);
    ASSERT_EQ(m_errors.size(), 1);
    // The error text names the folder that could not be opened, and the window stays open
    // afterwards.
    EXPECT_EQ(m_errors.at(0), QStringLiteral("cannot open the folder ") +
                                  QString::fromStdString(m_folder.string()));
    EXPECT_EQ(m_closed->count(), 0);
}

}  // namespace
}  // namespace tarn::panel

#include "PanelWindowTest.moc"
