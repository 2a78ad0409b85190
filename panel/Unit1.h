// Unit1: the panel's window TForm1 with its controls, tray icon, menu and status listener.
// Its handlers carry out what PanelLogic decides; the service routines are Unit2's.
#pragma once

#include <QList>
#include <QWidget>
#include <cstdint>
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

struct TForm1Options {
    // Where the settings file and the service program lie; empty: the program's own folder.
    std::filesystem::path programFolder;
    std::uint16_t statusPort = kStatusPort;
    // The service control for the routines of Unit2; null: the process's own.
    platform::ServiceControl* serviceControl = nullptr;
    const platform::Clock* clock = nullptr;  // null: the system clock
    std::optional<bool> trayAvailable;       // unset: ask the desktop
    MessageBoxSeam alreadyRunningBox;        // unset: an information box
    MessageBoxSeam errorBox;                 // unset: the standard error box
    ReportWindows* reportWindows = nullptr;  // null: the engine's designer and preview
};

class TForm1 final : public QWidget, private FirstShowActions {
    Q_OBJECT

public:
    explicit TForm1(TForm1Options options = {}, QWidget* parent = nullptr);
    ~TForm1() override;

    // The controls, under their designed names (owned by the window).
    QFrame* Panel1 = nullptr;
    QFrame* Panel2 = nullptr;
    QFrame* Panel3 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QFrame* Shape1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QSpinBox* CSpinEdit1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QSystemTrayIcon* TrayIcon1 = nullptr;
    QList<QIcon> ImageList1;
    QMenu* PopupMenu1 = nullptr;
    QAction* N2 = nullptr;
    QAction* N4 = nullptr;
    QMenu* N5 = nullptr;
    QAction* N6 = nullptr;
    QAction* N7 = nullptr;
    QAction* N8 = nullptr;
    QAction* N1 = nullptr;
    QUdpSocket* IdUDPServer1 = nullptr;

    bool FirstShow = false;
    // The object "Re1" found after the last report action; it points into the report.
    engine::ReportObject* ResultView = nullptr;
    // The program's report module: made with the window, destroyed when the window closes.
    std::unique_ptr<report::ReportModule> m_reportModule;
    // The report components: the designer's defaults for new reports, dialog forms, and a
    // data set entry with no data behind it.
    ui::DesignerSettings frxDesigner1;
    ui::DialogControls frxDialogControls1;
    ui::DataSetEntry frxDBDataset1;

    // Handlers; the window's events reach them through guarded(), which shows what they throw.
    void FormCreate();
    void FormShow();
    bool FormCloseQuery();
    void FormClose();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void LoadReportFile(int n);
    void CheckBox1Click();
    void N1Click();
    void N2Click();
    void N6Click();
    void N7Click();
    void TrayIcon1DblClick();
    void TrayIcon1BalloonClick();
    void Label8DblClick();
    void IdUDPServer1UDPRead();

    void RefreshServiceStatus();
    void LoadSettings();
    void SaveSettings();

    // The balloon's stored text and how many balloons were asked for (a burst shows the last).
    const QString& balloonText() const { return m_balloonText; }
    int balloonsShown() const { return m_balloonsShown; }
    int trayImageIndex() const { return m_trayImage; }
    bool trayAvailable() const;
    const std::filesystem::path& programFolder() const { return m_folder; }

signals:
    void formClosed();  // the close went ahead: the program ends
    void serviceProgramFinished();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool bindListener() override;
    void refreshServiceStatus() override { RefreshServiceStatus(); }
    void appendServiceMessage() override;
    void loadSettings() override { LoadSettings(); }
    void reportSecondCopy() override;
    void closeWindow() override;

    void createPanel1();
    void createPanel2();
    void createPanel3();
    void createTray();
    void createListener();
    void connectHandlers();
    void guarded(const std::function<void()>& body);
    void guarded(void (TForm1::*handler)());
    void showError(const QString& text);
    void showNormalWindow();
    void showBalloon(const QString& text);
    void setTrayImage(int index);
    void appendLogLines(const QStringList& lines);
    void clearLog();
    void startServiceProgram(bool install);
    bool readOneDatagram();
    platform::ServiceControl& control() const;
    const platform::Clock& clock() const;
    void reportAction(ReportAction action);
    void endAfterReportWindow();

    TForm1Options m_options;
    std::filesystem::path m_folder;
    QString m_balloonText;
    int m_balloonsShown = 0;
    int m_trayImage = 0;
    int m_checkBoxNesting = 0;
    bool m_logHasLines = false;
    bool m_readScheduled = false;
    bool m_balloonScheduled = false;
    std::unique_ptr<ReportWindows> m_engineWindows;
    // A designer or preview is open on the report module; an end asked for meanwhile waits.
    bool m_reportWindowOpen = false;
    bool m_endPending = false;
};

}  // namespace tarn::panel
