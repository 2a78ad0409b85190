// The variables editor's table and its edits through the designer's model.
#include "engine/ui/VariablesEditor.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <string>

#include "engine/ui/ReportVariables.h"
#include "engine/ui/UiTranslation.h"

namespace tarn::ui {
namespace {

// The name cell keeps the variable's report name here, because by the time itemChanged arrives its
// text already holds the newly typed name. cellEdited and deleteCurrent find the variable by this
// role.
constexpr int kNameRole = Qt::UserRole + 1;  // the name the variable has in the report

// The size is passed along, so the view need not end with a null.
QString qs(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

VariablesEditor::VariablesEditor(DesignerModel& model, QWidget* parent)
    : QDialog(parent), m_model(model) {
    setObjectName(QStringLiteral("VariablesEditor"));
    setWindowTitle(tr("Report Variables"));
    setLayoutDirection(UiTranslation::layoutDirection());
    m_table = new QTableWidget(0, 2, this);
    m_table->setObjectName(QStringLiteral("VariablesTable"));
    m_table->setHorizontalHeaderLabels({tr("Name"), tr("Value (expression)")});
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->hide();
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("VariablesMessage"));
    m_message->setWordWrap(true);
    m_message->setStyleSheet(QStringLiteral("QLabel { color: #b00020; }"));
    m_message->hide();
    auto* add = new QPushButton(tr("Add"), this);
    add->setObjectName(QStringLiteral("AddVariable"));
    auto* remove = new QPushButton(tr("Delete"), this);
    remove->setObjectName(QStringLiteral("DeleteVariable"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    auto* row = new QHBoxLayout;
    row->addWidget(add);
    row->addWidget(remove);
    row->addStretch(1);
    row->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(tr("A value is an expression: text in quotes, as 'North'."), this));
    layout->addWidget(m_table, 1);
    layout->addWidget(m_message);
    layout->addLayout(row);
    connect(add, &QPushButton::clicked, this, &VariablesEditor::addRow);
    connect(remove, &QPushButton::clicked, this, &VariablesEditor::deleteCurrent);
    // The box has only Close, which emits rejected; connecting that to accept makes closing end
    // the dialog as Accepted.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::accept);
    // itemChanged also fires for every item that fill sets; m_filling makes cellEdited ignore
    // those.
    connect(m_table, &QTableWidget::itemChanged, this, &VariablesEditor::cellEdited);
    resize(520, 360);
    fill();
}

// Rebuilds every row from the model rather than patching cells, so after any edit, accepted or
// refused, the table shows what the report holds.
void VariablesEditor::fill() {
    m_filling = true;
    m_table->setRowCount(0);
    for (const engine::ReportVariable& variable : reportVariables(m_model.report())) {
        const int row = m_table->rowCount();
        m_table->insertRow(row);
        auto* name = new QTableWidgetItem(qs(variable.name));
        name->setData(kNameRole, qs(variable.name));
        m_table->setItem(row, 0, name);
        m_table->setItem(row, 1, new QTableWidgetItem(qs(variable.expression)));
    }
    m_filling = false;
}

void VariablesEditor::addRow() {
    std::u16string name;
    // Tries Variable1, Variable2 and so on until addVariable accepts one: with Variable1 and
    // Variable2 already in the report, the third try adds Variable3. The loop ends only on
    // success.
    for (int number = 1; name.empty(); ++number) {
        const std::u16string candidate = u"Variable" + QString::number(number).toStdU16String();
        if (addVariable(m_model, candidate, {}) == VariableEdit::Done) {
            name = candidate;
        }
    }
    fill();
    emit changed();
    // The new variable is taken to be the last row; editItem opens its name cell for typing.
    const int row = m_table->rowCount() - 1;
    m_table->setCurrentCell(row, 0);
    m_table->editItem(m_table->item(row, 0));
}

void VariablesEditor::deleteCurrent() {
    const int row = m_table->currentRow();
    if (row < 0) {
        return;
    }
    // The name comes from kNameRole, not from the cell's text.
    deleteVariable(m_model, m_table->item(row, 0)->data(kNameRole).toString().toStdU16String());
    fill();
    // Keeps the same index, or moves to the new last row: deleting row 2 of 3 leaves rows 0 and 1,
    // and min(2, 1) selects row 1.
    m_table->setCurrentCell(std::min(row, m_table->rowCount() - 1), 0);
    emit changed();
}

void VariablesEditor::cellEdited(QTableWidgetItem* item) {
    if (m_filling) {
        return;
    }
    // Hidden first so that refusal() reports only this edit's outcome.
    m_message->hide();
    QTableWidgetItem* nameItem = m_table->item(item->row(), 0);
    // Both cells must exist to look up the name and act on the row.
    if (nameItem == nullptr || m_table->item(item->row(), 1) == nullptr) {
        return;
    }
    // The old name, read from the role, identifies the variable even when column 0's text is
    // already the new one.
    const std::u16string name = nameItem->data(kNameRole).toString().toStdU16String();
    VariableEdit result = VariableEdit::Done;
    if (item->column() == 0) {
        result = renameVariable(m_model, name, item->text().toStdU16String());
    } else {
        result = setVariableExpression(m_model, name, item->text().toStdU16String());
    }
    // Only BadName and NameTaken show a reason; any other result passes without a message.
    if (result == VariableEdit::BadName) {
        refuse(tr("A variable needs a name that does not start with a blank."));
    } else if (result == VariableEdit::NameTaken) {
        refuse(tr("Another variable has the name %1.").arg(UiTranslation::isolated(item->text())));
    }
    // Refilling puts a refused name back to the one the model still has; changed is emitted
    // whatever the result.
    fill();
    emit changed();
}

void VariablesEditor::refuse(const QString& why) {
    m_message->setText(why);
    m_message->show();
}

QString VariablesEditor::refusal() const {
    // Empty while the label is hidden, which cellEdited ensures at the start of each edit.
    return m_message->isHidden() ? QString() : m_message->text();
}

}  // namespace tarn::ui
