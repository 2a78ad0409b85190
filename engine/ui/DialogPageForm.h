// A report's dialog page (TfrxDialogPage) as a simple modal form with its labels, edits, check
// boxes and buttons; what the user typed goes back into the controls' properties.
#pragma once

#include <QDialog>
#include <vector>

#include "engine/report/ReportObject.h"

class QCheckBox;
class QLineEdit;

namespace tarn::ui {

class DialogPageForm final : public QDialog {
    Q_OBJECT

public:
    DialogPageForm(engine::ReportObject& page, QWidget* parent = nullptr);
    // Writes the edits' texts and the check boxes' states into the report's controls.
    void storeValues();

private:
    void addControl(engine::ReportObject& control);
    void addButton(engine::ReportObject& control, const QRect& place);

    engine::ReportObject& m_page;
    std::vector<std::pair<engine::ReportObject*, QLineEdit*>> m_edits;
    std::vector<std::pair<engine::ReportObject*, QCheckBox*>> m_checks;
    bool m_hasButton = false;
};

// Shows each dialog page of the report in turn; false as soon as one is cancelled.
bool runDialogPages(std::vector<engine::ReportObject*> pages, QWidget* parent);

}  // namespace tarn::ui
