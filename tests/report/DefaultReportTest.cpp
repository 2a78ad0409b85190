// The report module's stored default report: layout in 96-dpi pixels, settings, script.
#include <gtest/gtest.h>

#include <map>

#include "engine/report/Fr3Reader.h"
#include "engine/report/Fr3Writer.h"
#include "engine/report/Report.h"
#include "platform/LocaleFormats.h"
#include "platform/TextCodec.h"
#include "report/DefaultReport.h"
#include "report/ReportFunctions.h"

namespace tarn::report {

using namespace tarn::engine;
namespace {

TEST(DefaultReportTest, PagesAndMemosWhereTheModuleKeepsThem) {
    auto doc = storedDefaultReport();
    // Both pages must exist, and the first must be the data page.
    ASSERT_EQ(doc->pages().size(), 2u);
    EXPECT_EQ(doc->pages()[0]->kind(), ObjectKind::DataPage);
    auto* page = doc->findObject(u"Page1");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->number(u"PaperWidth"), 210);
    EXPECT_EQ(page->number(u"PaperHeight"), 297);
    EXPECT_EQ(page->attribute(u"PaperSize"), u"9");
    auto* re1 = doc->findObject(u"Re1");
    ASSERT_NE(re1, nullptr);
    // The positions are in 96-dpi pixels: 98.2677 is 26 mm, 37.7952 is 10 mm, 177.6378 is 47 mm
    // and 34.0157 is 9 mm.
    EXPECT_NEAR(re1->left(), 98.2677, 1e-3);
    EXPECT_NEAR(re1->top(), 37.7952, 1e-3);
    EXPECT_NEAR(re1->width(), 177.6378, 1e-3);
    EXPECT_NEAR(re1->height(), 34.0157, 1e-3);
    EXPECT_EQ(re1->attribute(u"Text"), u"Meessage From\r\n\u062A\u0627\u0631\u0646");
    auto* memo1 = doc->findObject(u"Memo1");
    ASSERT_NE(memo1, nullptr);
    // Memo1 shows the script variable m1.
    EXPECT_EQ(memo1->attribute(u"Text"), u"[m1]");
    EXPECT_EQ(memo1->attribute(u"Frame.Typ"), u"15");
    EXPECT_EQ(memo1->attribute(u"Font.Height"), u"-13");
    EXPECT_EQ(memo1->attribute(u"Font.Name"), u"Arial");
}

TEST(DefaultReportTest, SettingsAndScript) {
    auto doc = storedDefaultReport();
    const auto& root = doc->root();
    EXPECT_EQ(doc->scriptLanguage(), u"C++Script");
    EXPECT_EQ(root.attribute(u"IniFile"), u"\\Software\\Tarn Reports");
    EXPECT_EQ(root.attribute(u"PrintOptions.Printer"), u"\u067E\u064A\u0634 \u0641\u0631\u0636");
    EXPECT_EQ(root.attribute(u"PreviewOptions.Zoom"), u"1");
    auto script = doc->scriptText();
    // Checks that the script declares m1 and Rv1, tests Is_Update, loads only today's range, and
    // writes "No Update" into Re1 and then copies it to Rv1.
    for (auto part :
         {u"double m1;", u"string Rv1;", u"Dat_m_sh(DateToStr(Now()))", u"Is_Update(path)",
          u"Load_Data(path, 0, 0, today, today)", u"Re1.Text = \"No Update\";", u"Rv1 = Re1.Text;",
          u"// AddFormField(\"sharh\"", u"// Send_SmsSilent("}) {
        EXPECT_NE(script.find(part), std::u16string::npos);
    }
    EXPECT_EQ(script.find(u"\n\n"), std::u16string::npos);  // CR LF line ends throughout
}

TEST(DefaultReportTest, SurvivesSaveAndLoad) {
    auto doc = storedDefaultReport();
    // Writing, reading back and writing again must give the same bytes and the same script.
    auto bytes = writeFr3(*doc);
    auto again = readFr3(bytes, "default.fr3");
    EXPECT_EQ(writeFr3(*again), bytes);
    EXPECT_EQ(again->scriptText(), doc->scriptText());
}

class DefaultReportRunTest : public ::testing::Test {
protected:
    // Fixed default locale formats make the thousands separators in "1,500,000" the same on every
    // machine.
    void SetUp() override { platform::setLocaleFormatsForTesting(platform::LocaleFormats{}); }
    void TearDown() override { platform::resetLocaleFormats(); }
};

// Returns "<missing>" when no prepared text has that name, so a missing item fails the comparison
// instead of matching empty text.
std::u16string textOfItem(const PreparedPage& page, std::u16string_view name) {
    for (const auto& item : page.items) {
        if (const auto* t = std::get_if<PreparedText>(&item); t && t->objectName == name) {
            return t->text;
        }
    }
    return u"<missing>";
}

using script::Value;

TEST_F(DefaultReportRunTest, WritesTheDaysMessageIntoRe1ThenNoUpdate) {
    Report report;
    report.loadFromDocument(storedDefaultReport());
    for (const auto& function : kScriptFunctions) {
        report.addFunction(function.declaration, kScriptFunctionCategory, function.description);
    }
    int updates = 0;
    // Is_Update reports a change only on its first call. Get_Data gives 1500000 for column 1 and 0
    // for every other column.
    report.setUserFunctionCallback([&](std::u16string_view name, std::span<const Value> args) {
        if (name == u"Is_Update") {
            return Value(updates++ == 0 ? 1 : 0);
        }
        if (name == u"Dat_m_sh") {
            return Value(u"1403/01/01");
        }
        if (name == u"Get_Data") {
            return Value(args[1].toInt32() == 1 ? 1500000.0 : 0.0);
        }
        return Value(u"");
    });
    report.prepareReport(true);
    // On the first run the script writes the message into Re1 and copies it into Rv1.
    auto text = report.findObject(u"Re1")->attribute(u"Text");
    EXPECT_TRUE(
        text.starts_with(u"\u062C\u0645\u0639 \u0641\u0631\u0648\u0634\r\n1403/01/01\r\n"
                         u"1,500,000\r\n"))
        << platform::utf16ToUtf8(text);
    EXPECT_EQ(report.variable(u"Rv1")->toText(), text);
    // Memo1 shows m1 without separators.
    EXPECT_EQ(textOfItem(report.preparedPages()[0], u"Memo1"), u"1500000");
    // On the second run Is_Update gives 0, so Rv1 holds "No Update".
    report.prepareReport(true);
    EXPECT_EQ(report.variable(u"Rv1")->toText(), u"No Update");
}

// The product's main output: every figure of the message from its own columns of period 1.
// The stub gives each cell of the table a value of its own, so that swapping 72 and 73, dropping
// "- column 70", reading another period or the wrong discount column changes a figure.
TEST_F(DefaultReportRunTest, FiguresComeFromTheirColumnsOfPeriodOne) {
    struct Case {
        std::map<int, double> periodOne;  // column -> value; other cells have values of their own
        std::u16string sales, expenses, discounts;
    };
    // Sales is column 1 minus column 70 (5000000 - 1234 = 4,998,766). Expenses is column 72 minus
    // column 73 (90000 - 7000 = 83,000). Discounts is column 10. The third case shows negatives:
    // 10 - 20 = -10 and 100 - 2600 = -2,500.
    const Case cases[] = {
        {{{1, 5000000}, {70, 1234}, {72, 90000}, {73, 7000}, {10, 333}},
         u"4,998,766",
         u"83,000",
         u"333"},
        {{{1, 2000}, {70, 0}, {72, 500}, {73, 500}, {10, 0}}, u"2,000", u"0", u"0"},
        {{{1, 10}, {70, 20}, {72, 100}, {73, 2600}, {10, -45}}, u"-10", u"-2,500", u"-45"},
    };
    for (const auto& c : cases) {
        Report report;
        report.loadFromDocument(storedDefaultReport());
        for (const auto& function : kScriptFunctions) {
            report.addFunction(function.declaration, kScriptFunctionCategory, function.description);
        }
        report.setUserFunctionCallback([&](std::u16string_view name, std::span<const Value> args) {
            if (name == u"Is_Update") {
                return Value(1);
            }
            if (name == u"Dat_m_sh") {
                return Value(u"1403/05/06");
            }
            if (name == u"Get_Data") {
                const int d = args[0].toInt32();
                const int id = args[1].toInt32();
                const auto cell = c.periodOne.find(id);
                if (d == 1 && cell != c.periodOne.end()) {
                    return Value(cell->second);
                }
                // Every other cell gets a value of its own; for example, period 0, column 72 gives
                // 7072017.
                return Value(1000000.0 * (d + 7) + 1000.0 * id + 17);
            }
            return Value(u"");
        });
        report.prepareReport(true);
        const std::u16string expected =
            u"\u062C\u0645\u0639 \u0641\u0631\u0648\u0634\r\n1403/05/06\r\n" + c.sales +
            u"\r\n\u062C\u0645\u0639 \u0647\u0632\u06CC\u0646\u0647\r\n" + c.expenses +
            u"\r\n\u062C\u0645\u0639 \u062A\u062E\u0641\u06CC\u0641\r\n" + c.discounts + u"\r\n";
        const std::u16string rv1 = report.variable(u"Rv1")->toText();
        // Only the message's start is compared, so anything after the three figures is free.
        EXPECT_EQ(rv1.substr(0, expected.size()), expected) << platform::utf16ToUtf8(rv1);
    }
}

}  // namespace
}  // namespace tarn::report
