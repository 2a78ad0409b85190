// Answers for the modal windows a designer test opens: the next message box answered with a
// button, the next file dialog with a path, each found by a timer while the window runs.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <filesystem>
#include <memory>

namespace tarn::ui {

// The text the box showed, empty while none came.
inline std::shared_ptr<QString> answerNextMessageBox(QObject* owner,
                                                     QMessageBox::StandardButton button) {
    auto shown = std::make_shared<QString>();
    auto* timer = new QTimer(owner);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, shown, button] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            *shown = box->text();
            box->button(button)->click();
            timer->deleteLater();
        }
    });
    timer->start(10);
    return shown;
}

inline void answerNextFileDialog(QObject* owner, const std::filesystem::path& path) {
    auto* timer = new QTimer(owner);
    const QString name = QString::fromStdU16String(path.u16string());
    QObject::connect(timer, &QTimer::timeout, timer, [timer, name] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            // selectFile leaves the name field alone while it has the focus.
            if (QWidget* focused = dialog->focusWidget()) {
                focused->clearFocus();
            }
            dialog->selectFile(name);
            QMetaObject::invokeMethod(dialog, "accept");
            timer->deleteLater();
        }
    });
    timer->start(10);
}

}  // namespace tarn::ui
