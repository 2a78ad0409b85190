// Builds the panel's window as designed (the action panel at the left, the log in the middle,
// the settings panel at the right, not mirrored) and carries out its handlers on the window thread.
#include "panel/PanelWindow.h"

#include <QAbstractSocket>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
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
#include <QThread>
#include <QTimer>
#include <QUdpSocket>
#include <QUrl>
#include <QVBoxLayout>
#include <exception>
#include <stdexcept>

#include "engine/report/ReportError.h"
#include "engine/script/RunLimit.h"
#include "engine/ui/EngineMessages.h"
#include "engine/ui/ReportUi.h"
#include "engine/ui/RightToLeftMenuStyle.h"
#include "engine/ui/RunProgressDialog.h"
#include "engine/value/ScriptError.h"
#include "panel/EngineErrorText.h"
#include "panel/PanelTexts.h"
#include "panel/ScriptMessageBox.h"
#include "panel/ServiceCommands.h"
#include "panel/TrayImageList.h"
#include "platform/Clock.h"
#include "platform/ProgramFolder.h"
#include "platform/service/ServiceNames.h"
#include "report/ReportModule.h"
#include "shared/BackupSettings.h"
#include "shared/SettingsFile.h"
#include "shared/StatusLog.h"

namespace tarn::panel {
namespace {

constexpr int kClientWidth = 775;
constexpr int kClientHeight = 299;
constexpr int kPanel3Width = 113;
constexpr int kPanel1Width = 269;
constexpr int kShapeWidth = 78;
constexpr int kShapeHeight = 36;
constexpr int kFontPixels = 11;  // the designed font height of -11
constexpr int kBalloonMs = 5000;
constexpr int kBalloonCoalesceMs = 100;
// Datagrams taken from the socket per read notice: more than its receive buffer holds.
constexpr int kDatagramsPerRead = 8192;
// Received texts kept for the log at most; beyond, a flood loses them as the socket would.
constexpr std::size_t kMaxQueuedDatagrams = 16384;
// Texts logged per turn of the event loop, so a burst cannot starve the window.
constexpr int kStatusEntriesPerTurn = 64;
// Room for bursts; the system caps it at its own maximum.
constexpr int kReceiveBufferBytes = 1 << 20;

QString qs(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

std::u16string u16(const QString& text) {
    return text.toStdU16String();
}

QString qpath(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// A field's tooltip: the Persian words as a right-to-left line, then the example as a
// left-to-right one. As plain text both lines share one left-to-right paragraph, and the
// tooltip, sized without the blank after the colon, cuts off the first letter of the words.
QString hintText(std::u16string_view designed) {
    const QString text = qs(designed);
    const qsizetype lineBreak = text.indexOf(QLatin1Char('\r'));
    return QStringLiteral(
               "<div dir=\"rtl\" style=\"white-space:pre\">%1</div>"
               "<div dir=\"ltr\" style=\"white-space:pre\">%2</div>")
        .arg(text.left(lineBreak).toHtmlEscaped(), text.mid(lineBreak + 1).toHtmlEscaped());
}

QFont panelFont() {
    QFont font;
    // Tahoma where it exists. On Linux Noto Sans sets the line height and Noto Sans Arabic
    // draws the Persian glyphs; with the Arabic face first every log line is twice as tall.
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Noto Sans"),
                      QStringLiteral("Noto Sans Arabic"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(kFontPixels);
    return font;
}

QFrame* makePanel(QWidget* parent, const char* name) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    return panel;
}

// A Persian caption at the right edge of its place. Right alignment must be absolute: in a
// right-to-left label a plain AlignRight is mirrored to the left.
QLabel* makePersianLabel(QWidget* parent, const char* name, std::u16string_view caption) {
    auto* label = new QLabel(qs(caption), parent);
    label->setObjectName(QLatin1String(name));
    label->setLayoutDirection(Qt::RightToLeft);
    label->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    return label;
}

QPushButton* makeButton(QWidget* parent, const char* name, std::u16string_view caption) {
    auto* button = new QPushButton(qs(caption), parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

// A line edit takes its text direction from the first strong letter of its text unless told
// otherwise; the direction keys tell it, and it keeps that direction for every later text.
void fixTextDirection(QLineEdit* edit, Qt::LayoutDirection direction) {
    QKeyEvent key(QEvent::KeyPress,
                  direction == Qt::LeftToRight ? Qt::Key_Direction_L : Qt::Key_Direction_R,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &key);
}

QLineEdit* makeEdit(QWidget* parent, const char* name, std::u16string_view hint) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setToolTip(hintText(hint));
    return edit;
}

// A folder path reads left to right whatever its folder names are written in, so that its
// parts stay in order.
QLineEdit* makePathEdit(QWidget* parent, const char* name, std::u16string_view hint) {
    QLineEdit* edit = makeEdit(parent, name, hint);
    edit->setLayoutDirection(Qt::LeftToRight);
    edit->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    fixTextDirection(edit, Qt::LeftToRight);
    return edit;
}

// A name, Persian as a rule: right to left, at the right edge.
QLineEdit* makeNameEdit(QWidget* parent, const char* name, std::u16string_view hint) {
    QLineEdit* edit = makeEdit(parent, name, hint);
    edit->setLayoutDirection(Qt::RightToLeft);
    edit->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    fixTextDirection(edit, Qt::RightToLeft);
    return edit;
}

// The error box's words for an engine failure, in the language of the engine's windows.
QString errorBoxText(const EngineErrorPlace& place) {
    return ui::EngineMessages::placed(
        QString::fromStdString(place.file),
        place.scriptLine ? ui::EngineMessages::LineOf::Script : ui::EngineMessages::LineOf::File,
        place.line, place.column, ui::EngineMessages::translated(place.message));
}

// The engine's modal designer and preview, children of the window.
class EngineReportWindows final : public ReportWindows {
public:
    explicit EngineReportWindows(PanelWindow& form) : m_form(form) {}
    void designReport(engine::Report& report) override {
        ui::designReport(report, m_form.designerSettings(), m_form.dialogControls(),
                         {m_form.dataSetEntry()}, &m_form);
    }
    void designInsteadOfDamaged(engine::Report& report, const engine::ReportError& error) override {
        m_form.showError(errorBoxText(engineErrorPlace(error)));
        ui::designInsteadOfDamaged(report, m_form.designerSettings(), m_form.dialogControls(),
                                   {m_form.dataSetEntry()}, &m_form);
    }
    bool showDialogPages(engine::Report& report) override {
        return ui::showDialogPages(report, m_form.dialogControls(), &m_form);
    }
    void previewReport(engine::Report& report) override {
        ui::previewPreparedReport(report, &m_form);
    }

private:
    PanelWindow& m_form;
};

// A text's lines as the log keeps them: one per line feed.
QString logText(const std::u16string& text) {
    QString lines = qs(text);
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return lines;
}

void paintShape(QFrame* shape, const Rgb& colour) {
    QPalette palette = shape->palette();
    palette.setColor(QPalette::Window, QColor(colour.red, colour.green, colour.blue));
    palette.setColor(QPalette::WindowText, Qt::black);
    shape->setPalette(palette);
}

}  // namespace

PanelWindow::PanelWindow(PanelWindowOptions options, QWidget* parent)
    : QWidget(parent), m_options(std::move(options)) {
    m_folder =
        m_options.programFolder.empty() ? platform::programFolder() : m_options.programFolder;
    setObjectName(QStringLiteral("panelWindow"));
    setWindowTitle(qs(kWindowCaption));
    setFont(panelFont());
    resize(kClientWidth, kClientHeight);
    createActionPanel();
    createLogPanel();
    createSettingsPanel();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_actionPanel);
    layout->addWidget(m_logPanel, 1);
    layout->addWidget(m_settingsPanel);
    createTray();
    createListener();
    connectHandlers();
    setWindowState(Qt::WindowMinimized);
    m_reportModule = std::make_unique<report::ReportModule>();
    m_reportModule->report.setBuiltinContext(std::make_shared<ScriptMessageBox>(this));
    m_engineWindows = std::make_unique<EngineReportWindows>(*this);
}

PanelWindow::~PanelWindow() = default;

void PanelWindow::createActionPanel() {
    m_actionPanel = makePanel(this, "actionPanel");
    m_actionPanel->setFixedWidth(kPanel3Width);
    m_serviceRunningBox = new QCheckBox(qs(kServiceRunningCaption), m_actionPanel);
    m_serviceRunningBox->setObjectName(QStringLiteral("serviceRunningBox"));
    m_serviceRunningBox->setLayoutDirection(Qt::RightToLeft);
    m_stateIndicator = new QFrame(m_actionPanel);
    m_stateIndicator->setObjectName(QStringLiteral("stateIndicator"));
    m_stateIndicator->setFixedSize(kShapeWidth, kShapeHeight);
    m_stateIndicator->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_stateIndicator->setAutoFillBackground(true);
    paintShape(m_stateIndicator, kServiceOffColour);
    m_stateLabel = new QLabel(qs(kStateLabelInitial), m_stateIndicator);
    m_stateLabel->setObjectName(QStringLiteral("stateLabel"));
    m_stateLabel->setAlignment(Qt::AlignCenter);
    auto* shapeLayout = new QVBoxLayout(m_stateIndicator);
    shapeLayout->setContentsMargins(1, 1, 1, 1);
    shapeLayout->addWidget(m_stateLabel);
    m_designButton = makeButton(m_actionPanel, "designButton", kDesignCaption);
    m_printButton = makeButton(m_actionPanel, "printButton", kPrintCaption);
    m_runButton = makeButton(m_actionPanel, "runButton", kRunCaption);
    m_toolsLabel = new QLabel(qs(kToolsCaption), m_actionPanel);
    m_toolsLabel->setObjectName(QStringLiteral("toolsLabel"));
    m_toolsLabel->setAlignment(Qt::AlignCenter);
    m_toolsLabel->installEventFilter(this);
    auto* layout = new QVBoxLayout(m_actionPanel);
    layout->addWidget(m_serviceRunningBox, 0, Qt::AlignRight);
    layout->addWidget(m_stateIndicator, 0, Qt::AlignHCenter);
    layout->addSpacing(6);
    for (QPushButton* button : {m_designButton, m_printButton, m_runButton}) {
        layout->addWidget(button);
    }
    layout->addStretch(1);
    layout->addWidget(m_toolsLabel);
}

void PanelWindow::createLogPanel() {
    m_logPanel = makePanel(this, "logPanel");
    m_statusLog = new QPlainTextEdit(m_logPanel);
    m_statusLog->setObjectName(QStringLiteral("statusLog"));
    m_statusLog->setReadOnly(true);
    m_statusLog->setUndoRedoEnabled(false);  // the log is only appended to: keep no history
    m_statusLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Each line finds its own direction; all of them sit at the right edge.
    QTextOption option = m_statusLog->document()->defaultTextOption();
    option.setAlignment(Qt::AlignRight);
    option.setTextDirection(Qt::LayoutDirectionAuto);
    m_statusLog->document()->setDefaultTextOption(option);
    auto* layout = new QVBoxLayout(m_logPanel);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(m_statusLog);
}

void PanelWindow::createSettingsPanel() {
    m_settingsPanel = makePanel(this, "settingsPanel");
    m_settingsPanel->setFixedWidth(kPanel1Width);
    m_saveButton = makeButton(m_settingsPanel, "saveButton", kSaveSettingsCaption);
    m_tempFolderCaption =
        makePersianLabel(m_settingsPanel, "tempFolderCaption", kTempFolderCaption);
    m_dataFolderCaption =
        makePersianLabel(m_settingsPanel, "dataFolderCaption", kDataFolderCaption);
    m_archiveFolderCaption =
        makePersianLabel(m_settingsPanel, "archiveFolderCaption", kArchiveFolderCaption);
    m_ledgerNameCaption =
        makePersianLabel(m_settingsPanel, "ledgerNameCaption", kLedgerNameCaption);
    m_minutesCaption = makePersianLabel(m_settingsPanel, "minutesCaption", kMinutesCaption);
    m_intervalCaption = makePersianLabel(m_settingsPanel, "intervalCaption", kIntervalCaption);
    m_tempFolderEdit = makePathEdit(m_settingsPanel, "tempFolderEdit", kTempFolderHint);
    m_dataFolderEdit = makePathEdit(m_settingsPanel, "dataFolderEdit", kDataFolderHint);
    m_archiveFolderEdit = makePathEdit(m_settingsPanel, "archiveFolderEdit", kArchiveFolderHint);
    m_ledgerNameEdit = makeNameEdit(m_settingsPanel, "ledgerNameEdit", kLedgerNameHint);
    m_intervalEdit = new QSpinBox(m_settingsPanel);
    m_intervalEdit->setObjectName(QStringLiteral("intervalEdit"));
    m_intervalEdit->setLocale(QLocale::c());  // Latin digits whatever the desktop's language
    m_intervalEdit->setRange(kPanelIntervalMinimum, kPanelIntervalMaximum);
    m_intervalEdit->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    m_intervalEdit->setValue(panelDefaultSettings().intervalMinutes);
    for (QWidget* hidden :
         {static_cast<QWidget*>(m_tempFolderCaption), static_cast<QWidget*>(m_tempFolderEdit),
          static_cast<QWidget*>(m_archiveFolderCaption),
          static_cast<QWidget*>(m_archiveFolderEdit)}) {
        hidden->setVisible(false);
    }
    auto* layout = new QVBoxLayout(m_settingsPanel);
    layout->addWidget(m_saveButton, 0, Qt::AlignLeft);
    for (QWidget* row :
         {static_cast<QWidget*>(m_tempFolderCaption), static_cast<QWidget*>(m_tempFolderEdit),
          static_cast<QWidget*>(m_dataFolderCaption), static_cast<QWidget*>(m_dataFolderEdit),
          static_cast<QWidget*>(m_archiveFolderCaption), static_cast<QWidget*>(m_archiveFolderEdit),
          static_cast<QWidget*>(m_ledgerNameCaption), static_cast<QWidget*>(m_ledgerNameEdit)}) {
        layout->addWidget(row);
    }
    // Read right to left: "اجرا در هر", the field, "دقیقه".
    auto* intervalRow = new QHBoxLayout;
    intervalRow->addStretch(1);
    intervalRow->addWidget(m_minutesCaption);
    intervalRow->addWidget(m_intervalEdit);
    intervalRow->addWidget(m_intervalCaption);
    layout->addLayout(intervalRow);
    layout->addStretch(1);
}

void PanelWindow::createTray() {
    m_trayImages = makeTrayImageList();
    m_trayMenu = new QMenu(this);
    m_trayMenu->setObjectName(QStringLiteral("trayMenu"));
    m_showWindowAction = m_trayMenu->addAction(qs(kShowWindowCaption));
    m_serviceSeparator = m_trayMenu->addSeparator();
    m_serviceMenu = m_trayMenu->addMenu(qs(kServiceMenuCaption));
    m_installServiceAction = m_serviceMenu->addAction(qs(kInstallServiceCaption));
    m_removeServiceAction = m_serviceMenu->addAction(qs(kRemoveServiceCaption));
    m_exitSeparator = m_trayMenu->addSeparator();
    m_exitAction = m_trayMenu->addAction(qs(kExitCaption));
    m_showWindowAction->setObjectName(QStringLiteral("showWindowAction"));
    m_serviceSeparator->setObjectName(QStringLiteral("serviceSeparator"));
    m_serviceMenu->setObjectName(QStringLiteral("serviceMenu"));
    m_installServiceAction->setObjectName(QStringLiteral("installServiceAction"));
    m_removeServiceAction->setObjectName(QStringLiteral("removeServiceAction"));
    m_exitSeparator->setObjectName(QStringLiteral("exitSeparator"));
    m_exitAction->setObjectName(QStringLiteral("exitAction"));
    // Menus are windows of their own: they take neither the window's direction nor its font.
    auto* menuStyle = new ui::RightToLeftMenuStyle;
    menuStyle->setParent(this);
    for (QMenu* menu : {m_trayMenu, m_serviceMenu}) {
        menu->setLayoutDirection(Qt::RightToLeft);
        menu->setFont(panelFont());
        menu->setStyle(menuStyle);
    }
    m_trayIcon = new QSystemTrayIcon(this);
    m_trayIcon->setObjectName(QStringLiteral("trayIcon"));
    m_trayIcon->setToolTip(qs(kTrayHint));
    m_trayIcon->setContextMenu(m_trayMenu);
    m_balloonText = qs(kInitialBalloonText);
    setTrayImage(kServiceOffImage);
    m_trayIcon->show();
}

void PanelWindow::createListener() {
    m_statusSocket = new QUdpSocket(this);
    m_statusSocket->setObjectName(QStringLiteral("statusSocket"));
    m_statusBatchTimer = new QTimer(this);
    m_statusBatchTimer->setSingleShot(true);
    m_statusBatchTimer->setInterval(0);
}

void PanelWindow::connectHandlers() {
    const auto on = [this](void (PanelWindow::*handler)()) {
        return [this, handler] { guarded(handler); };
    };
    connect(m_saveButton, &QPushButton::clicked, this, on(&PanelWindow::onSaveClicked));
    connect(m_designButton, &QPushButton::clicked, this, on(&PanelWindow::onDesignClicked));
    connect(m_printButton, &QPushButton::clicked, this, on(&PanelWindow::onPrintClicked));
    connect(m_runButton, &QPushButton::clicked, this, on(&PanelWindow::onRunClicked));
    // toggled fires for the user's clicks and the program's changes alike.
    connect(m_serviceRunningBox, &QCheckBox::toggled, this, on(&PanelWindow::onServiceBoxToggled));
    connect(m_exitAction, &QAction::triggered, this, on(&PanelWindow::onExitTriggered));
    connect(m_showWindowAction, &QAction::triggered, this, on(&PanelWindow::onShowWindowTriggered));
    connect(m_installServiceAction, &QAction::triggered, this,
            on(&PanelWindow::onInstallServiceTriggered));
    connect(m_removeServiceAction, &QAction::triggered, this,
            on(&PanelWindow::onRemoveServiceTriggered));
    connect(m_trayIcon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::DoubleClick) {
                    guarded(&PanelWindow::onTrayDoubleClicked);
                }
            });
    connect(m_trayIcon, &QSystemTrayIcon::messageClicked, this, on(&PanelWindow::onBalloonClicked));
    connect(m_statusSocket, &QUdpSocket::readyRead, this, on(&PanelWindow::onStatusDatagramsReady));
    connect(m_statusBatchTimer, &QTimer::timeout, this, on(&PanelWindow::logQueuedStatus));
}

// The application's standard error handling: what a handler throws is shown, the program goes on.
void PanelWindow::guarded(const std::function<void()>& body) {
    try {
        body();
    } catch (const std::exception& error) {
        showError(QString::fromUtf8(error.what()));
    } catch (...) {
        showError(QString());
    }
}

void PanelWindow::guarded(void (PanelWindow::*handler)()) {
    guarded([this, handler] { (this->*handler)(); });
}

void PanelWindow::showError(const QString& text) {
    if (m_options.errorBox) {
        m_options.errorBox(this, text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), text,
                    QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("ErrorBox"));
    box.exec();
}

void PanelWindow::reportSecondCopy() {
    if (m_options.alreadyRunningBox) {
        m_options.alreadyRunningBox(this, qs(kAlreadyRunningText));
        return;
    }
    QMessageBox box(QMessageBox::Information, QCoreApplication::applicationName(),
                    qs(kAlreadyRunningText), QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("AlreadyRunningBox"));
    box.exec();
}

void PanelWindow::closeWindow() {
    close();
}

void PanelWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // After the show itself, so the first show's boxes and closing find a shown window.
    QTimer::singleShot(0, this, [this] { guarded(&PanelWindow::onShown); });
}

