// The run behind the dialog: a QThread for the work, the dialog's own event loop for the wait.
#include "panel/RunProgressDialog.h"

#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>
#include <exception>
#include <memory>
#include <utility>

#include "panel/PanelTexts.h"

namespace tarn::panel {

RunProgressDialog::RunProgressDialog(QWidget* parent)
    : QDialog(parent),
      m_label(new QLabel(QString::fromUtf16(kRunningReportText), this)),
      m_cancelButton(new QPushButton(QString::fromUtf16(kCancelRunCaption), this)) {
    setObjectName(QStringLiteral("runProgressDialog"));
    setWindowTitle(QString::fromUtf16(kRunCaption));
    setModal(true);
    m_label->setObjectName(QStringLiteral("runProgressText"));
    m_cancelButton->setObjectName(QStringLiteral("cancelRunButton"));
    auto* bar = new QProgressBar(this);
    bar->setRange(0, 0);  // how long a script runs is not known: a busy indicator
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(bar);
    layout->addWidget(m_cancelButton, 0, Qt::AlignCenter);
    connect(m_cancelButton, &QPushButton::clicked, this, &RunProgressDialog::reject);
}

void RunProgressDialog::run(const std::function<void()>& work,
                            const std::function<void()>& cancel) {
    std::exception_ptr failure;
    const std::unique_ptr<QThread> worker(QThread::create([&work, &failure] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    QEventLoop loop;
    // Queued to this thread: delivered by loop.exec() even when the work ends before it starts.
    connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    m_cancel = cancel;
    m_running = true;
    worker->start();
    show();
    loop.exec();
    worker->wait();
    m_running = false;
    m_cancel = nullptr;
    hide();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void RunProgressDialog::reject() {
    if (!m_running) {
        QDialog::reject();
        return;
    }
    if (const std::function<void()> cancel = std::exchange(m_cancel, nullptr)) {
        cancel();
        m_label->setText(QString::fromUtf16(kStoppingReportText));
        m_cancelButton->setEnabled(false);
    }
}

}  // namespace tarn::panel
