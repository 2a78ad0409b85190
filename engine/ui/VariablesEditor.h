// The report's variables in a table of names and values (expressions): added, renamed, changed
// and deleted, each edit at once one step of the designer's history. A name the list cannot take
// is refused with the reason under the table and the cell goes back to the name it had.
#pragma once

#include <QDialog>

#include "engine/ui/DesignerModel.h"

class QLabel;
class QTableWidget;
class QTableWidgetItem;

namespace tarn::ui {

class VariablesEditor final : public QDialog {
    Q_OBJECT

public:
    explicit VariablesEditor(DesignerModel& model, QWidget* parent = nullptr);

    QTableWidget* table() const noexcept { return m_table; }
    // A new variable with a free name (Variable1, ...), its name cell open for typing.
    void addRow();
    // Deletes the variable of the current row.
    void deleteCurrent();
    // Why the last edit was refused; empty when it was not.
    QString refusal() const;

signals:
    // The report's variables changed.
    void changed();

private:
    void fill();
    void cellEdited(QTableWidgetItem* item);
    void refuse(const QString& why);

    DesignerModel& m_model;
    QTableWidget* m_table;
    QLabel* m_message;
    bool m_filling = false;
};

}  // namespace tarn::ui
