// A rich text's runs stay on their characters when the text is cut between pages or a page
// count is filled in.
#include <gtest/gtest.h>

#include "engine/report/TextRuns.h"

namespace tarn::engine {
namespace {

FontSpec face(const char16_t* family) {
    FontSpec font;
    font.family = family;
    return font;
}

TEST(TextRunsTest, RunsWithinAPartOfTheText) {
    // "aaBBBcc": a at 0-1, B at 2-4, c at 5-6.
    const std::vector<TextRun> runs{{0, 2, face(u"a")}, {2, 3, face(u"B")}, {5, 2, face(u"c")}};
    struct Case {
        const char* name;
        std::size_t from;
        std::size_t to;
        std::vector<TextRun> expected;
    };
    const Case cases[] = {
        {"the whole text", 0, 7, runs},
        {"a cut inside the middle run, first part", 0, 3, {{0, 2, face(u"a")}, {2, 1, face(u"B")}}},
        {"a cut inside the middle run, second part",
         3,
         7,
         {{0, 2, face(u"B")}, {2, 2, face(u"c")}}},
        {"a cut between runs", 5, 7, {{0, 2, face(u"c")}}},
        {"nothing", 4, 4, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(runsWithin(runs, c.from, c.to), c.expected) << c.name;
    }
}

TEST(TextRunsTest, ReplacingMovesTheRunsAfterIt) {
    PreparedText text;
    text.text = u"page #/#";  // "#" stands for a mark of one unit here
    text.runs = {{0, 5, face(u"a")}, {5, 1, face(u"B")}, {6, 2, face(u"c")}};
    replaceText(text, 7, 1, u"120");
    replaceText(text, 5, 1, u"12");
    EXPECT_EQ(text.text, u"page 12/120");
    const std::vector<TextRun> expected{{0, 5, face(u"a")}, {5, 2, face(u"B")}, {7, 4, face(u"c")}};
    EXPECT_EQ(text.runs, expected);
}

}  // namespace
}  // namespace tarn::engine