void PanelWindow::onShown() {
    runFirstShow(m_firstShowPending, *this);
}

bool PanelWindow::bindListener() {
    const bool bound =
        m_statusSocket->bind(QHostAddress(QHostAddress::LocalHost), m_options.statusPort,
                             QAbstractSocket::DontShareAddress);
    if (bound) {
        m_statusSocket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption,
                                        kReceiveBufferBytes);
    }
    return bound;
}

void PanelWindow::appendServiceMessage() {
    appendLogLines({qs(logLineText(serviceMessage()))});
}

bool PanelWindow::trayAvailable() const {
    return m_options.trayAvailable.value_or(QSystemTrayIcon::isSystemTrayAvailable());
}

bool PanelWindow::closeAllowed() {
    const CloseAction action =
        closeDecision(isVisible(), m_serviceRunningBox->isChecked(), trayAvailable());
    if (action == CloseAction::HideToTray) {
        hide();
    } else if (action == CloseAction::Minimise) {
        setWindowState(windowState() | Qt::WindowMinimized);
    }
    return action == CloseAction::Allow;
}

void PanelWindow::onClosing() {
    m_resultView = nullptr;
    m_reportModule.reset();
    m_statusSocket->close();
}

void PanelWindow::closeEvent(QCloseEvent* event) {
    bool canClose = false;  // a query that fails refuses the close
    guarded([this, &canClose] { canClose = closeAllowed(); });
    if (!canClose) {
        event->ignore();
        return;
    }
    if (m_reportWindowOpen) {
        // The designer or preview still works on the report module: the end waits for it.
        event->ignore();
        endAfterReportWindow();
        return;
    }
    guarded(&PanelWindow::onClosing);
    event->accept();
    emit formClosed();
}

