// The panel's window with its controls, tray icon, menu and status listener. Its handlers
// carry out what PanelLogic decides; the service-control routines are in ServiceCommands.
#pragma once

#include <QByteArray>
#include <QList>
#include <QWidget>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "engine/ui/DesignerSettings.h"
#include "panel/PanelLogic.h"
#include "panel/ReportActions.h"
#include "shared/StatusDatagram.h"

class QAction;
class QCheckBox;
class QFrame;
class QIcon;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QSystemTrayIcon;
class QTimer;
class QUdpSocket;

namespace tarn::platform {
class Clock;
class ServiceControl;
}  // namespace tarn::platform

namespace tarn::report {
class ReportModule;
}  // namespace tarn::report

namespace tarn::panel {

// Shows a text in a message box owned by the window; tests put their own in its place.
using MessageBoxSeam = std::function<void(QWidget* parent, const QString& text)>;

struct PanelWindowOptions {
    // Where the settings file and the service program lie; empty: the program's own folder.
    std::filesystem::path programFolder;
    std::uint16_t statusPort = kStatusPort;
    // The service control for the service-control routines; null: the process's own.
    platform::ServiceControl* serviceControl = nullptr;
    const platform::Clock* clock = nullptr;  // null: the system clock
    std::optional<bool> trayAvailable;       // unset: ask the desktop
    MessageBoxSeam alreadyRunningBox;        // unset: an information box
    MessageBoxSeam errorBox;                 // unset: the standard error box
    ReportWindows* reportWindows = nullptr;  // null: the engine's designer and preview
};

class PanelWindow final : public QWidget, private FirstShowActions {
    Q_OBJECT

public:
    explicit PanelWindow(PanelWindowOptions options = {}, QWidget* parent = nullptr);
    ~PanelWindow() override;

    // What the window's events do; each event reaches its handler through guarded(), which
    // shows what the handler throws.
    void onSaveClicked();
    void onDesignClicked();
    void onPrintClicked();
    void onRunClicked();
    void onServiceBoxToggled();
    void onExitTriggered();
    void onShowWindowTriggered();
    void onInstallServiceTriggered();
    void onRemoveServiceTriggered();
    void onTrayDoubleClicked();
    void onBalloonClicked();
    void onToolsLabelDoubleClicked();
    void onStatusDatagramsReady();

    void refreshServiceStatus() override;
    void loadSettings() override;
    void saveSettings();

    // True until the first show has run its start-up work.
    bool firstShowPending() const { return m_firstShowPending; }
    // The object "Re1" found after the last report action; it points into the report.
    engine::ReportObject* resultView() const { return m_resultView; }
    // Null once the window has closed.
    report::ReportModule* reportModule() const { return m_reportModule.get(); }
    ui::DesignerSettings& designerSettings() { return m_designerSettings; }
    ui::DialogControls& dialogControls() { return m_dialogControls; }
    ui::DataSetEntry& dataSetEntry() { return m_dataSetEntry; }
    // The window's error box (the test's in its place when given).
    void showError(const QString& text);
    const QList<QIcon>& trayImages() const { return m_trayImages; }

    // The balloon's stored text and how many balloons were asked for (a burst shows the last).
    const QString& balloonText() const { return m_balloonText; }
    int balloonsShown() const { return m_balloonsShown; }
    int trayImageIndex() const { return m_trayImage; }
    bool trayAvailable() const;
    const std::filesystem::path& programFolder() const { return m_folder; }

signals:
    void formClosed();  // the close went ahead: the program ends
    void serviceProgramFinished();
    void statusLogged(const QString& text);  // a status datagram's text reached the log

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The first show's steps (FirstShowActions).
    bool bindListener() override;
    void appendServiceMessage() override;
    void reportSecondCopy() override;
    void closeWindow() override;

    void onShown();
    bool closeAllowed();
    void onClosing();

