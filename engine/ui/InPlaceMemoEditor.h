// A memo's text edited where it lies on the design page: a multi-line editor over the memo, in
// the memo's font and direction. Ctrl+Enter, or a click anywhere else, keeps the text as one step
// of the designer's history; Escape closes at once when nothing changed and otherwise asks, as
// the memo editor does, so that typed text is never dropped without asking. While it is open the
// editor takes every key, so the window's shortcuts cannot act on a half-typed text.
#pragma once

#include <QPlainTextEdit>
#include <string>

#include "engine/ui/DesignerModel.h"

namespace tarn::ui {

class InPlaceMemoEditor final : public QPlainTextEdit {
    Q_OBJECT

public:
    // Opens over the rectangle (the memo's place on the canvas, its parent), in the memo's font
    // at the canvas's zoom.
    InPlaceMemoEditor(DesignerModel& model, const engine::ReportObject& memo, const QRect& place,
                      const QFont& font, QWidget* canvas);
    ~InPlaceMemoEditor() override;

    // The text as the memo would keep it, lines separated by CR LF.
    QString fileText() const;
    // Keeps the text (when it changed) and closes.
    void commit();
    // Escape: closes when nothing changed; otherwise Save keeps, Discard drops, Cancel goes on.
    void cancel();

signals:
    // The editor closed; changed when the memo's text was set.
    void finished(bool changed);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void close(bool changed);

    DesignerModel& m_model;
    // Found again by name when the text is kept: the document may have been replaced meanwhile.
    std::u16string m_memoName;
    QString m_initialText;
    bool m_asking = false;
    bool m_closed = false;
};

}  // namespace tarn::ui
