// The report object: loading keeps the report whole on failure, host functions survive loads,
// preparation runs the script, binds objects and variables, and names failing objects.
#include <gtest/gtest.h>

#include "TestFiles.h"
#include "engine/report/Report.h"
#include "engine/report/ReportError.h"
#include "fakes/FixedClock.h"
#include "platform/LocaleFormats.h"
#include "platform/TextCodec.h"

namespace tarn::engine {
namespace {

using script::Value;
using test::dataFile;

// Each test runs with a default-constructed LocaleFormats installed for testing. TearDown calls
// resetLocaleFormats, so that setting does not carry into later tests.
class ReportTest : public ::testing::Test {
protected:
    void SetUp() override { platform::setLocaleFormatsForTesting(platform::LocaleFormats{}); }
    void TearDown() override { platform::resetLocaleFormats(); }
};

// Scans the page's items in order and returns the text of the first PreparedText whose objectName
// matches; other item kinds are passed over. A memo printed once per row, such as RowMemo,
// therefore gives its first row only. When nothing matches, the "<missing>" text makes EXPECT_EQ
// fail with a readable value instead of crashing.
std::u16string textOfItem(const PreparedPage& page, std::u16string_view name) {
    for (const auto& item : page.items) {
        if (const auto* t = std::get_if<PreparedText>(&item); t && t->objectName == name) {
            return t->text;
        }
    }
    return u"<missing>";
}

// The second argument picks how a failed load is reported: false returns false, true throws
// ReportError.
TEST_F(ReportTest, MissingFileReturnsFalseOrThrows) {
    Report report;
    EXPECT_FALSE(report.loadFromFile("/nonexistent/rep1.fr3", false));
    EXPECT_THROW(report.loadFromFile("/nonexistent/rep1.fr3", true), ReportError);
}

// A load that fails partway must not touch the loaded report. The edit made after the first load,
// and the file name, must both still be there once the damaged file has thrown.
TEST_F(ReportTest, DamagedFileLeavesTheReportAsItWas) {
    Report report;
    ASSERT_TRUE(report.loadFromFile(dataFile("original_invoice.fr3")));
    report.findObject(u"RowMemo")->setAttribute(u"Text", u"changed");
    try {
        report.loadFromFile(dataFile("damaged_mismatch.fr3"));
        // Reached only when the damaged file loads without throwing.
        ADD_FAILURE();
    } catch (const ReportError& e) {
        EXPECT_EQ(e.line(), 5);
    }
    // ASSERT stops the test here, so the two lines below never dereference a null object.
    ASSERT_NE(report.findObject(u"RowMemo"), nullptr);
    EXPECT_EQ(report.findObject(u"RowMemo")->attribute(u"Text"), u"changed");
    EXPECT_EQ(report.fileName(), dataFile("original_invoice.fr3"));
}

// The function and the callback are registered before loadFromFile, so this checks that a load
// keeps them.
TEST_F(ReportTest, FunctionsAndCallbackSurviveLoading) {
    Report report;
    report.addFunction(u"function Twice(x: Integer): Integer;", u"Tarn", u"doubles");
    std::vector<std::u16string> calls;
    report.setUserFunctionCallback([&](std::u16string_view name, std::span<const Value> args) {
        calls.emplace_back(name);
        // The callback doubles its first argument, so Twice(21) stores 42 in Rv1 and records the
        // name once.
        return Value(args[0].toInt32() * 2);
    });
    ASSERT_TRUE(report.loadFromFile(dataFile("original_invoice.fr3")));
    report.setScriptText(u"int Rv1;\r\ndouble total;\r\n{\r\n  Rv1 = Twice(21);\r\n}");
    // The replacement script declares only variables and a main block, so Row's event attribute is
    // removed before preparing.
    report.findObject(u"Row")->removeAttribute(u"OnBeforePrint");
    report.prepareReport(true);
    EXPECT_EQ(report.variable(u"Rv1")->toInt32(), 42);
    EXPECT_EQ(calls, std::vector<std::u16string>{u"Twice"});
    ASSERT_EQ(report.functions().size(), 1u);
    EXPECT_EQ(report.functions()[0].name, u"Twice");
    // addFunction parses its declaration text, and text that is not a declaration throws
    // ScriptError.
    EXPECT_THROW(report.addFunction(u"not a declaration", u"Tarn", u""), script::ScriptError);
}

TEST_F(ReportTest, EventsExpressionsAndVariables) {
    Report report;
    ASSERT_TRUE(report.loadFromFile(dataFile("original_invoice.fr3")));
    // Preparing runs the file's own script and events, so the memos and variables below hold the
    // values it computes.
    report.prepareReport(true);
    ASSERT_EQ(report.preparedPages().size(), 1u);
    const auto& page = report.preparedPages()[0];
    EXPECT_EQ(textOfItem(page, u"HeaderMemo"), u"Example Ltd invoice");
    EXPECT_EQ(textOfItem(page, u"PageNumber"), u"Page 1 of 1");
    EXPECT_EQ(report.variable(u"Rv1")->toText(), u"invoice");
    EXPECT_DOUBLE_EQ(report.variable(u"total")->toDouble(), 7.5);
    // variable returns an empty optional for an unknown name; it does not throw.
    EXPECT_FALSE(report.variable(u"NoSuchVariable").has_value());
    EXPECT_TRUE(report.hasDialogPages());
    int rows = 0;
    for (const auto& item : page.items) {
        if (const auto* t = std::get_if<PreparedText>(&item); t && t->objectName == u"RowMemo") {
            ++rows;
            // rows counts matches in page order, so the nth RowMemo is compared with the nth
            // expected line. The last line, 7,50, matches the 7.5 held in total.
            EXPECT_EQ(t->text, rows == 1   ? u"Line 1: 2,50"
                               : rows == 2 ? u"Line 2: 5,00"
                                           : u"Line 3: 7,50");
        }
    }
    EXPECT_EQ(rows, 3);
}

// Like textOfItem, but it returns the whole PreparedText, so tests can read its shown kind and
// value. A missing name throws runtime_error, which gtest reports as a failure of the test. The
// reference points into page and stays valid only while page does.
const PreparedText& itemNamed(const PreparedPage& page, std::u16string_view name) {
    for (const auto& item : page.items) {
        if (const auto* t = std::get_if<PreparedText>(&item); t && t->objectName == name) {
            return *t;
        }
    }
    throw std::runtime_error("no such memo");
}

// DisplayFormat on [Date] and [Time] as on any value; a memo's own decimal and thousands
// separators; and the value a memo that is one expression shows, which exports keep.
TEST_F(ReportTest, DisplayFormatsApplyToEveryValueAndTheMemosSeparators) {
    fakes::FixedClock clock({{2026, 12, 13}, {14, 5, 9, 0}});
    Report report;
    // The clock is set before preparing, so [Date] and [Time] give the fixed 13.12.2026 and 14:05
    // rather than the current time.
    report.setClock(clock);
    ASSERT_TRUE(report.loadFromFile(dataFile("formats.fr3")));
    report.prepareReport(true);
    const auto& page = report.preparedPages().at(0);
    struct Case {
        const char16_t* memo;
        const char16_t* text;
        ShownKind kind;
    };
    for (const Case& c : {
             Case{u"DateMemo", u"13.12.2026", ShownKind::DateTime},
             Case{u"TimeMemo", u"14:05", ShownKind::DateTime},
             Case{u"PlainDate", u"printed 2026-12-13", ShownKind::Text},
             Case{u"Plain", u"1,234,567.89", ShownKind::Number},
             Case{u"DecimalComma", u"1.234.567,89", ShownKind::Number},
             Case{u"SpaceThousands", u"1 234 567,89", ShownKind::Number},
             Case{u"NoThousands", u"1234567,89", ShownKind::Number},
             Case{u"Mixed", u"total 1234567.891", ShownKind::Text},
             Case{u"JalaliDate", u"1405/09/22", ShownKind::DateTime},
             Case{u"JalaliLong", u"یکشنبه 22 آذر 1405", ShownKind::DateTime},
             Case{u"JalaliTime", u"05/9/22 ساعت 12:00", ShownKind::Number},
             Case{u"PersianDigits", u"۱۴۰۵/۰۹/۲۲", ShownKind::DateTime},
         }) {
        const auto& memo = itemNamed(page, c.memo);
        // Streaming the memo's name tells which case of the table failed.
        EXPECT_EQ(memo.text, c.text) << platform::utf16ToUtf8(c.memo);
        EXPECT_EQ(memo.shown.kind, c.kind) << platform::utf16ToUtf8(c.memo);
    }
    // shown.value keeps the unrounded number: Plain shows 1,234,567.89 but holds 1234567.891.
    EXPECT_DOUBLE_EQ(itemNamed(page, u"Plain").shown.value, 1234567.891);
    EXPECT_DOUBLE_EQ(itemNamed(page, u"DateMemo").shown.value, 46369);
}

TEST_F(ReportTest, FailingExpressionNamesTheObject) {
    Report report;
    ASSERT_TRUE(report.loadFromFile(dataFile("original_invoice.fr3")));
    // The expression names a variable the script does not have, so preparing must fail with an
    // error that names this memo.
    report.findObject(u"Watermark")->setAttribute(u"Text", u"[NoSuchThing + 1]");
    try {
        report.prepareReport(true);
        ADD_FAILURE();
    } catch (const script::ScriptError& e) {
        // The message must begin with the object's name followed by ": ".
        EXPECT_TRUE(std::string(e.what()).starts_with("Watermark: ")) << e.what();
        EXPECT_EQ(e.position().line, 28);
    }
}

// A check compiles the memos' expressions too, and names the memo as a run would.
TEST_F(ReportTest, CheckNamesTheMemoWhoseExpressionFails) {
    // One text has a malformed expression inside its brackets; the other calls an unknown function
    // next to a valid [Page#]. Each must make compileScript throw.
    const std::u16string_view texts[] = {u"Total [Missing(]", u"[Missing(1)] of [Page#]"};
    for (std::u16string_view text : texts) {
        // A fresh report for each text, so the first edit cannot affect the second run.
        Report report;
        ASSERT_TRUE(report.loadFromFile(dataFile("original_invoice.fr3")));
        report.compileScript();  // the file as shipped has nothing to find
        report.findObject(u"Watermark")->setAttribute(u"Text", std::u16string(text));
        try {
            // Unlike the first call, this compile must throw, because the Watermark memo now holds
            // the bad expression.
            report.compileScript();
            ADD_FAILURE() << platform::utf16ToUtf8(text);
        } catch (const script::ScriptError& e) {
            EXPECT_TRUE(std::string(e.what()).starts_with("Watermark: ")) << e.what();
            EXPECT_EQ(e.position().line, 28);
        }
    }
}

// Settings are set on a report that loaded nothing, then saved and read back into a second report,
// so every value must travel through the file.
TEST_F(ReportTest, SettingsLiveInTheDocument) {
    Report report;
    report.setPrinterName(u"Default");
    report.setPreviewZoom(1.5);
    report.setIniFile(u"\\Software\\Tarn Reports");
    report.setPreviewButtons(u"[pbPrint]");
    test::TempFolder folder;
    report.saveToFile(folder / "r.fr3");
    Report again;
    ASSERT_TRUE(again.loadFromFile(folder / "r.fr3"));
    EXPECT_EQ(again.printerName(), u"Default");
    EXPECT_DOUBLE_EQ(again.previewZoom(), 1.5);
    EXPECT_EQ(again.iniFile(), u"\\Software\\Tarn Reports");
    EXPECT_EQ(again.previewButtons(), u"[pbPrint]");
}

}  // namespace
}  // namespace tarn::engine
