// Unit1: builds the panel's window as designed (Panel3 left, Panel2 in the middle, Panel1 right,
// not mirrored) and carries out its handlers on the window thread.
#include "panel/Unit1.h"

#include <QAbstractSocket>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QNetworkDatagram>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QSystemTrayIcon>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QUdpSocket>
#include <QUrl>
#include <QVBoxLayout>
#include <exception>
#include <stdexcept>

#include "engine/report/ReportError.h"
#include "engine/ui/ReportUi.h"
#include "engine/value/ScriptError.h"
#include "panel/PanelTexts.h"
#include "panel/ScriptMessageBox.h"
#include "panel/TrayImageList.h"
#include "panel/Unit2.h"
#include "platform/Clock.h"
#include "platform/ProgramFolder.h"
#include "platform/service/ServiceNames.h"
#include "report/ReportModule.h"
#include "shared/BackupSettings.h"
#include "shared/SettingsFile.h"
#include "shared/StatusLog.h"

namespace tarn::panel {
namespace {

// The window's starting client size, given to resize in the constructor; Panel2 gets what the two
// fixed-width side panels leave: 775 - 113 - 269 = 393 pixels before frames.
constexpr int kClientWidth = 775;
constexpr int kClientHeight = 299;
constexpr int kPanel3Width = 113;
constexpr int kPanel1Width = 269;
constexpr int kShapeWidth = 78;
constexpr int kShapeHeight = 36;
constexpr int kFontPixels = 11;  // the designed font height of -11
// How long each balloon stays up, passed to QSystemTrayIcon::showMessage.
constexpr int kBalloonMs = 5000;
// The first balloon request of a burst schedules a single display this many milliseconds later;
// later requests in that gap only change its text.
constexpr int kBalloonCoalesceMs = 100;
// Datagrams handled per turn of the event loop, so a flood cannot starve the window.
constexpr int kDatagramsPerTurn = 64;
// Room for bursts; the system caps it at its own maximum.
constexpr int kReceiveBufferBytes = 1 << 20;

// Built from the view's data and size, so the view need not end in a null character.
QString qs(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

std::u16string u16(const QString& text) {
    return text.toStdU16String();
}

// Goes through the path's narrow string, which Qt reads as UTF-8.
QString qpath(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// Qt lays out a tooltip's line feed, not the carriage return of the designed texts.
QString hintText(std::u16string_view designed) {
    QString text = qs(designed);
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QFont panelFont() {
    QFont font;
    // Tahoma where it exists. On Linux Noto Sans sets the line height and Noto Sans Arabic
    // draws the Persian glyphs; with the Arabic face first every log line is twice as tall.
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Noto Sans"),
                      QStringLiteral("Noto Sans Arabic"), QStringLiteral("DejaVu Sans")});
    // A pixel size, not a point size, so the designed height stays the same at any logical DPI.
    font.setPixelSize(kFontPixels);
    return font;
}

// A raised panel frame; the object name lets findChild look it up by name.
QFrame* makePanel(QWidget* parent, const char* name) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    return panel;
}

// Right to left and right-aligned, so the Persian caption starts at the right edge of its row.
QLabel* makePersianLabel(QWidget* parent, const char* name, std::u16string_view caption) {
    auto* label = new QLabel(qs(caption), parent);
    label->setObjectName(QLatin1String(name));
    label->setLayoutDirection(Qt::RightToLeft);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QPushButton* makeButton(QWidget* parent, const char* name, std::u16string_view caption) {
    auto* button = new QPushButton(qs(caption), parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

// The designed hint becomes the tooltip through hintText; the field's text is right-aligned like
// the labels above it.
QLineEdit* makeEdit(QWidget* parent, const char* name, std::u16string_view hint) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setToolTip(hintText(hint));
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

// The engine's modal designer and preview, children of the window.
class EngineReportWindows final : public ReportWindows {
public:
    // Holds a reference to the form, which owns it through m_engineWindows, so it is destroyed
    // with the form.
    explicit EngineReportWindows(TForm1& form) : m_form(form) {}
    // The designer gets the form's designer, dialog controls and dataset, with the form as its
    // parent, and returns when it is closed.
    void designReport(engine::Report& report) override {
        ui::designReport(report, m_form.frxDesigner1, m_form.frxDialogControls1,
                         {m_form.frxDBDataset1}, &m_form);
    }
    // False when the user cancelled the dialog pages, so the action stops before the preview.
    bool showDialogPages(engine::Report& report) override {
        return ui::showDialogPages(report, m_form.frxDialogControls1, &m_form);
    }
    void previewReport(engine::Report& report) override {
        ui::previewPreparedReport(report, &m_form);
    }

private:
    TForm1& m_form;
};

// A text's lines as the log keeps them: one per line feed.
QString logText(const std::u16string& text) {
    QString lines = qs(text);
    // Pairs first, then lone carriage returns: "a\r\nb\rc" becomes "a\nb\nc", three lines. Doing
    // it the other way round would turn each pair into an empty line.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return lines;
}

void paintShape(QFrame* shape, const Rgb& colour) {
    QPalette palette = shape->palette();
    // Window fills the shape's background because Shape1 has autoFillBackground set. WindowText
    // black colours the text of children that keep the palette they inherit, such as Label1.
    palette.setColor(QPalette::Window, QColor(colour.red, colour.green, colour.blue));
    palette.setColor(QPalette::WindowText, Qt::black);
    shape->setPalette(palette);
}

}  // namespace

// The order matters: the panels exist before the layout takes them, and the tray, menu and socket
// exist before connectHandlers connects to them. The report module exists before its builtin
// context and the engine windows are set, and FormCreate runs last.
TForm1::TForm1(TForm1Options options, QWidget* parent)
    : QWidget(parent), m_options(std::move(options)) {
    // An empty programFolder option means the platform's program folder.
    m_folder =
        m_options.programFolder.empty() ? platform::programFolder() : m_options.programFolder;
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(qs(kFormCaption));
    setFont(panelFont());
    resize(kClientWidth, kClientHeight);
    createPanel3();
    createPanel2();
    createPanel1();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel3);
    // Only Panel2 has a stretch factor, so it alone takes any width the window gains or loses.
    layout->addWidget(Panel2, 1);
    layout->addWidget(Panel1);
    createTray();
    createListener();
    connectHandlers();
    // Starts minimised; each show then schedules FormShow through showEvent.
    setWindowState(Qt::WindowMinimized);
    m_reportModule = std::make_unique<report::ReportModule>();
    // The message box keeps the form as its parent, so script messages appear over this window.
    m_reportModule->report.setBuiltinContext(std::make_shared<ScriptMessageBox>(this));
    m_engineWindows = std::make_unique<EngineReportWindows>(*this);
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::createPanel3() {
    Panel3 = makePanel(this, "Panel3");
    Panel3->setFixedWidth(kPanel3Width);
    CheckBox1 = new QCheckBox(qs(kCheckBox1Caption), Panel3);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setLayoutDirection(Qt::RightToLeft);
    Shape1 = new QFrame(Panel3);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFixedSize(kShapeWidth, kShapeHeight);
    Shape1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Shape1->setAutoFillBackground(true);
    // Starts with the service-off colour, matching the off tray image that createTray sets.
    paintShape(Shape1, kServiceOffColour);
    Label1 = new QLabel(qs(kLabel1Initial), Shape1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    auto* shapeLayout = new QVBoxLayout(Shape1);
    shapeLayout->setContentsMargins(1, 1, 1, 1);
    shapeLayout->addWidget(Label1);
    Button2 = makeButton(Panel3, "Button2", kButton2Caption);
    Button3 = makeButton(Panel3, "Button3", kButton3Caption);
    Button4 = makeButton(Panel3, "Button4", kButton4Caption);
    Label8 = new QLabel(qs(kLabel8Caption), Panel3);
    Label8->setObjectName(QStringLiteral("Label8"));
    Label8->setAlignment(Qt::AlignCenter);
    // The filter sends Label8's double clicks to eventFilter, which runs Label8DblClick.
    Label8->installEventFilter(this);
    auto* layout = new QVBoxLayout(Panel3);
    layout->addWidget(CheckBox1, 0, Qt::AlignRight);
    layout->addWidget(Shape1, 0, Qt::AlignHCenter);
    layout->addSpacing(6);
    for (QPushButton* button : {Button2, Button3, Button4}) {
        layout->addWidget(button);
    }
    layout->addStretch(1);
    layout->addWidget(Label8);
}

void TForm1::createPanel2() {
    Panel2 = makePanel(this, "Panel2");
    Memo1 = new QPlainTextEdit(Panel2);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setUndoRedoEnabled(false);  // the log is only appended to: keep no history
    // Always shown, so the text width does not jump when the log first overflows.
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Each line finds its own direction; all of them sit at the right edge.
    QTextOption option = Memo1->document()->defaultTextOption();
    option.setAlignment(Qt::AlignRight);
    option.setTextDirection(Qt::LayoutDirectionAuto);
    Memo1->document()->setDefaultTextOption(option);
    auto* layout = new QVBoxLayout(Panel2);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(Memo1);
}

void TForm1::createPanel1() {
    Panel1 = makePanel(this, "Panel1");
    Panel1->setFixedWidth(kPanel1Width);
    Button1 = makeButton(Panel1, "Button1", kButton1Caption);
    Label2 = makePersianLabel(Panel1, "Label2", kLabel2Caption);
    Label3 = makePersianLabel(Panel1, "Label3", kLabel3Caption);
    Label4 = makePersianLabel(Panel1, "Label4", kLabel4Caption);
    Label5 = makePersianLabel(Panel1, "Label5", kLabel5Caption);
    Label6 = makePersianLabel(Panel1, "Label6", kLabel6Caption);
    Label7 = makePersianLabel(Panel1, "Label7", kLabel7Caption);
    Edit1 = makeEdit(Panel1, "Edit1", kEdit1Hint);
    Edit2 = makeEdit(Panel1, "Edit2", kEdit2Hint);
    Edit3 = makeEdit(Panel1, "Edit3", kEdit3Hint);
    Edit4 = makeEdit(Panel1, "Edit4", kEdit4Hint);
    CSpinEdit1 = new QSpinBox(Panel1);
    CSpinEdit1->setObjectName(QStringLiteral("CSpinEdit1"));
    CSpinEdit1->setLocale(QLocale::c());  // Latin digits whatever the desktop's language
    // A value typed outside the range is corrected to the nearest bound when editing ends.
    CSpinEdit1->setRange(kPanelIntervalMinimum, kPanelIntervalMaximum);
    CSpinEdit1->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    // The default interval stays until LoadSettings replaces it.
    CSpinEdit1->setValue(panelDefaultSettings().intervalMinutes);
    // Hidden, yet still in the layout and still written by LoadSettings and read by SaveSettings,
    // so their values pass through a save unchanged.
    for (QWidget* hidden : {static_cast<QWidget*>(Label2), static_cast<QWidget*>(Edit1),
                            static_cast<QWidget*>(Label4), static_cast<QWidget*>(Edit3)}) {
        hidden->setVisible(false);
    }
    auto* layout = new QVBoxLayout(Panel1);
    layout->addWidget(Button1, 0, Qt::AlignLeft);
    for (QWidget* row : {static_cast<QWidget*>(Label2), static_cast<QWidget*>(Edit1),
                         static_cast<QWidget*>(Label3), static_cast<QWidget*>(Edit2),
                         static_cast<QWidget*>(Label4), static_cast<QWidget*>(Edit3),
                         static_cast<QWidget*>(Label5), static_cast<QWidget*>(Edit4)}) {
        layout->addWidget(row);
    }
    // Read right to left: "اجرا در هر", the field, "دقیقه".
    auto* intervalRow = new QHBoxLayout;
    // The leading stretch pushes the interval row against the panel's right edge.
    intervalRow->addStretch(1);
    intervalRow->addWidget(Label6);
    intervalRow->addWidget(CSpinEdit1);
    intervalRow->addWidget(Label7);
    layout->addLayout(intervalRow);
    layout->addStretch(1);
}

void TForm1::createTray() {
    ImageList1 = makeTrayImageList();
    // ImageList1 is indexed by kServiceOffImage and kServiceOnImage; the window always shows the
    // on image, while the tray starts on the off image below.
    setWindowIcon(ImageList1.at(kServiceOnImage));
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->setLayoutDirection(Qt::RightToLeft);
    N2 = PopupMenu1->addAction(qs(kN2Caption));
    N4 = PopupMenu1->addSeparator();
    N5 = PopupMenu1->addMenu(qs(kN5Caption));
    N6 = N5->addAction(qs(kN6Caption));
    N7 = N5->addAction(qs(kN7Caption));
    N8 = PopupMenu1->addSeparator();
    N1 = PopupMenu1->addAction(qs(kN1Caption));
    N2->setObjectName(QStringLiteral("N2"));
    N4->setObjectName(QStringLiteral("N4"));
    N5->setObjectName(QStringLiteral("N5"));
    N6->setObjectName(QStringLiteral("N6"));
    N7->setObjectName(QStringLiteral("N7"));
    N8->setObjectName(QStringLiteral("N8"));
    N1->setObjectName(QStringLiteral("N1"));
    TrayIcon1 = new QSystemTrayIcon(this);
    TrayIcon1->setObjectName(QStringLiteral("TrayIcon1"));
    TrayIcon1->setToolTip(qs(kTrayHint));
    TrayIcon1->setContextMenu(PopupMenu1);
    // The text the first balloon would show if nothing had set one.
    m_balloonText = qs(kInitialBalloonText);
    setTrayImage(kServiceOffImage);
    TrayIcon1->show();
}

void TForm1::createListener() {
    // Created unbound; bindListener binds it later.
    IdUDPServer1 = new QUdpSocket(this);
    IdUDPServer1->setObjectName(QStringLiteral("IdUDPServer1"));
}

void TForm1::connectHandlers() {
    // Wraps a member handler so that it runs inside guarded: whatever it throws becomes an error
    // box instead of reaching Qt's event loop.
    const auto on = [this](void (TForm1::*handler)()) {
        return [this, handler] { guarded(handler); };
    };
    // With the form as context, each connection ends when the form is destroyed.
    connect(Button1, &QPushButton::clicked, this, on(&TForm1::Button1Click));
    connect(Button2, &QPushButton::clicked, this, on(&TForm1::Button2Click));
    connect(Button3, &QPushButton::clicked, this, on(&TForm1::Button3Click));
    connect(Button4, &QPushButton::clicked, this, on(&TForm1::Button4Click));
    // toggled fires for the user's clicks and the program's changes alike.
    connect(CheckBox1, &QCheckBox::toggled, this, on(&TForm1::CheckBox1Click));
    connect(N1, &QAction::triggered, this, on(&TForm1::N1Click));
    connect(N2, &QAction::triggered, this, on(&TForm1::N2Click));
    connect(N6, &QAction::triggered, this, on(&TForm1::N6Click));
    connect(N7, &QAction::triggered, this, on(&TForm1::N7Click));
    connect(TrayIcon1, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                // Other activations, single clicks among them, are ignored here; the tray opens
                // the context menu by itself.
                if (reason == QSystemTrayIcon::DoubleClick) {
                    guarded(&TForm1::TrayIcon1DblClick);
                }
            });
    connect(TrayIcon1, &QSystemTrayIcon::messageClicked, this, on(&TForm1::TrayIcon1BalloonClick));
    // The handler reads at most kDatagramsPerTurn datagrams, then schedules itself again.
    connect(IdUDPServer1, &QUdpSocket::readyRead, this, on(&TForm1::IdUDPServer1UDPRead));
}

// The application's standard error handling: what a handler throws is shown, the program goes on.
void TForm1::guarded(const std::function<void()>& body) {
    try {
        // A std::exception shows its what() text read as UTF-8; anything else thrown shows an
        // empty error box.
        body();
    } catch (const std::exception& error) {
        showError(QString::fromUtf8(error.what()));
    } catch (...) {
        showError(QString());
    }
}

void TForm1::guarded(void (TForm1::*handler)()) {
    // The overload for member handlers, so slots and timers can pass a handler pointer directly.
    guarded([this, handler] { (this->*handler)(); });
}

void TForm1::showError(const QString& text) {
    // When set, the option receives the text in place of the modal box, which would wait until it
    // was closed.
    if (m_options.errorBox) {
        m_options.errorBox(this, text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), text,
                    QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("ErrorBox"));
    // exec runs a nested event loop: timers, datagrams and other handlers go on while the box is
    // open.
    box.exec();
}

void TForm1::reportSecondCopy() {
    // Same pattern as showError: the option, when set, replaces the modal box.
    if (m_options.alreadyRunningBox) {
        m_options.alreadyRunningBox(this, qs(kAlreadyRunningText));
        return;
    }
    QMessageBox box(QMessageBox::Information, QCoreApplication::applicationName(),
                    qs(kAlreadyRunningText), QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("AlreadyRunningBox"));
    box.exec();
}

void TForm1::closeWindow() {
    close();
}

void TForm1::FormCreate() {
    // Passed by reference to runFirstShow on every show.
    FirstShow = true;
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // After the show itself, so the first show's boxes and closing find a shown window.
    QTimer::singleShot(0, this, [this] { guarded(&TForm1::FormShow); });
}

void TForm1::FormShow() {
    runFirstShow(FirstShow, *this);
}

bool TForm1::bindListener() {
    // Localhost only. DontShareAddress makes the bind fail while another socket holds the port,
    // and the caller then gets false.
    const bool bound = IdUDPServer1->bind(QHostAddress(QHostAddress::LocalHost),
                                          m_options.statusPort, QAbstractSocket::DontShareAddress);
    if (bound) {
        // The larger buffer is asked for only once the bind has succeeded.
        IdUDPServer1->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption,
                                      kReceiveBufferBytes);
    }
    return bound;
}

void TForm1::appendServiceMessage() {
    appendLogLines({qs(logLineText(ServiceMessage()))});
}

bool TForm1::trayAvailable() const {
    // value_or evaluates its argument first, so the system is asked even when the option is set.
    return m_options.trayAvailable.value_or(QSystemTrayIcon::isSystemTrayAvailable());
}

bool TForm1::FormCloseQuery() {
    // Only Allow lets the close go on; HideToTray and Minimise keep the window alive in another
    // form and refuse the close.
    const CloseAction action = closeDecision(isVisible(), CheckBox1->isChecked(), trayAvailable());
    if (action == CloseAction::HideToTray) {
        hide();
    } else if (action == CloseAction::Minimise) {
        setWindowState(windowState() | Qt::WindowMinimized);
    }
    return action == CloseAction::Allow;
}

void TForm1::FormClose() {
    // Cleared before the module goes, since it points into the report's objects and does not own
    // them.
    ResultView = nullptr;
    m_reportModule.reset();
    IdUDPServer1->close();
}

void TForm1::closeEvent(QCloseEvent* event) {
    bool canClose = false;  // a query that fails refuses the close
    guarded([this, &canClose] { canClose = FormCloseQuery(); });
    if (!canClose) {
        event->ignore();
        return;
    }
    // m_reportWindowOpen is set by reportAction's guard for as long as an action runs.
    if (m_reportWindowOpen) {
        // The designer or preview still works on the report module: the end waits for it.
        event->ignore();
        // Rejects the open dialogs and marks the end as pending; the guard's close runs this
        // method again later, FormCloseQuery included.
        endAfterReportWindow();
        return;
    }
    guarded(&TForm1::FormClose);
    event->accept();
    // Emitted only after FormClose has released the module and the socket.
    emit formClosed();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label8 && event->type() == QEvent::MouseButtonDblClick) {
        guarded(&TForm1::Label8DblClick);
        // Returning true consumes the double click, so Label8 does not handle it as well.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::Button1Click() {
    SaveSettings();
}

void TForm1::Button2Click() {
    reportAction(ReportAction::Design);
}

void TForm1::Button3Click() {
    reportAction(ReportAction::Print);
}

void TForm1::Button4Click() {
    reportAction(ReportAction::Run);
}

void TForm1::LoadReportFile(int n) {
    ResultView = nullptr;  // a load replaces the objects it pointed to
    loadReportFile(m_reportModule->report, m_folder, n);
}

const platform::Clock& TForm1::clock() const {
    return m_options.clock != nullptr ? *m_options.clock : platform::systemClock();
}

void TForm1::reportAction(ReportAction action) {
    // Does nothing after FormClose has released the module, or while another action still has a
    // window open.
    if (!m_reportModule || m_reportWindowOpen) {
        return;
    }
    // The windows from the options when given, else the engine's designer and preview.
    ReportWindows& windows =
        m_options.reportWindows != nullptr ? *m_options.reportWindows : *m_engineWindows;
    // Sets the flag for the whole action and clears it on every exit, the rethrows below included.
    // When an end is pending, the close is queued with a zero timer so that it runs only after
    // this handler has returned.
    struct OpenWindow {
        TForm1& form;
        explicit OpenWindow(TForm1& f) : form(f) { form.m_reportWindowOpen = true; }
        ~OpenWindow() {
            form.m_reportWindowOpen = false;
            if (form.m_endPending) {
                // Once the handler has returned, the close that was asked for goes ahead.
                QTimer::singleShot(0, &form, [&form = form] { form.close(); });
            }
        }
    } open(*this);
    ResultView = nullptr;  // the action may replace the report's objects
    ReportActionOutcome outcome;
    try {
        // No preparation is passed, so Print and Run prepare on this thread.
        outcome = runReportAction(m_reportModule->report, action, m_folder, windows, clock());
    } catch (const engine::ReportError& error) {
        // The error box names the file and line, not only what went wrong.
        throw std::runtime_error(error.formatted());
    } catch (const script::ScriptError& error) {
        // The report's own script has no file of its own: the report file stands for it.
        const std::string file =
            error.position().file.empty() ? m_reportModule->report.fileName().string() : "";
        // The report's file name is put directly before the formatted error, without a separator,
        // and only when the error's position has no file of its own.
        throw std::runtime_error(file + error.formatted());
    }
    // Set even when no log lines come back.
    ResultView = outcome.resultView;
    // Without lines the log is left as it was.
    if (!outcome.logLines) {
        return;
    }
    // The action's lines replace the whole log.
    clearLog();
    QStringList lines;
    for (const std::u16string& line : *outcome.logLines) {
        // logText can turn one returned line into several log lines.
        lines.append(logText(line));
    }
    appendLogLines(lines);
}

// The end was asked for under an open designer or preview: those windows close now and the
// window closes once the report action has returned.
void TForm1::endAfterReportWindow() {
    // Read by the guard in reportAction once the action returns.
    m_endPending = true;
    const QList<QDialog*> dialogs = findChildren<QDialog*>();
    // Walks the dialogs from the last found to the first; rejecting each visible one ends its
    // exec, which lets the designer or preview return.
    for (auto it = dialogs.crbegin(); it != dialogs.crend(); ++it) {
        if ((*it)->isVisible()) {
            (*it)->reject();
        }
    }
}

void TForm1::LoadSettings() {
    // Read from the settings file in the program folder; the interval is clamped into the spin
    // box's range before it is shown.
    const BackupSettings settings = loadPanelSettings(m_folder / kSettingsFileName);
    Edit1->setText(qs(settings.tempCopyFolder));
    Edit2->setText(qs(settings.dataFolder));
    Edit3->setText(qs(settings.archiveFolder));
    Edit4->setText(qs(settings.ledgerName));
    CSpinEdit1->setValue(clampPanelInterval(settings.intervalMinutes));
}

void TForm1::SaveSettings() {
    BackupSettings fields;
    fields.tempCopyFolder = u16(Edit1->text());
    fields.dataFolder = u16(Edit2->text());
    fields.archiveFolder = u16(Edit3->text());
    fields.ledgerName = u16(Edit4->text());
    // The interval is taken from the spin box's displayed text through panelIntervalFromText, then
    // clamped.
    fields.intervalMinutes = clampPanelInterval(panelIntervalFromText(u16(CSpinEdit1->text())));
    savePanelSettings(m_folder / kSettingsFileName, fields);
    // Reloads so that the fields show the settings as the file reads them back.
    LoadSettings();
}

platform::ServiceControl& TForm1::control() const {
    // The control from the options when given, else the process's.
    return m_options.serviceControl != nullptr ? *m_options.serviceControl : serviceControl();
}

void TForm1::RefreshServiceStatus() {
    const int running = RunServiceCommand(u"is_run", platform::kTarnServiceName, control());
    // serviceDisplay turns the result into the check state, colour, label, tray image and balloon
    // text.
    const ServiceDisplay display = serviceDisplay(running);
    CheckBox1->setChecked(display.checked);  // a change runs CheckBox1Click here
    paintShape(Shape1, display.shapeColour);
    Label1->setText(qs(display.labelText));
    setTrayImage(display.trayImageIndex);
    // Each refresh asks for a balloon; showBalloon coalesces them.
    showBalloon(qs(display.balloonText));
}

void TForm1::CheckBox1Click() {
    // Raises the depth counter for the length of the handler and lowers it on every exit.
    struct Nesting {
        int& depth;
        explicit Nesting(int& d) : depth(++d) {}
        ~Nesting() { --depth; }
    } nesting(m_checkBoxNesting);
    // The depth minus one is the number of CheckBox1Click calls already running around this one: 0
    // for a user's click, 1 when RefreshServiceStatus's setChecked toggles the box from inside a
    // handler.
    if (!checkBoxCommandAllowed(m_checkBoxNesting - 1)) {
        return;
    }
    // Checked asks for a start, unchecked for a stop.
    const std::u16string_view command = CheckBox1->isChecked() ? u"start" : u"stop";
    RunServiceCommand(command, platform::kTarnServiceName, control());
    // The service's message replaces the whole log.
    clearLog();
    appendLogLines({qs(logLineText(ServiceMessage()))});
    // Can toggle the box back, which runs this handler again one level deeper.
    RefreshServiceStatus();
}

void TForm1::N1Click() {
    // Hidden first, so the close query that follows sees a window that is not visible.
    hide();
    close();
}

void TForm1::N2Click() {
    showNormalWindow();
}

void TForm1::N6Click() {
    startServiceProgram(true);
}

void TForm1::N7Click() {
    startServiceProgram(false);
}

// Starts the service program and returns at once; its output reaches the log when it ends,
// since on Linux it has no window of its own to tell the user how it went.
void TForm1::startServiceProgram(bool install) {
    const ServiceProgramCall call = serviceProgramCall(m_folder, install);
    // Owned by the form until one of the two handlers calls deleteLater.
    auto* process = new QProcess(this);
    // stdout and stderr are merged, so readAll returns both.
    process->setProcessChannelMode(QProcess::MergedChannels);
    const QString program = qpath(call.program);
    connect(process, &QProcess::finished, this, [this, process] {
        const QString output = QString::fromLocal8Bit(process->readAll());
        const std::u16string text = logLineText(u16(output));
        // Output that logLineText leaves empty adds no line to the log.
        if (!text.empty()) {
            appendLogLines({qs(text)});
        }
        process->deleteLater();
        emit serviceProgramFinished();
    });
    connect(process, &QProcess::errorOccurred, this,
            [this, process, program](QProcess::ProcessError error) {
                // Only a failed start is handled here, because in that case Qt emits no finished
                // signal; for other errors finished still arrives.
                if (error != QProcess::FailedToStart) {
                    return;
                }
                appendLogLines({program + QStringLiteral(": ") + process->errorString()});
                process->deleteLater();
                emit serviceProgramFinished();
            });
    process->start(program, {qs(call.argument)});
    // Runs at once, so it shows the service as it is while the program has only just started.
    RefreshServiceStatus();
}

void TForm1::TrayIcon1DblClick() {
    // trayDoubleClickAction decides from visibility and minimised state: Hide hides, anything else
    // restores the window.
    if (trayDoubleClickAction(isVisible(), isMinimized()) == TrayToggle::Hide) {
        hide();
    } else {
        showNormalWindow();
    }
}

void TForm1::TrayIcon1BalloonClick() {
    showNormalWindow();
}

void TForm1::Label8DblClick() {
    // Opens the program folder with the desktop's handler for local folders.
    QDesktopServices::openUrl(QUrl::fromLocalFile(qpath(m_folder)));
}

void TForm1::showNormalWindow() {
    show();
    // Clears only the minimised bit, keeps the other state bits and adds the active one.
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    raise();
    activateWindow();
}

void TForm1::IdUDPServer1UDPRead() {
    // With 100 datagrams waiting, this turn reads 64 and reschedules; the next reads 36 and
    // returns when it finds none for the 37th.
    for (int handled = 0; handled < kDatagramsPerTurn; ++handled) {
        if (!readOneDatagram()) {
            return;
        }
    }
    // More are waiting: go on after the window has had its turn.
    if (!m_readScheduled) {
        // At most one pending timer; readyRead can also call in while that timer waits.
        m_readScheduled = true;
        QTimer::singleShot(0, this, [this] {
            m_readScheduled = false;
            guarded(&TForm1::IdUDPServer1UDPRead);
        });
    }
}

bool TForm1::readOneDatagram() {
    if (!IdUDPServer1->hasPendingDatagrams()) {
        return false;
    }
    const QByteArray payload = IdUDPServer1->receiveDatagram().data();
    const platform::Clock& clock =
        m_options.clock != nullptr ? *m_options.clock : platform::systemClock();
    // The log's current line count goes to statusLogEntry, which sets clearLogFirst.
    const auto lineCount = static_cast<std::size_t>(Memo1->document()->lineCount());
    const StatusLogEntry entry = statusLogEntry(
        std::string_view(payload.constData(), static_cast<std::size_t>(payload.size())), lineCount,
        platform::nowText(clock));
    if (entry.clearLogFirst) {
        clearLog();
    }
    QStringList lines;
    for (const std::u16string& line : entry.lines) {
        lines.append(qs(line));
    }
    appendLogLines(lines);
    // A balloon is asked for per datagram; showBalloon shows the last text of a burst once.
    showBalloon(qs(entry.balloonText));
    return true;
}

// Balloons asked for in quick succession replace each other on screen anyway; the tray shows
// the latest text once, so a burst of datagrams does not make a balloon window per datagram.
void TForm1::showBalloon(const QString& text) {
    // Counts requests, not balloons actually shown.
    ++m_balloonsShown;
    m_balloonText = text;
    // Three requests within 100 ms raise the count by three and show one balloon with the third
    // text.
    if (m_balloonScheduled) {
        return;
    }
    m_balloonScheduled = true;
    QTimer::singleShot(kBalloonCoalesceMs, this, [this] {
        m_balloonScheduled = false;
        TrayIcon1->showMessage(qs(kBalloonTitle), m_balloonText, QSystemTrayIcon::Information,
                               kBalloonMs);
    });
}

void TForm1::setTrayImage(int index) {
    // Recorded before the icon changes, so m_trayImage always names the image last set.
    m_trayImage = index;
    TrayIcon1->setIcon(ImageList1.at(index));
}

// Lines as the log holds them: the first line of an empty log takes its one empty block.
// One insertion for all of them, so the log is laid out once per entry, not once per edit.
void TForm1::appendLogLines(const QStringList& lines) {
    // Nothing is inserted and m_logHasLines keeps its value.
    if (lines.isEmpty()) {
        return;
    }
    QString text = lines.join(QLatin1Char('\n'));
    // A non-empty log gets a leading line feed. With an empty log, {"a", "b"} becomes "a\nb" in
    // the single empty block; a later {"c"} then becomes "\nc".
    if (m_logHasLines) {
        text.prepend(QLatin1Char('\n'));
    }
    QTextCursor cursor(Memo1->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
    m_logHasLines = true;
    QScrollBar* bar = Memo1->verticalScrollBar();
    // Keeps the newest line in view.
    bar->setValue(bar->maximum());
}

void TForm1::clearLog() {
    // Resets the flag, so the next append fills the empty block instead of starting with an empty
    // line.
    Memo1->clear();
    m_logHasLines = false;
}

}  // namespace tarn::panel