    void createActionPanel();
    void createLogPanel();
    void createSettingsPanel();
    void createTray();
    void createListener();
    void connectHandlers();
    void guarded(const std::function<void()>& body);
    void guarded(void (PanelWindow::*handler)());
    void showNormalWindow();
    void showBalloon(const QString& text);
    void setTrayImage(int index);
    void appendLogLines(const QStringList& lines);
    void clearLog();
    void startServiceProgram(bool install);
    void startElevatedServiceProgram(const ServiceProgramCall& call);
    void logQueuedStatus();
    void logStatus(const QByteArray& payload);
    platform::ServiceControl& control() const;
    const platform::Clock& clock() const;
    void reportAction(ReportAction action);
    void prepareWithProgress(engine::Report& report);
    void endAfterReportWindow();

    // The controls (owned by the window through Qt's parent tree). The action panel sits at
    // the left, the log in the middle, the settings panel at the right.
    QFrame* m_actionPanel = nullptr;
    QFrame* m_logPanel = nullptr;
    QFrame* m_settingsPanel = nullptr;
    QCheckBox* m_serviceRunningBox = nullptr;
    QFrame* m_stateIndicator = nullptr;
    QLabel* m_stateLabel = nullptr;
    QPushButton* m_designButton = nullptr;
    QPushButton* m_printButton = nullptr;
    QPushButton* m_runButton = nullptr;
    QLabel* m_toolsLabel = nullptr;
    QPlainTextEdit* m_statusLog = nullptr;
    QPushButton* m_saveButton = nullptr;
    QLabel* m_tempFolderCaption = nullptr;
    QLineEdit* m_tempFolderEdit = nullptr;
    QLabel* m_dataFolderCaption = nullptr;
    QLineEdit* m_dataFolderEdit = nullptr;
    QLabel* m_archiveFolderCaption = nullptr;
    QLineEdit* m_archiveFolderEdit = nullptr;
    QLabel* m_ledgerNameCaption = nullptr;
    QLineEdit* m_ledgerNameEdit = nullptr;
    QLabel* m_intervalCaption = nullptr;
    QSpinBox* m_intervalEdit = nullptr;
    QLabel* m_minutesCaption = nullptr;
    QSystemTrayIcon* m_trayIcon = nullptr;
    QList<QIcon> m_trayImages;  // the service-off and service-on images
    QMenu* m_trayMenu = nullptr;
    QAction* m_showWindowAction = nullptr;
    QAction* m_serviceSeparator = nullptr;
    QMenu* m_serviceMenu = nullptr;
    QAction* m_installServiceAction = nullptr;
    QAction* m_removeServiceAction = nullptr;
    QAction* m_exitSeparator = nullptr;
    QAction* m_exitAction = nullptr;
    QUdpSocket* m_statusSocket = nullptr;
    // Texts taken from the socket and not yet logged, oldest first.
    std::deque<QByteArray> m_statusQueue;
    QTimer* m_statusBatchTimer = nullptr;

    bool m_firstShowPending = true;
    engine::ReportObject* m_resultView = nullptr;
    // The program's report module: made with the window, destroyed when the window closes.
    std::unique_ptr<report::ReportModule> m_reportModule;
    // The designer's defaults for new reports, its dialog forms, and a data set entry with no
    // data behind it.
    ui::DesignerSettings m_designerSettings;
    ui::DialogControls m_dialogControls;
    ui::DataSetEntry m_dataSetEntry;

    PanelWindowOptions m_options;
    std::filesystem::path m_folder;
    QString m_balloonText;
    int m_balloonsShown = 0;
    int m_trayImage = 0;
    int m_checkBoxNesting = 0;
    bool m_logHasLines = false;
    bool m_balloonScheduled = false;
    std::unique_ptr<ReportWindows> m_engineWindows;
    // A designer or preview is open on the report module; an end asked for meanwhile waits.
    bool m_reportWindowOpen = false;
    bool m_endPending = false;
};

}  // namespace tarn::panel
