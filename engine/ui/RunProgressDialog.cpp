// The run behind the dialog: a QThread for the work, the dialog's own event loop for the wait.
#include "engine/ui/RunProgressDialog.h"

#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>
#include <exception>
#include <memory>
#include <utility>

#include "engine/ui/LocaleNumber.h"

namespace tarn::ui {

RunProgressDialog::RunProgressDialog(QWidget* parent, RunProgressTexts texts)
    : QDialog(parent),
      m_texts(std::move(texts)),
      m_label(new QLabel(m_texts.running, this)),
      m_pages(new QLabel(this)),
      m_cancelButton(new QPushButton(m_texts.cancel, this)) {
    setObjectName(QStringLiteral("runProgressDialog"));
    setWindowTitle(m_texts.title);
    m_pages->setObjectName(QStringLiteral("runProgressPages"));
    // Hidden until showPages delivers the first count. It stays hidden when the texts have no
    // pages text.
    m_pages->hide();
    setModal(true);
    m_label->setObjectName(QStringLiteral("runProgressText"));
    m_cancelButton->setObjectName(QStringLiteral("cancelRunButton"));
    auto* bar = new QProgressBar(this);
    bar->setRange(0, 0);  // how long a script runs is not known: a busy indicator
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_pages);
    layout->addWidget(bar);
    layout->addWidget(m_cancelButton, 0, Qt::AlignCenter);
    // The button goes through reject, the same path as Escape and closing, so every way out
    // cancels the run instead of closing under it.
    connect(m_cancelButton, &QPushButton::clicked, this, &RunProgressDialog::reject);
}

void RunProgressDialog::run(const std::function<void()>& work,
                            const std::function<void()>& cancel) {
    std::exception_ptr failure;
    // work and failure are captured by reference. That holds because run waits for the thread
    // before either goes out of scope.
    const std::unique_ptr<QThread> worker(QThread::create([&work, &failure] {
        try {
            work();
        } catch (...) {
            // An exception cannot leave the thread, so it is kept and rethrown on this thread
            // after the wait.
            failure = std::current_exception();
        }
    }));
    QEventLoop loop;
    // Queued to this thread: delivered by loop.exec() even when the work ends before it starts.
    connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    m_cancel = cancel;
    // Set before the thread starts, so a reject at any point of the run cancels instead of closing
    // the dialog.
    m_running = true;
    worker->start();
    // show rather than exec: the dialog is modal through setModal, and the wait ends when the
    // thread finishes, not on a dialog result.
    show();
    loop.exec();
    // finished may arrive just before the thread function fully returns. Waiting makes sure
    // failure is final and the captured references are no longer used.
    worker->wait();
    m_running = false;
    m_cancel = nullptr;
    hide();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void RunProgressDialog::showPages(int pages) {
    if (m_texts.pages.isEmpty()) {
        return;
    }
    // With this as context, a call from the worker thread is queued and runs on the dialog's
    // thread, where the label may be touched.
    QMetaObject::invokeMethod(this, [this, pages] {
        m_pages->setText(m_texts.pages.arg(localeNumberText(pages)));
        m_pages->show();
    });
}

void RunProgressDialog::reject() {
    if (!m_running) {
        QDialog::reject();
        return;
    }
    // The exchange empties m_cancel, so the callback runs once. A second press or Escape finds it
    // empty and only keeps waiting.
    if (const std::function<void()> cancel = std::exchange(m_cancel, nullptr)) {
        cancel();
        m_label->setText(m_texts.stopping);
        m_cancelButton->setEnabled(false);
    }
}

}  // namespace tarn::ui
