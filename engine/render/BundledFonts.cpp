// Registering the fonts shipped beside the programs.
#include "engine/render/BundledFonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>

namespace tarn::render {

QString bundledFontFolder() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("fonts"));
}

int registerFontsIn(const QString& folder) {
    const QDir dir(folder);
    const QStringList fontFiles =
        dir.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files, QDir::Name);
    int registered = 0;
    for (const QString& file : fontFiles) {
        // Only a file that Qt loads as a font is counted; any other file is skipped without an
        // error.
        if (QFontDatabase::addApplicationFont(dir.filePath(file)) >= 0) {
            ++registered;
        }
    }
    return registered;
}

}  // namespace tarn::render
