// The window shown while a report of the panel runs: the run goes on a thread of its own, so the
// panel stays responsive, and Cancel stops the script at its next check.
#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

namespace tarn::panel {

class RunProgressDialog final : public QDialog {
    Q_OBJECT

public:
    explicit RunProgressDialog(QWidget* parent);

    // Runs `work` on a worker thread and shows this dialog, modal, until it has ended; its error
    // is rethrown here, on the window's thread. Cancel, Escape and closing call `cancel` once and
    // keep waiting for the work, which uses its objects alone until it returns.
    void run(const std::function<void()>& work, const std::function<void()>& cancel);

    void reject() override;

private:
    QLabel* m_label;
    QPushButton* m_cancelButton;
    std::function<void()> m_cancel;
    bool m_running = false;
};

}  // namespace tarn::panel