bool PanelWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_toolsLabel && event->type() == QEvent::MouseButtonDblClick) {
        guarded(&PanelWindow::onToolsLabelDoubleClicked);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void PanelWindow::onSaveClicked() {
    saveSettings();
}

void PanelWindow::onDesignClicked() {
    reportAction(ReportAction::Design);
}

void PanelWindow::onPrintClicked() {
    reportAction(ReportAction::Print);
}

void PanelWindow::onRunClicked() {
    reportAction(ReportAction::Run);
}

const platform::Clock& PanelWindow::clock() const {
    return m_options.clock != nullptr ? *m_options.clock : platform::systemClock();
}

void PanelWindow::reportAction(ReportAction action) {
    if (!m_reportModule || m_reportWindowOpen) {
        return;
    }
    ReportWindows& windows =
        m_options.reportWindows != nullptr ? *m_options.reportWindows : *m_engineWindows;
    struct OpenWindow {
        PanelWindow& form;
        explicit OpenWindow(PanelWindow& f) : form(f) { form.m_reportWindowOpen = true; }
        ~OpenWindow() {
            form.m_reportWindowOpen = false;
            if (form.m_endPending) {
                // Once the handler has returned, the close that was asked for goes ahead.
                QTimer::singleShot(0, &form, [&form = form] { form.close(); });
            }
        }
    } open(*this);
    m_resultView = nullptr;  // the action may replace the report's objects
    ReportActionOutcome outcome;
    try {
        outcome = runReportAction(m_reportModule->report, action, m_folder, windows, clock(),
                                  [this](engine::Report& report) { prepareWithProgress(report); });
    } catch (const script::RunStoppedError&) {
        return;  // the panel's runs stop only at the user's Cancel: nothing to report
    } catch (const engine::ReportError& error) {
        // The error box names the file and the place, not only what went wrong.
        throw std::runtime_error(errorBoxText(engineErrorPlace(error)).toStdString());
    } catch (const script::ScriptError& error) {
        throw std::runtime_error(
            errorBoxText(engineErrorPlace(error, m_reportModule->report)).toStdString());
    }
    m_resultView = outcome.resultView;
    if (!outcome.logLines) {
        return;
    }
    clearLog();
    QStringList lines;
    for (const std::u16string& line : *outcome.logLines) {
        lines.append(logText(line));
    }
    appendLogLines(lines);
}

// The report's script runs on a worker thread while the progress dialog waits; nothing on this
// thread touches the report meanwhile (m_reportWindowOpen keeps the other actions out).
void PanelWindow::prepareWithProgress(engine::Report& report) {
    ui::prepareWithProgress(report, this,
                            {qs(kRunCaption), qs(kRunningReportText), qs(kStoppingReportText),
                             qs(kCancelRunCaption), QString()});
}

// The end was asked for under an open designer or preview: those windows close now and the
// window closes once the report action has returned.
void PanelWindow::endAfterReportWindow() {
    m_endPending = true;
    const QList<QDialog*> dialogs = findChildren<QDialog*>();
    for (auto it = dialogs.crbegin(); it != dialogs.crend(); ++it) {
        // A run's window hidden with the panel still has a run to stop.
        if ((*it)->isVisible() || qobject_cast<ui::RunProgressDialog*>(*it) != nullptr) {
            (*it)->reject();
        }
    }
}

void PanelWindow::loadSettings() {
    const BackupSettings settings = loadPanelSettings(m_folder / kSettingsFileName);
    m_tempFolderEdit->setText(qs(settings.tempCopyFolder));
    m_dataFolderEdit->setText(qs(settings.dataFolder));
    m_archiveFolderEdit->setText(qs(settings.archiveFolder));
    m_ledgerNameEdit->setText(qs(settings.ledgerName));
    m_intervalEdit->setValue(clampPanelInterval(settings.intervalMinutes));
}

void PanelWindow::saveSettings() {
    BackupSettings fields;
    fields.tempCopyFolder = u16(m_tempFolderEdit->text());
    fields.dataFolder = u16(m_dataFolderEdit->text());
    fields.archiveFolder = u16(m_archiveFolderEdit->text());
    fields.ledgerName = u16(m_ledgerNameEdit->text());
    fields.intervalMinutes = clampPanelInterval(panelIntervalFromText(u16(m_intervalEdit->text())));
    savePanelSettings(m_folder / kSettingsFileName, fields);
    loadSettings();
}

platform::ServiceControl& PanelWindow::control() const {
    return m_options.serviceControl != nullptr ? *m_options.serviceControl : serviceControl();
}

void PanelWindow::refreshServiceStatus() {
    const int running = runServiceCommand(u"is_run", platform::kTarnServiceName, control());
    const ServiceDisplay display = serviceDisplay(running);
    m_serviceRunningBox->setChecked(display.checked);  // a change runs onServiceBoxToggled here
    paintShape(m_stateIndicator, display.shapeColour);
    m_stateLabel->setText(qs(display.labelText));
    setTrayImage(display.trayImageIndex);
    showBalloon(qs(display.balloonText));
}

void PanelWindow::onServiceBoxToggled() {
    struct Nesting {
        int& depth;
        explicit Nesting(int& d) : depth(++d) {}
        ~Nesting() { --depth; }
    } nesting(m_checkBoxNesting);
    if (!checkBoxCommandAllowed(m_checkBoxNesting - 1)) {
        return;
    }
    const std::u16string_view command = m_serviceRunningBox->isChecked() ? u"start" : u"stop";
    runServiceCommand(command, platform::kTarnServiceName, control());
    clearLog();
    appendLogLines({qs(logLineText(serviceMessage()))});
    refreshServiceStatus();
}

void PanelWindow::onExitTriggered() {
    hide();
    close();
}

void PanelWindow::onShowWindowTriggered() {
    showNormalWindow();
}

void PanelWindow::onInstallServiceTriggered() {
    startServiceProgram(true);
}

void PanelWindow::onRemoveServiceTriggered() {
    startServiceProgram(false);
}

// Starts the service program and returns at once; its output reaches the log when it ends,
// since on Linux it has no window of its own to tell the user how it went.
void PanelWindow::startServiceProgram(bool install) {
    const ServiceProgramCall call = serviceProgramCall(m_folder, install);
    if (platform::serviceRegistrationNeedsElevation()) {
        startElevatedServiceProgram(call);
        return;
    }
    auto* process = new QProcess(this);
    process->setProcessChannelMode(QProcess::MergedChannels);
    const QString program = qpath(call.program);
    connect(process, &QProcess::finished, this, [this, process] {
        const QString output = QString::fromLocal8Bit(process->readAll());
        const std::u16string text = logLineText(u16(output));
        if (!text.empty()) {
            appendLogLines({qs(text)});
        }
        process->deleteLater();
        emit serviceProgramFinished();
    });
    connect(process, &QProcess::errorOccurred, this,
            [this, process, program](QProcess::ProcessError error) {
                if (error != QProcess::FailedToStart) {
                    return;
                }
                appendLogLines({program + QStringLiteral(": ") + process->errorString()});
                process->deleteLater();
                emit serviceProgramFinished();
            });
    process->start(program, {qs(call.argument)});
    refreshServiceStatus();
}

// Windows: the service manager takes registrations from administrators only, so the service
// program runs elevated on a thread of its own (the consent prompt and the wait must not freeze
// the window); its outcome reaches the log when it ends.
void PanelWindow::startElevatedServiceProgram(const ServiceProgramCall& call) {
    auto outcome = std::make_shared<platform::ElevatedRun>();
    QThread* worker = QThread::create(
        [call, outcome] { *outcome = platform::runElevated(call.program, {call.argument}); });
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    connect(worker, &QThread::finished, this, [this, call, outcome] {
        appendLogLines({qs(elevatedRunLogText(*outcome, call))});
        refreshServiceStatus();
        emit serviceProgramFinished();
    });
    worker->start();
}

void PanelWindow::onTrayDoubleClicked() {
    if (trayDoubleClickAction(isVisible(), isMinimized()) == TrayToggle::Hide) {
        hide();
    } else {
        showNormalWindow();
    }
}

void PanelWindow::onBalloonClicked() {
    showNormalWindow();
}

// A folder the desktop cannot open is an error of the handler: the error box shows it.
void PanelWindow::onToolsLabelDoubleClicked() {
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(qpath(m_folder)))) {
        throw std::runtime_error("cannot open the folder " + m_folder.string());
    }
}

