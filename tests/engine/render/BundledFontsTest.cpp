// Fonts shipped in a folder beside the programs.
#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <filesystem>
#include <fstream>

#include "engine/render/BundledFonts.h"
#include "fakes/TempFolder.h"
#include "platform/TextCodec.h"

namespace tarn::render {
namespace {

// The program's QGuiApplication comes from PageRendererTest.cpp.

QString qtPath(const std::filesystem::path& path) {
    return QString::fromStdString(platform::pathToUtf8(path));
}

TEST(BundledFontsTest, EveryFontFileInTheFolderIsTakenAndOtherFilesAreSkipped) {
    // Any TrueType file does: fonts-noto-core is installed with the programs' dependencies.
    const QString someFont =
        QStringLiteral("/usr/share/fonts/truetype/noto/NotoNaskhArabic-Regular.ttf");
    ASSERT_TRUE(QFile::exists(someFont)) << "fonts-noto-core is missing";
    fakes::TempFolder folder;
    ASSERT_TRUE(QFile::copy(someFont, qtPath(folder.path() / "Naskh.ttf")));
    std::ofstream(folder.path() / "damaged.ttf") << "no font inside";
    std::ofstream(folder.path() / "README.txt") << "the fonts' licence";

    EXPECT_EQ(registerFontsIn(qtPath(folder.path())), 1);
    EXPECT_EQ(registerFontsIn(qtPath(folder.path() / "missing")), 0);
}

}  // namespace
}  // namespace tarn::render
