// ShowMessage of report scripts run in the panel: a message box over the window, as report
// authors expect from the designer's Run and the panel's buttons.
#pragma once

#include <QPointer>
#include <QWidget>

#include "engine/builtins/Builtins.h"

namespace tarn::panel {

class ScriptMessageBox final : public script::BuiltinContext {
public:
    explicit ScriptMessageBox(QWidget* parent);
    const platform::Clock& clock() const override;
    void showMessage(std::u16string_view text) override;
    std::mt19937_64& random() override { return m_random; }

private:
    QPointer<QWidget> m_parent;
    std::mt19937_64 m_random;
};

}  // namespace tarn::panel
