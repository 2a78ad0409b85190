// Fonts shipped in a folder beside the programs: on Windows the setup installs the Persian faces
// there (Linux installs them system-wide), so reports that name a Persian face draw the same on
// both systems.
#pragma once

#include <QString>

namespace tarn::render {

// The folder beside the running program that holds the shipped fonts.
QString bundledFontFolder();

// Makes every TrueType and OpenType font in `folder` available to this program. Returns how
// many files were taken; a missing folder takes none, a file that is no font is skipped.
// Needs a QGuiApplication.
int registerFontsIn(const QString& folder);

}  // namespace tarn::render
