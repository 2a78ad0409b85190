// Lengths between the report file's units and the designer's.
#include <gtest/gtest.h>

#include "engine/report/PreparedPage.h"
#include "engine/ui/DesignUnit.h"

namespace tarn::ui {
namespace {

TEST(DesignUnitTest, ConvertsBothWaysForEveryUnit) {
    struct Case {
        double fileValue;
        FileLength file;
        DesignUnit unit;
        double shown;
    };
    // Each row is checked both ways; the rows put 96 pixels at one inch, so one millimetre is 96 /
    // 25.4, about 3.78 pixels, and zero stays zero in every unit.
    const Case cases[] = {
        {96, FileLength::Pixels, DesignUnit::Inches, 1},
        {96, FileLength::Pixels, DesignUnit::Millimetres, 25.4},
        {96, FileLength::Pixels, DesignUnit::Centimetres, 2.54},
        {210, FileLength::Millimetres, DesignUnit::Millimetres, 210},
        {210, FileLength::Millimetres, DesignUnit::Centimetres, 21},
        {25.4, FileLength::Millimetres, DesignUnit::Inches, 1},
        {0, FileLength::Pixels, DesignUnit::Inches, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(fileToUnit(c.fileValue, c.file, c.unit), c.shown, 1e-9) << c.fileValue;
        // Converting the shown value back must give the file value again within 1e-9, so the two
        // functions stay each other's inverse.
        EXPECT_NEAR(unitToFile(c.shown, c.file, c.unit), c.fileValue, 1e-9) << c.shown;
    }
    // Ties the pixel conversion to the engine's own constant: 10 mm becomes 10 * kPixelsPerMm
    // pixels.
    EXPECT_NEAR(unitToFile(10, FileLength::Pixels, DesignUnit::Millimetres),
                10 * engine::kPixelsPerMm, 1e-9);
}

TEST(DesignUnitTest, SymbolsNameTheUnits) {
    for (DesignUnit unit : {DesignUnit::Millimetres, DesignUnit::Centimetres, DesignUnit::Inches}) {
        // Each unit's symbol read back gives the same unit.
        EXPECT_EQ(unitOfSymbol(unitSymbol(unit)), unit);
    }
    EXPECT_EQ(unitSymbol(DesignUnit::Inches), u"in");
    // A symbol of no known unit gives no unit rather than a default one.
    EXPECT_EQ(unitOfSymbol(u"pt"), std::nullopt);
}

}  // namespace
}  // namespace tarn::ui
