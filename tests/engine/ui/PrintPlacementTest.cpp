// A prepared page on a paper set up by hand: at the printable area's corner, shrunk only when
// it does not fit.
#include <gtest/gtest.h>

#include "engine/ui/PrintPlacement.h"

namespace tarn::ui {
namespace {

TEST(PrintPlacementTest, FitsThePageIntoThePrintableArea) {
    struct Case {
        double width, height;
        AreaMm area;
        double scale;
    };
    const Case cases[] = {
        {210, 297, {10, 10, 190, 277}, 190.0 / 210},  // A4 within margins: width decides
        {148, 210, {10, 10, 190, 277}, 1},            // smaller pages are never enlarged
        {297, 210, {5, 5, 250, 150}, 150.0 / 210},    // a low area: height decides
        {210, 297, {0, 0, 0, 0}, 1},                  // no area: as it is
    };
    for (const Case& c : cases) {
        const PrintPlacement place = placeOnPaper(c.width, c.height, c.area);
        EXPECT_NEAR(place.scale, c.scale, 1e-12);
        EXPECT_EQ(place.leftMm, c.area.left);
        EXPECT_EQ(place.topMm, c.area.top);
    }
}

}  // namespace
}  // namespace tarn::ui