void PanelWindow::showNormalWindow() {
    show();
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    raise();
    activateWindow();
}

// The socket is read only here, and always until it is empty (or a full read's worth is
// taken): Qt arms the next read notice when a datagram is taken, and a notice that finds the
// socket already emptied by someone else would leave it unwatched for good.
void PanelWindow::onStatusDatagramsReady() {
    for (int taken = 0; taken < kDatagramsPerRead && m_statusSocket->hasPendingDatagrams();
         ++taken) {
        // The whole datagram is read and cut to the bytes that are shown: a read into a
        // smaller buffer reports the cut differently on each system (Windows fails it).
        QByteArray payload = m_statusSocket->receiveDatagram().data();
        payload.truncate(static_cast<qsizetype>(kStatusDecodeLimit));
        if (m_statusQueue.size() < kMaxQueuedDatagrams) {
            payload.squeeze();  // a queued short text keeps no room for 1000 bytes
            m_statusQueue.push_back(std::move(payload));
        }  // else lost, as in a full receive queue
    }
    logQueuedStatus();
}

// Logs the received texts in order, a batch per turn of the event loop, so the window stays
// responsive while a burst is worked off.
void PanelWindow::logQueuedStatus() {
    m_statusBatchTimer->stop();
    for (int logged = 0; logged < kStatusEntriesPerTurn && !m_statusQueue.empty(); ++logged) {
        const QByteArray payload = std::move(m_statusQueue.front());
        m_statusQueue.pop_front();
        if (!m_statusQueue.empty()) {
            m_statusBatchTimer->start();  // the rest goes on even if this entry throws
        }
        logStatus(payload);
    }
}

