// Building and running the forms of dialog pages.
#include "engine/ui/DialogPageForm.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tarn::ui {
namespace {

// The two results that close the form; modalResultOf maps the names mrOk and mrCancel onto them,
// and addButton connects only these two.
constexpr int kModalResultOk = 1;
constexpr int kModalResultCancel = 2;

QString qs(const std::u16string& text) {
    return QString::fromStdU16String(text);
}

// static_cast truncates each fractional coordinate toward zero, so a left of 12.7 places the
// widget at 12.
QRect placeOf(const engine::ReportObject& control) {
    return QRect(static_cast<int>(control.left()), static_cast<int>(control.top()),
                 static_cast<int>(control.width()), static_cast<int>(control.height()));
}

// The name forms are checked first; any other value is read through integer() with 0 as the
// fallback, and 0 means the button closes nothing.
int modalResultOf(const engine::ReportObject& control) {
    const std::u16string value = control.attribute(u"ModalResult");
    if (value == u"mrOk") {
        return kModalResultOk;
    }
    if (value == u"mrCancel") {
        return kModalResultCancel;
    }
    return static_cast<int>(control.integer(u"ModalResult", 0));
}

}  // namespace

// The form keeps a reference to the page and pointers to its children, so the page must outlive
// the form. The caption falls back to the page name, and the size falls back to 300 by 200.
DialogPageForm::DialogPageForm(engine::ReportObject& page, QWidget* parent)
    : QDialog(parent), m_page(page) {
    setObjectName(QStringLiteral("DialogPageForm"));
    setModal(true);
    setWindowTitle(qs(page.attribute(u"Caption", page.name())));
    resize(static_cast<int>(page.number(u"Width", 300)),
           static_cast<int>(page.number(u"Height", 200)));
    for (const auto& child : page.children()) {
        addControl(*child);
    }
    // resize() has already run, so width() and height() are the page's size; for 300 by 200 the
    // OK/Cancel box sits at (120, 160), 170 by 30. Without a closing button from the page, the
    // form has no way to be accepted.
    if (!m_hasButton) {
        auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        box->setGeometry(width() - 180, height() - 40, 170, 30);
        connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    }
}

// Child classes not listed here add no widget; a memo becomes a single-line edit, and labels are
// not recorded because they give nothing back.
void DialogPageForm::addControl(engine::ReportObject& control) {
    const QRect place = placeOf(control);
    const std::u16string& kind = control.className();
    if (kind == u"TfrxLabelControl") {
        auto* label = new QLabel(qs(control.attribute(u"Caption")), this);
        label->setGeometry(place);
    } else if (kind == u"TfrxEditControl" || kind == u"TfrxMemoControl") {
        auto* edit = new QLineEdit(qs(control.attribute(u"Text")), this);
        edit->setObjectName(qs(control.name()));
        edit->setGeometry(place);
        m_edits.emplace_back(&control, edit);
    } else if (kind == u"TfrxCheckBoxControl") {
        auto* check = new QCheckBox(qs(control.attribute(u"Caption")), this);
        check->setObjectName(qs(control.name()));
        check->setChecked(control.boolean(u"Checked"));
        check->setGeometry(place);
        m_checks.emplace_back(&control, check);
    } else if (kind == u"TfrxButtonControl") {
        addButton(control, place);
    }
}

// An OK button also becomes the default button; any nonzero result marks the page as having its
// own button, but only OK and Cancel are connected.
void DialogPageForm::addButton(engine::ReportObject& control, const QRect& place) {
    auto* button = new QPushButton(qs(control.attribute(u"Caption")), this);
    button->setObjectName(qs(control.name()));
    button->setGeometry(place);
    const int result = modalResultOf(control);
    if (result == kModalResultOk) {
        connect(button, &QPushButton::clicked, this, &QDialog::accept);
        button->setDefault(true);
    } else if (result == kModalResultCancel) {
        connect(button, &QPushButton::clicked, this, &QDialog::reject);
    }
    m_hasButton = m_hasButton || result != 0;
}

// Copies each widget's state back through the recorded pairs; runDialogPages calls it only after
// the user accepts.
void DialogPageForm::storeValues() {
    for (const auto& [control, edit] : m_edits) {
        control->setAttribute(u"Text", edit->text().toStdU16String());
    }
    for (const auto& [control, check] : m_checks) {
        control->setBoolean(u"Checked", check->isChecked());
    }
}

// Pages run in order, each in its own modal form; a cancel stops at once without storing that
// page, while pages already accepted keep their stored values. An empty list returns true.
bool runDialogPages(std::vector<engine::ReportObject*> pages, QWidget* parent) {
    for (engine::ReportObject* page : pages) {
        DialogPageForm form(*page, parent);
        if (form.exec() != QDialog::Accepted) {
            return false;
        }
        form.storeValues();
    }
    return true;
}

}  // namespace tarn::ui
