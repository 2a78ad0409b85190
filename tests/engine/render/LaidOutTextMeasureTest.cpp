// The measure preparation asks of the drawing library: the lines of a memo's text as drawn, where
// each starts in the memo's own text (CR LF breaks included) and how far down the memo it ends.
#include <gtest/gtest.h>

#include "engine/render/LaidOutTextMeasure.h"

namespace tarn::render {
namespace {

using namespace tarn::engine;

// The test program's application object comes from PageRendererTest.cpp.

PreparedText memoOf(std::u16string text, double width) {
    PreparedText memo;
    memo.rect = {10, 100, width, 20};
    memo.text = std::move(text);
    memo.font.family = u"Arial";
    memo.font.pixelHeight = 13;
    memo.gapY = 3;
    return memo;
}

// Hard breaks start lines after the CR LF, one under the other from the gap down; the last line
// ends where the grown memo's height puts it.
TEST(LaidOutTextMeasureTest, LinesStartAfterTheirBreaksAndEndWhereTheMemoGrowsTo) {
    const LaidOutTextMeasure measure;
    const auto memo = memoOf(u"first\r\nsecond\nthird", 400);
    const auto lines = measure.linesOf(memo);
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_EQ(lines[0].start, 0U);
    EXPECT_EQ(lines[1].start, 7U);
    EXPECT_EQ(lines[2].start, 14U);
    EXPECT_NEAR(lines[0].top, 3, 1e-9);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_GT(lines[i].bottom, lines[i].top) << i;
        if (i > 0) {
            EXPECT_GE(lines[i].top, lines[i - 1].bottom) << i;
        }
    }
    EXPECT_NEAR(lines.back().bottom + 3, measure.heightOf(memo), 1e-9);
    EXPECT_TRUE(measure.linesOf(memoOf(u"", 400)).empty());
}

// Wrapped lines start at a word, after the space the line before ends with.
TEST(LaidOutTextMeasureTest, WrappedLinesStartAtWords) {
    const LaidOutTextMeasure measure;
    const std::u16string text = u"alpha beta gamma delta epsilon zeta eta theta";
    const auto lines = measure.linesOf(memoOf(text, 70));
    ASSERT_GT(lines.size(), 2U);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        ASSERT_LT(lines[i].start, text.size()) << i;
        EXPECT_GT(lines[i].start, lines[i - 1].start) << i;
        EXPECT_EQ(text[lines[i].start - 1], u' ') << i;
    }
}

}  // namespace
}  // namespace tarn::render