void PanelWindow::logStatus(const QByteArray& payload) {
    const auto lineCount = static_cast<std::size_t>(m_statusLog->document()->lineCount());
    const StatusLogEntry entry = statusLogEntry(
        std::string_view(payload.constData(), static_cast<std::size_t>(payload.size())), lineCount,
        platform::nowText(clock()));
    if (entry.clearLogFirst) {
        clearLog();
    }
    QStringList lines;
    for (const std::u16string& line : entry.lines) {
        lines.append(qs(line));
    }
    appendLogLines(lines);
    showBalloon(qs(entry.balloonText));
    emit statusLogged(lines.constFirst());
}

// Balloons asked for in quick succession replace each other on screen anyway; the tray shows
// the latest text once, so a burst of datagrams does not make a balloon window per datagram.
void PanelWindow::showBalloon(const QString& text) {
    ++m_balloonsShown;
    m_balloonText = text;
    if (m_balloonScheduled) {
        return;
    }
    m_balloonScheduled = true;
    QTimer::singleShot(kBalloonCoalesceMs, this, [this] {
        m_balloonScheduled = false;
        m_trayIcon->showMessage(qs(kBalloonTitle), m_balloonText, QSystemTrayIcon::Information,
                                kBalloonMs);
    });
}

// The window's icon shows the service state as the tray icon does.
void PanelWindow::setTrayImage(int index) {
    m_trayImage = index;
    m_trayIcon->setIcon(m_trayImages.at(index));
    setWindowIcon(m_trayImages.at(index));
}

// Lines as the log holds them: the first line of an empty log takes its one empty block.
// One insertion for all of them, so the log is laid out once per entry, not once per edit.
void PanelWindow::appendLogLines(const QStringList& lines) {
    if (lines.isEmpty()) {
        return;
    }
    QString text = lines.join(QLatin1Char('\n'));
    if (m_logHasLines) {
        text.prepend(QLatin1Char('\n'));
    }
    QTextCursor cursor(m_statusLog->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
    m_logHasLines = true;
    QScrollBar* bar = m_statusLog->verticalScrollBar();
    bar->setValue(bar->maximum());
}

void PanelWindow::clearLog() {
    m_statusLog->clear();
    m_logHasLines = false;
}

}  // namespace tarn::panel
