// backup_panel: the tray program. Creates the window, which starts minimised, and runs the
// message loop until the window's close goes ahead.
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QStandardPaths>
#include <cstdio>
#include <exception>
#include <string_view>

#include "engine/ui/UiTranslation.h"
#include "panel/PanelWindow.h"
#include "platform/CommandLine.h"

namespace {

constexpr const char* kHelpText =
    "Usage: backup_panel [--print-status] [--help | --version]\n"
    "The Tarn tray panel: shows the status lines that backup_agent sends (log and balloons),\n"
    "edits setup.txt beside the program, installs, starts and stops the Tarn_Backup service,\n"
    "and designs, previews, prints and runs rep1.fr3. Only one copy runs at a time.\n"
    "  --print-status  also print every status text it logs on standard output\n"
    "See README.md and docs/reports.md.\n";

// --help and --version before Qt takes the command line.
bool answeredInformationRequest(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kHelpText, stdout);
            return true;
        }
        if (arg == "--version") {
            std::printf("backup_panel %s\n", TARN_VERSION);
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (answeredInformationRequest(argc, argv)) {
        return 0;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("backup_panel"));
    // The window hides into the tray; only its accepted close ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    // The designer and preview speak Persian in a Persian locale; the panel's texts are its own.
    const tarn::ui::UiTranslation translation;
    try {
        tarn::panel::PanelWindow form;
        // The designer's recent files, kept between runs in the user's own settings folder (the
        // program folder may be the administrators').
        const QString settingsFolder =
            QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
        if (!settingsFolder.isEmpty() && QDir().mkpath(settingsFolder)) {
            form.designerSettings().recentFiles->keepIn(
                (settingsFolder + QStringLiteral("/designer-recent-files.txt")).toStdU16String());
        }
        QObject::connect(&form, &tarn::panel::PanelWindow::formClosed, &app, &QApplication::quit,
                         Qt::QueuedConnection);
        if (tarn::platform::hasArgument(argc, argv, "--print-status")) {
            QObject::connect(&form, &tarn::panel::PanelWindow::statusLogged,
                             [](const QString& text) {
                                 std::fputs(text.toUtf8().append('\n').constData(), stdout);
                                 std::fflush(stdout);
                             });
        }
        form.show();
        return QApplication::exec();
    } catch (const std::exception& error) {
        QMessageBox::critical(nullptr, QApplication::applicationName(),
                              QString::fromUtf8(error.what()));
    } catch (...) {
        QMessageBox::critical(nullptr, QApplication::applicationName(), QString());
    }
    return 1;
}
