// Barcodes in prepared pages: the bars of an EAN-13 against its code tables, upright and turned,
// the text under them, and the values a symbology refuses as errors naming the view.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "TestFiles.h"
#include "engine/report/Report.h"
#include "engine/value/ScriptError.h"
#include "platform/TextCodec.h"

namespace tarn::engine {
namespace {

// EAN-13 5901234123457 from the code tables: start guard; 9 0 1 2 3 4 in the sets L G G L L G
// that the leading 5 chooses; centre guard; 1 2 3 4 5 7 in set R; end guard.
constexpr std::string_view kEan13Modules =
    "101"
    "0001011"
    "0100111"
    "0110011"
    "0010011"
    "0111101"
    "0011101"
    "01010"
    "1100110"
    "1101100"
    "1000010"
    "1011100"
    "1001110"
    "1000100"
    "101";

struct BarRun {
    double start;
    double width;
};

std::vector<BarRun> darkRuns(std::string_view modules) {
    std::vector<BarRun> runs;
    for (std::size_t i = 0; i < modules.size(); ++i) {
        if (modules[i] == '1' && (i == 0 || modules[i - 1] == '0')) {
            runs.push_back({static_cast<double>(i), 0});
        }
        if (modules[i] == '1') {
            runs.back().width += 1;
        }
    }
    return runs;
}

std::vector<PreparedShape> barsOf(const PreparedPage& page) {
    std::vector<PreparedShape> bars;
    for (const auto& item : page.items) {
        if (const auto* shape = std::get_if<PreparedShape>(&item); shape && !shape->framed) {
            bars.push_back(*shape);
        }
    }
    return bars;
}

std::vector<PreparedText> textsOf(const PreparedPage& page) {
    std::vector<PreparedText> texts;
    for (const auto& item : page.items) {
        if (const auto* text = std::get_if<PreparedText>(&item)) {
            texts.push_back(*text);
        }
    }
    return texts;
}

// The bars along one axis in modules from the first bar's edge: `along` picks the edge and the
// length.
template <typename Along>
std::vector<BarRun> runsOf(const std::vector<PreparedShape>& bars, Along along) {
    std::vector<BarRun> runs;
    for (const auto& bar : bars) {
        runs.push_back(along(bar.rect));
    }
    std::sort(runs.begin(), runs.end(),
              [](const BarRun& a, const BarRun& b) { return a.start < b.start; });
    const double first = runs.front().start;
    const double module = (runs.back().start + runs.back().width - first) / 95;
    for (auto& run : runs) {
        run = {(run.start - first) / module, run.width / module};
    }
    return runs;
}

void expectRuns(const std::vector<BarRun>& actual, const std::vector<BarRun>& expected,
                const char* what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].start, expected[i].start, 1e-6) << what << ", bar " << i;
        EXPECT_NEAR(actual[i].width, expected[i].width, 1e-6) << what << ", bar " << i;
    }
}

std::vector<PreparedPage> prepared(const std::string& file) {
    Report report;
    report.loadFromFile(test::dataFile("views/" + file));
    report.prepareReport();
    return report.preparedPages();
}

TEST(BarcodeLayoutTest, Ean13BarsFollowTheCodeTablesWithTheTextUnderThem) {
    const auto pages = prepared("ean13.fr3");
    ASSERT_EQ(pages.size(), 1U);
    const auto bars = barsOf(pages[0]);
    expectRuns(runsOf(bars,
                      [](const PixelRect& r) {
                          return BarRun{r.left, r.width};
                      }),
               darkRuns(kEan13Modules), "upright");
    // The bars fill the box (20 px right of the 10 mm margin, 190 px wide) and end above the
    // text, the guard bars lower than the others.
    const double boxLeft = 10 * kPixelsPerMm + 20;
    const double boxTop = 10 * kPixelsPerMm + 10;
    double lowest = 0;
    for (const auto& bar : bars) {
        EXPECT_GE(bar.rect.left, boxLeft - 1e-6);
        EXPECT_LE(bar.rect.left + bar.rect.width, boxLeft + 190 + 1e-6);
        EXPECT_NEAR(bar.rect.top, boxTop, 1e-6);
        EXPECT_EQ(bar.fill, Rgb{});
        lowest = std::max(lowest, bar.rect.top + bar.rect.height);
    }
    EXPECT_NEAR(bars.front().rect.left, boxLeft, 1e-6);
    const auto texts = textsOf(pages[0]);
    ASSERT_EQ(texts.size(), 1U);
    EXPECT_EQ(texts[0].text, u"5901234123457");
    EXPECT_EQ(texts[0].hAlign, HorizontalAlign::Center);
    EXPECT_NEAR(texts[0].rect.top, lowest, 1e-6);
    EXPECT_NEAR(texts[0].rect.top + texts[0].rect.height, boxTop + 80, 1e-6);
}

// Turned a quarter counter-clockwise the bars lie across the box, the end guard at the top;
// the value comes from Expression, and no text is drawn beside turned bars.
TEST(BarcodeLayoutTest, TurnedBarsLieAcrossTheBox) {
    const auto pages = prepared("ean13_turned.fr3");
    ASSERT_EQ(pages.size(), 1U);
    const auto bars = barsOf(pages[0]);
    std::string reversed(kEan13Modules.rbegin(), kEan13Modules.rend());
    expectRuns(runsOf(bars,
                      [](const PixelRect& r) {
                          return BarRun{r.top, r.height};
                      }),
               darkRuns(reversed), "turned");
    for (const auto& bar : bars) {
        EXPECT_NEAR(bar.rect.left, 10 * kPixelsPerMm + 20, 1e-6);
        EXPECT_LE(bar.rect.width, 80 + 1e-6);
    }
    EXPECT_TRUE(textsOf(pages[0]).empty());
}

// A value the symbology refuses stops the run with the encoder's reason, naming the view and
// its line in the report file, as a memo's failing expression does.
TEST(BarcodeLayoutTest, RefusedValuesFailNamingTheView) {
    const struct {
        std::u16string value;
        std::string message;
    } cases[] = {
        {u"5901234123458",
         "Ean: bcCodeEAN13 cannot encode \"5901234123458\": Error 275: Invalid check digit '8', "
         "expecting '7'"},
        {u"59012A4123457",
         "Ean: bcCodeEAN13 cannot encode \"59012A4123457\": Error 284: Invalid character in data "
         "(digits and \"+\" only)"},
        {u"59012341234571",
         "Ean: bcCodeEAN13 cannot encode \"59012341234571\": bcCodeEAN13 takes at most 13 "
         "digits"},
    };
    for (const auto& c : cases) {
        Report report;
        const auto path = test::dataFile("views/ean13.fr3");
        report.loadFromFile(path);
        report.findObject(u"Ean")->setAttribute(u"Text", c.value);
        try {
            report.prepareReport();
            ADD_FAILURE() << "no error for " << platform::utf16ToUtf8(c.value);
        } catch (const script::ScriptError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
            EXPECT_EQ(e.position().file, path.string());
            EXPECT_EQ(e.position().line, 7);
        }
    }
}

// An empty value leaves the box empty, as an empty field leaves a memo blank.
TEST(BarcodeLayoutTest, AnEmptyValueDrawsNoBars) {
    Report report;
    report.loadFromFile(test::dataFile("views/ean13.fr3"));
    report.findObject(u"Ean")->setAttribute(u"Text", u"");
    report.prepareReport();
    EXPECT_TRUE(report.preparedPages().at(0).items.empty());
}

}  // namespace
}  // namespace tarn::engine
