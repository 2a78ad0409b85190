// Number fields that never read a number the user did not type.
#include "engine/ui/NumberSpinBox.h"

#include <QLineEdit>

#include "engine/ui/LocaleNumber.h"

namespace tarn::ui {

NumberSpinBox::NumberSpinBox(QWidget* parent) : QDoubleSpinBox(parent) {
    // Connected before any user of the field, so that the mark is set when they hear of it.
    connect(this, &QAbstractSpinBox::editingFinished, this, &NumberSpinBox::showRefusal);
    connect(lineEdit(), &QLineEdit::textEdited, this, &NumberSpinBox::clearRefusal);
}

QString NumberSpinBox::numberPart(const QString& text) const {
    QString number = text;
    if (!prefix().isEmpty() && number.startsWith(prefix())) {
        number.remove(0, prefix().size());
    }
    const QString unit = suffix().trimmed();
    number = number.trimmed();
    if (!unit.isEmpty() && number.endsWith(unit)) {
        number.chop(unit.size());
    }
    return number;
}

// Never Invalid: an invalid state drops the keystroke, and a dropped "." turns 12.5 into 125.
QValidator::State NumberSpinBox::validate(QString& text, int& /*position*/) const {
    const std::optional<double> value = parseLocaleNumber(numberPart(text), locale());
    if (value && *value >= minimum() && *value <= maximum()) {
        return QValidator::Acceptable;
    }
    return QValidator::Intermediate;
}

double NumberSpinBox::valueFromText(const QString& text) const {
    return parseLocaleNumber(numberPart(text), locale()).value_or(value());
}

void NumberSpinBox::fixup(QString& text) const {
    m_refusedText = numberPart(text);
}

void NumberSpinBox::showRefusal() {
    if (m_refusedText.isEmpty()) {
        return;
    }
    if (!m_refusedShown) {
        m_toolTip = toolTip();
    }
    m_refusedShown = true;
    setToolTip(tr("\"%1\" is no number in range; the value stays %2.")
                   .arg(m_refusedText, textFromValue(value())));
    setStyleSheet(QStringLiteral("QDoubleSpinBox { background: #ffd6d6; }"));
    m_refusedText.clear();
}

void NumberSpinBox::clearRefusal() {
    if (m_refusedShown) {
        m_refusedShown = false;
        setToolTip(m_toolTip);
        setStyleSheet(QString());
    }
}

}  // namespace tarn::ui
