// The inspector's number field: takes the locale's digits and decimal sign as well as ASCII
// digits with a point, and marks text it cannot read instead of reading another number.
#pragma once

#include <QDoubleSpinBox>

namespace tarn::ui {

class NumberSpinBox final : public QDoubleSpinBox {
    Q_OBJECT

public:
    explicit NumberSpinBox(QWidget* parent = nullptr);

    QValidator::State validate(QString& text, int& position) const override;
    double valueFromText(const QString& text) const override;
    // Called for text that is no number when the field is left: the value stays and the field
    // shows the text was refused until the next edit.
    void fixup(QString& text) const override;
    bool refused() const noexcept { return m_refusedShown; }

private:
    QString numberPart(const QString& text) const;
    void showRefusal();
    void clearRefusal();

    mutable QString m_refusedText;  // set by fixup, shown once editing has finished
    bool m_refusedShown = false;
    QString m_toolTip;
};

}  // namespace tarn::ui
