// The in-place editor of a memo's text on the design page.
#include "engine/ui/InPlaceMemoEditor.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>

namespace tarn::ui {
namespace {

QString qs(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

bool isCommitKey(const QKeyEvent& key) {
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
           key.modifiers().testFlag(Qt::ControlModifier);
}

}  // namespace

InPlaceMemoEditor::InPlaceMemoEditor(DesignerModel& model, const engine::ReportObject& memo,
                                     const QRect& place, const QFont& font, QWidget* canvas)
    : QPlainTextEdit(canvas), m_model(model), m_memoName(memo.name()) {
    setObjectName(QStringLiteral("InPlaceMemoEditor"));
    setFont(font);
    QString text = qs(memo.attribute(u"Text"));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    setPlainText(text);
    m_initialText = fileText();
    const bool rightToLeft = memo.boolean(u"RTLReading");
    QTextOption option = document()->defaultTextOption();
    option.setTextDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    option.setAlignment(rightToLeft ? Qt::AlignRight : Qt::AlignLeft);
    document()->setDefaultTextOption(option);
    setLineWrapMode(memo.boolean(u"WordWrap", true) ? WidgetWidth : NoWrap);
    setToolTip(tr("Ctrl+Enter keeps the text, Escape leaves it as it was"));
    // Room for a couple of lines even over a thin memo.
    const int least = fontMetrics().lineSpacing() * 2 + 2 * frameWidth() + 4;
    setGeometry(place.adjusted(0, 0, 0, std::max(0, least - place.height())));
    selectAll();
    qApp->installEventFilter(this);
}

InPlaceMemoEditor::~InPlaceMemoEditor() {
    qApp->removeEventFilter(this);
}

QString InPlaceMemoEditor::fileText() const {
    return toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void InPlaceMemoEditor::commit() {
    if (m_closed) {
        return;
    }
    const QString text = fileText();
    engine::ReportObject* memo = m_model.report().findObject(m_memoName);
    if (text == m_initialText || memo == nullptr) {
        close(false);
        return;
    }
    m_model.setProperty(*memo, u"Text", text.toStdU16String());
    close(true);
}

void InPlaceMemoEditor::cancel() {
    if (m_closed) {
        return;
    }
    if (fileText() == m_initialText) {
        close(false);
        return;
    }
    m_asking = true;
    const auto answer = QMessageBox::question(
        this, window()->windowTitle(), tr("The memo's text has changed. Keep the changes?"),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    m_asking = false;
    if (answer == QMessageBox::Save) {
        commit();
    } else if (answer == QMessageBox::Discard) {
        close(false);
    } else {
        setFocus();
    }
}

void InPlaceMemoEditor::close(bool changed) {
    m_closed = true;
    qApp->removeEventFilter(this);
    hide();
    emit finished(changed);
    deleteLater();
}

void InPlaceMemoEditor::keyPressEvent(QKeyEvent* event) {
    if (isCommitKey(*event)) {
        commit();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        cancel();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

// Every key is the editor's while it is open: Ctrl+S or Delete must not act on the window
// around a text still being typed.
bool InPlaceMemoEditor::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    return QPlainTextEdit::event(event);
}

// Leaving for another part of the window keeps the text; a menu of the editor's own, or
// another window coming to the front, does not.
void InPlaceMemoEditor::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    if (!m_asking && !m_closed && event->reason() != Qt::PopupFocusReason &&
        event->reason() != Qt::ActiveWindowFocusReason) {
        commit();
    }
}

// A click anywhere outside the editor keeps the text before the click acts, also on buttons
// that take no focus (the tool bar's).
bool InPlaceMemoEditor::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && !m_asking && !m_closed) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget != nullptr && widget != this && !isAncestorOf(widget) &&
            widget->window() == window()) {
            commit();
        }
    }
    return QPlainTextEdit::eventFilter(watched, event);
}

}  // namespace tarn::ui
