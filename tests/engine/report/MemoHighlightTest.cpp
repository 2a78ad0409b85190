// Conditional formatting of memos through a real script run: the first condition that holds
// gives its font, fill or hiding to the printed copy, `Value` is the memo's value, and a
// condition that does not compile fails naming the memo.
#include <gtest/gtest.h>

#include "TestFiles.h"
#include "engine/report/Report.h"
#include "engine/value/ScriptError.h"
#include "platform/TextCodec.h"

namespace tarn::engine {
namespace {

using test::dataFile;

std::vector<PreparedText> printed(const Report& report, std::u16string_view name) {
    std::vector<PreparedText> copies;
    for (const auto& item : report.preparedPages().at(0).items) {
        if (const auto* text = std::get_if<PreparedText>(&item); text && text->objectName == name) {
            copies.push_back(*text);
        }
    }
    return copies;
}

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kGreen{0, 128, 0};
constexpr Rgb kYellow{255, 255, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kSilver{192, 192, 192};

struct Look {
    const char16_t* text;
    Rgb color;
    bool bold;
    bool italic;
    std::optional<Rgb> fill;
};

void expectLooks(const Report& report, std::u16string_view memo, const std::vector<Look>& looks) {
    const auto copies = printed(report, memo);
    ASSERT_EQ(copies.size(), looks.size()) << platform::utf16ToUtf8(memo);
    for (std::size_t row = 0; row < looks.size(); ++row) {
        const auto& got = copies[row];
        const auto& want = looks[row];
        const auto where = platform::utf16ToUtf8(memo) + " row " + std::to_string(row + 1);
        EXPECT_EQ(platform::utf16ToUtf8(got.text), platform::utf16ToUtf8(want.text)) << where;
        EXPECT_EQ(got.font.color, want.color) << where;
        EXPECT_EQ(got.font.bold, want.bold) << where;
        EXPECT_EQ(got.font.italic, want.italic) << where;
        EXPECT_EQ(got.fill, want.fill) << where;
    }
}

TEST(MemoHighlightTest, FirstConditionThatHoldsGivesItsLook) {
    Report report;
    ASSERT_TRUE(report.loadFromFile(dataFile("highlight.fr3")));
    report.prepareReport(true);
    // Highlight.*: below zero, red and bold on yellow; the memo's own look otherwise.
    expectLooks(report, u"Amount",
                {{u"-3", kRed, true, false, kYellow},
                 {u"-1", kRed, true, false, kYellow},
                 {u"1", kBlack, false, false, kWhite},
                 {u"3", kBlack, false, false, kWhite}});
    // TfrxHighlight children: above zero the first (blue, its fill not applied) although the
    // second holds too; -1 only the second (green, bold, silver); -3 neither.
    expectLooks(report, u"Listed",
                {{u"-3", kBlack, false, true, std::nullopt},
                 {u"-1", kGreen, true, false, kSilver},
                 {u"1", kBlue, false, true, std::nullopt},
                 {u"3", kBlue, false, true, std::nullopt}});
    // Value of a memo that is more than one expression: its text. Row 2 is hidden.
    const auto hidden = printed(report, u"Hidden");
    ASSERT_EQ(hidden.size(), 3u);
    EXPECT_EQ(hidden[1].text, u"row 3");
    // The design stays as it was.
    EXPECT_EQ(report.findObject(u"Amount")->attribute(u"Font.Style"), u"0");
}

// A condition that does not compile fails as a memo's expression does: naming the memo and its
// line, when the report runs and when it is checked.
TEST(MemoHighlightTest, BrokenConditionNamesTheMemo) {
    for (const bool check : {false, true}) {
        Report report;
        ASSERT_TRUE(report.loadFromFile(dataFile("highlight.fr3")));
        report.findObject(u"Amount")->setAttribute(u"Highlight.Condition", u"Value <");
        try {
            if (check) {
                report.compileScript();
            } else {
                report.prepareReport(true);
            }
            ADD_FAILURE() << (check ? "check" : "run");
        } catch (const script::ScriptError& e) {
            EXPECT_TRUE(std::string(e.what()).starts_with("Amount: ")) << e.what();
            EXPECT_EQ(e.position().line, 5) << e.what();
        }
    }
}

}  // namespace
}  // namespace tarn::engine
