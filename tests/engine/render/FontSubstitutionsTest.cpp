// The faces that draw a report's Windows faces where this system lacks them.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>

#include "engine/render/FontSubstitutions.h"
namespace tarn::render {
namespace {

// The program's QGuiApplication comes from PageRendererTest.cpp.

QString drawnFamily(const char* family, bool persianFirst) {
    QFont font;
    font.setFamilies(familiesFor(QString::fromLatin1(family), persianFirst));
    return QFontInfo(font).family();
}

TEST(FontSubstitutionsTest, MissingWindowsFacesAreDrawnWithTheirStandIns) {
    struct Case {
        const char* family;
        bool persianFirst;
        const char* drawn;
    };
    for (const Case& row : {
             Case{"Arial", false, "Liberation Sans"},
             Case{"Times New Roman", false, "Liberation Serif"},
             Case{"Courier New", false, "Liberation Mono"},
             Case{"Tahoma", false, "Noto Sans Arabic"},
             Case{"B Nazanin", false, "Noto Naskh Arabic"}, Case{"Arial", true, "Noto Sans Arabic"},
             // a stand-in that draws Persian keeps Persian text
             Case{"B Nazanin", true, "Noto Naskh Arabic"},
             Case{"Times New Roman", true, "Noto Sans Arabic"},
             Case{"DejaVu Serif", false, "DejaVu Serif"},  // present: kept
         }) {
        EXPECT_EQ(drawnFamily(row.family, row.persianFirst), QString::fromLatin1(row.drawn))
            << row.family << (row.persianFirst ? " with Persian" : "");
    }
}

TEST(FontSubstitutionsTest, OtherFontsFindTheStandInsToo) {
    familiesFor(QStringLiteral("Arial"), false);
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("Courier New"))).family(),
              QStringLiteral("Liberation Mono"));
}

}  // namespace
}  // namespace tarn::render
