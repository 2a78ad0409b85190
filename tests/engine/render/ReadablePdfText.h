// Text read back from a PDF by pdftotext, in a form to compare with what was drawn: pdftotext
// wraps right-to-left text in bidi marks. Nothing else is changed: the letters must come back as
// they were typed (not as presentation forms), so a search in a PDF viewer finds them.
#pragma once

#include <QString>

namespace tarn::render {

// The text without the marks U+200E, U+200F and U+202A..U+202E.
inline QString readablePdfText(const QString& text) {
    QString plain = text;
    for (char16_t mark :
         {u'\u200E', u'\u200F', u'\u202A', u'\u202B', u'\u202C', u'\u202D', u'\u202E'}) {
        plain.remove(QChar(mark));
    }
    return plain;
}

}  // namespace tarn::render
