// Check boxes in prepared pages: the mark of the style when checked, of the unchecked style (or
// none) when not, from Checked or an expression, inside the frame.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "TestFiles.h"
#include "engine/report/Report.h"

namespace tarn::engine {
namespace {

struct Stroke {
    double x1, y1, x2, y2;
};

// The lines inside the box at (left, 0) of the title band, relative to the box's corner; frame
// lines, which run along the box's edges, apart.
struct BoxLines {
    std::vector<Stroke> marks;
    int frameSides = 0;
    std::optional<Rgb> markColor;
};

BoxLines linesOfBox(const PreparedPage& page, double left, double width, double height) {
    const double x0 = 10 * kPixelsPerMm + left;
    const double y0 = 10 * kPixelsPerMm;
    BoxLines box;
    for (const auto& item : page.items) {
        const auto* line = std::get_if<PreparedLine>(&item);
        if (!line || line->x1 < x0 - 1e-6 || line->x1 > x0 + width + 1e-6) {
            continue;
        }
        const Stroke s{line->x1 - x0, line->y1 - y0, line->x2 - x0, line->y2 - y0};
        auto near = [](double a, double b) { return std::abs(a - b) < 1e-6; };
        const bool alongEdge = (near(s.x1, s.x2) && (near(s.x1, 0) || near(s.x1, width))) ||
                               (near(s.y1, s.y2) && (near(s.y1, 0) || near(s.y1, height)));
        if (alongEdge) {
            ++box.frameSides;
        } else {
            box.marks.push_back(s);
            box.markColor = line->color;
        }
    }
    return box;
}

void expectStrokes(const std::vector<Stroke>& actual, const std::vector<Stroke>& expected,
                   const char* name) {
    ASSERT_EQ(actual.size(), expected.size()) << name;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].x1, expected[i].x1, 1e-6) << name << " stroke " << i;
        EXPECT_NEAR(actual[i].y1, expected[i].y1, 1e-6) << name << " stroke " << i;
        EXPECT_NEAR(actual[i].x2, expected[i].x2, 1e-6) << name << " stroke " << i;
        EXPECT_NEAR(actual[i].y2, expected[i].y2, 1e-6) << name << " stroke " << i;
    }
}

TEST(CheckBoxLayoutTest, CheckedBoxesShowTheirMarkAndClearOnesTheirs) {
    Report report;
    report.loadFromFile(test::dataFile("views/check_boxes.fr3"));
    report.prepareReport();
    const auto& page = report.preparedPages().at(0);
    const struct {
        const char* name;
        double left;
        double width;
        int frameSides;
        std::vector<Stroke> marks;
    } cases[] = {
        // csCross in a 20 px box: the diagonals of its middle 60 %.
        {"Ticked", 0, 20, 4, {{4, 4, 16, 16}, {16, 4, 4, 16}}},
        // Not checked, no UncheckStyle: the frame alone.
        {"Clear", 40, 20, 4, {}},
        // Expression false: usMinus; no frame asked for.
        {"ByExpression", 80, 20, 0, {{4, 10, 16, 10}}},
        // Expression true: csLineCross from corner to corner of the whole 40 x 20 box.
        {"Wide", 120, 40, 0, {{0, 0, 40, 20}, {40, 0, 0, 20}}},
    };
    for (const auto& c : cases) {
        const auto box = linesOfBox(page, c.left, c.width, 20);
        EXPECT_EQ(box.frameSides, c.frameSides) << c.name;
        expectStrokes(box.marks, c.marks, c.name);
    }
    EXPECT_EQ(linesOfBox(page, 0, 20, 20).markColor, (Rgb{255, 0, 0}));  // CheckColor 255: red
}

}  // namespace
}  // namespace tarn::engine
