// The panel's services for report scripts' built-ins.
#include "panel/ScriptMessageBox.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QString>
#include <QThread>

#include "platform/Clock.h"

namespace tarn::panel {

ScriptMessageBox::ScriptMessageBox(QWidget* parent)
    : m_parent(parent), m_random(std::random_device{}()) {}

const platform::Clock& ScriptMessageBox::clock() const {
    return platform::systemClock();
}

void ScriptMessageBox::showMessage(std::u16string_view text) {
    const QString message = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
    const auto show = [this, &message] {
        QMessageBox::information(m_parent, QCoreApplication::applicationName(), message);
    };
    QCoreApplication* application = QCoreApplication::instance();
    if (QThread::currentThread() == application->thread()) {
        show();
        return;
    }
    // A report run on the panel's worker thread: widgets live on the window's thread only. The
    // script waits for the box to be closed, as it does on the window's thread.
    QMetaObject::invokeMethod(application, show, Qt::BlockingQueuedConnection);
}

}  // namespace tarn::panel
