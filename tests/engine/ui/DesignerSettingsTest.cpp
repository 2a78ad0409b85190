// New reports from the designer's settings: the panel's defaults, and a landscape variant.
#include <gtest/gtest.h>

#include "engine/ui/DesignerSettings.h"

namespace tarn::ui {
namespace {

// The default-constructed settings are checked first so that a change to a panel default fails
// here rather than in the document checks. The new document then holds two pages and the test
// reads the second, an A4 portrait page sized in millimetres. In portrait, the Orientation
// attribute is left out entirely rather than written with a portrait value.
TEST(DesignerSettingsTest, NewReportCarriesThePanelDefaults) {
    const DesignerSettings settings;
    EXPECT_EQ(settings.templateExtension, u"fr3");
    EXPECT_EQ(settings.gradientEnd, 11982554);
    EXPECT_FALSE(settings.rightToLeft);
    EXPECT_FALSE(settings.memoParentFont);
    const auto document = newReportDocument(settings);
    EXPECT_EQ(document->scriptLanguage(), u"PascalScript");
    EXPECT_EQ(document->scriptText(), u"begin\r\n\r\nend.");
    const auto pages = document->pages();
    ASSERT_EQ(pages.size(), 2U);
    const engine::ReportObject& page = *pages[1];
    EXPECT_EQ(page.className(), u"TfrxReportPage");
    EXPECT_EQ(page.attribute(u"PaperWidth"), u"210");
    EXPECT_EQ(page.attribute(u"PaperHeight"), u"297");
    EXPECT_EQ(page.attribute(u"PaperSize"), u"9");
    EXPECT_FALSE(page.hasAttribute(u"Orientation"));
    // All four margins must carry the same 10, so a single loop covers each of them.
    for (auto margin : {u"LeftMargin", u"TopMargin", u"RightMargin", u"BottomMargin"}) {
        EXPECT_EQ(page.attribute(margin), u"10");
    }
    EXPECT_EQ(page.attribute(u"Font.Name"), u"Arial");
    EXPECT_EQ(page.attribute(u"Font.Height"), u"-13");
}

// Landscape swaps the page's sizes: the A4 page of 210 wide and 297 high becomes 297 wide and 210
// high, and it gains Orientation poLandscape. Choosing C++Script makes the empty script use braces
// in place of PascalScript's begin/end.
TEST(DesignerSettingsTest, LandscapeAndCppScriptAreHonoured) {
    DesignerSettings settings;
    settings.defaultLandscape = true;
    settings.defaultScriptLanguage = u"C++Script";
    const auto document = newReportDocument(settings);
    EXPECT_EQ(document->scriptLanguage(), u"C++Script");
    EXPECT_EQ(document->scriptText(), u"{\r\n\r\n}");
    const engine::ReportObject& page = *document->pages()[1];
    EXPECT_EQ(page.attribute(u"Orientation"), u"poLandscape");
    EXPECT_EQ(page.attribute(u"PaperWidth"), u"297");
    EXPECT_EQ(page.attribute(u"PaperHeight"), u"210");
}

}  // namespace
}  // namespace tarn::ui
