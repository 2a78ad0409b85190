// The faces drawn where a report names a Windows face this system lacks: Debian's
// metric-compatible Latin faces and open Persian faces, in one table.
#pragma once

#include <QStringList>

namespace tarn::render {

// The family used when a text's own font lacks its characters (Persian above all).
inline constexpr const char* kFallbackFamily = "Noto Sans Arabic";

// The families to try for a report's face, best first: the face itself, its stand-ins when the
// system lacks it, and a face that draws Persian: last, or first for text with Persian in it
// when the face (or its stand-in) draws no Persian itself, so its spaces and digits come from
// the Persian face too (a run split between two faces
// reads back from the PDF with a space inside a word). Registers the whole table with
// QFont::insertSubstitutions on first use, so fonts made outside the renderer find it too.
// Needs a QGuiApplication.
QStringList familiesFor(const QString& family, bool persianFirst);

}  // namespace tarn::render
