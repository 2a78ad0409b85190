// backup_panel: the tray program. Creates the window, which starts minimised, and runs the
// message loop until the window's close goes ahead.
#include <QApplication>
#include <QMessageBox>
#include <exception>

#include "panel/Unit1.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("backup_panel"));
    // The window hides into the tray; only its accepted close ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    try {
        tarn::panel::TForm1 form;
        QObject::connect(&form, &tarn::panel::TForm1::formClosed, &app, &QApplication::quit,
                         Qt::QueuedConnection);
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
