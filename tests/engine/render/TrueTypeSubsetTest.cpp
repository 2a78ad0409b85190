// Cutting a TrueType face down to the glyphs a document draws, checked by loading the subset
// back as a font.
#include <gtest/gtest.h>

#include <QFont>
#include <QPainterPath>
#include <QRawFont>

#include "engine/render/TrueTypeSubset.h"

namespace tarn::render {
namespace {

// The test program's one application object comes from PageRendererTest.cpp: a second one
// crashed the program on its way out.

QRawFont liberationSans() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(100);
    return QRawFont::fromFont(font);
}

quint32 glyphOf(const QRawFont& font, const QString& character) {
    const auto glyphs = font.glyphIndexesForString(character);
    return glyphs.isEmpty() ? 0 : glyphs.front();
}

FontTableReader tablesOf(const QRawFont& font) {
    return [font](const char* tag) { return font.fontTable(tag); };
}

TEST(TrueTypeSubsetTest, KeepsTheMarkedGlyphsAndWhatTheyAreBuiltFromAndEmptiesTheRest) {
    const QRawFont font = liberationSans();
    ASSERT_TRUE(font.isValid());
    const quint32 accented = glyphOf(font, QStringLiteral("\u00C1"));  // Á: A and an acute
    const quint32 plainA = glyphOf(font, QStringLiteral("A"));
    const quint32 letterB = glyphOf(font, QStringLiteral("B"));
    ASSERT_NE(accented, 0U);

    std::vector<bool> used(accented + 1, false);
    used[accented] = true;
    const auto subset = subsetTrueType(tablesOf(font), used);
    ASSERT_TRUE(subset.has_value());
    EXPECT_LT(subset->size(), font.fontTable("glyf").size() / 10);

    QRawFont cut(*subset, 100);
    ASSERT_TRUE(cut.isValid());
    EXPECT_EQ(cut.pathForGlyph(accented).boundingRect(),
              font.pathForGlyph(accented).boundingRect());
    EXPECT_FALSE(cut.pathForGlyph(plainA).isEmpty()) << "a component of Á was dropped";
    EXPECT_TRUE(cut.pathForGlyph(letterB).isEmpty());
    EXPECT_EQ(cut.advancesForGlyphIndexes({accented}), font.advancesForGlyphIndexes({accented}));
}

TEST(TrueTypeSubsetTest, RefusesFacesWithoutTrueTypeOutlinesOrWithDamagedOffsets) {
    const QRawFont font = liberationSans();
    struct Case {
        const char* name;
        FontTableReader tables;
    };
    const Case cases[] = {
        {"no glyf table (outlines of another kind)",
         [&](const char* tag) {
             return QByteArray(tag) == "glyf" ? QByteArray() : font.fontTable(tag);
         }},
        {"loca offsets running backwards",
         [&](const char* tag) {
             QByteArray table = font.fontTable(tag);
             if (QByteArray(tag) == "loca" && table.size() > 8) {
                 table[4] = '\x7F';  // the second glyph starts far past the third
             }
             return table;
         }},
        {"a truncated loca table",
         [&](const char* tag) {
             QByteArray table = font.fontTable(tag);
             return QByteArray(tag) == "loca" ? table.left(10) : table;
         }},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(subsetTrueType(c.tables, {true}).has_value()) << c.name;
    }
}

}  // namespace
}  // namespace tarn::render
