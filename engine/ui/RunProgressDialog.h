// The window shown while a report is prepared: the run goes on a thread of its own, so the
// window that asked stays responsive, Cancel stops the script and the layout at their next check,
// and the pages laid out so far are counted where the texts ask for it.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QPushButton;

namespace tarn::ui {

struct RunProgressTexts {
    QString title;
    QString running;   // while the work runs
    QString stopping;  // after Cancel, until the work has stopped
    QString cancel;    // the button
    QString pages;     // "%1" for the pages laid out so far; empty: no count is shown
};

class RunProgressDialog final : public QDialog {
    Q_OBJECT

public:
    RunProgressDialog(QWidget* parent, RunProgressTexts texts);

    // Runs `work` on a worker thread and shows this dialog, modal, until it has ended; its error
    // is rethrown here, on the window's thread. Cancel, Escape and closing call `cancel` once and
    // keep waiting for the work, which uses its objects alone until it returns.
    void run(const std::function<void()>& work, const std::function<void()>& cancel);
    // From any thread: the pages laid out so far.
    void showPages(int pages);

    void reject() override;

private:
    RunProgressTexts m_texts;
    QLabel* m_label;
    QLabel* m_pages;
    QPushButton* m_cancelButton;
    std::function<void()> m_cancel;
    bool m_running = false;
};

}  // namespace tarn::ui
