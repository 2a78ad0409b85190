// The panel's services for report scripts' built-ins.
#include "panel/ScriptMessageBox.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QString>

#include "platform/Clock.h"

namespace tarn::panel {

ScriptMessageBox::ScriptMessageBox(QWidget* parent)
    : m_parent(parent), m_random(std::random_device{}()) {}

const platform::Clock& ScriptMessageBox::clock() const {
    return platform::systemClock();
}

void ScriptMessageBox::showMessage(std::u16string_view text) {
    QMessageBox::information(m_parent, QCoreApplication::applicationName(),
                             QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace tarn::panel
