// Text read back from a PDF by pdftotext, in a form to compare with what was drawn: pdftotext
// gives Persian as presentation forms between bidi marks.
#pragma once

#include <QString>

namespace tarn::render {

// The NFKC form of the text without the marks U+200E, U+200F and U+202A..U+202E.
inline QString readablePdfText(const QString& text) {
    QString plain = text.normalized(QString::NormalizationForm_KC);
    for (char16_t mark :
         {u'\u200E', u'\u200F', u'\u202A', u'\u202B', u'\u202C', u'\u202D', u'\u202E'}) {
        plain.remove(QChar(mark));
    }
    return plain;
}

}  // namespace tarn::render
