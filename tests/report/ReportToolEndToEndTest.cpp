// tarn_report over the programs' report module: the stored default report over a generated
// ledger at C:\Tarn6\A1 of a temporary Wine prefix, and the list of the module's functions
// and the engine's built-ins.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "fakes/CommandOutput.h"
#include "fakes/TempFolder.h"
#include "platform/DateText.h"
#include "platform/LocaleFormats.h"
#include "platform/TextCodec.h"
#include "report/JalaliCalendar.h"
#include "report/LedgerGenerator.h"

namespace tarn::report {
namespace {

std::string output(const std::string& command) {
    return fakes::runCommand(command).output;
}

// Today's date as the default report writes it (Jalali, as "1401/09/20").
std::u16string todayText() {
    platform::setLocaleFormatsForTesting(platform::LocaleFormats{});
    const std::u16string today =
        Dat_m_sh(platform::formatShortDate(platform::systemClock().now().date));
    platform::resetLocaleFormats();
    return today;
}

struct DayRun {
    std::u16string today;
    std::string out;
};

// The tool's output over a ledger generated around today. The day is read before and after the
// tool runs; a run across midnight is repeated, so that ledger, tool and test agree on the day.
DayRun runOverLedgerOfToday(const std::filesystem::path& prefix) {
    const auto ledger = prefix / "dosdevices" / "c:" / "Tarn6" / "A1";
    std::filesystem::create_directories(ledger);
    DayRun run;
    for (int attempt = 0; attempt < 3; ++attempt) {
        run.today = todayText();
        LedgerOptions options;
        options.today = parseJalaliDateText(run.today);
        writeLedger(ledger, options);
        // LC_ALL overrides LANG: both are set, so the caller's locale reaches nothing.
        run.out = output("LC_ALL=C.UTF-8 LANG=C.UTF-8 WINEPREFIX='" + prefix.string() + "' '" +
                         TARN_REPORT_TOOL + "' run -");
        if (todayText() == run.today) {
            return run;
        }
    }
    ADD_FAILURE() << "the day changed during each of three runs of the tool";
    return run;
}

TEST(ReportToolEndToEndTest, DefaultReportPrintsTheDaysMessageFromTheLedger) {
    const fakes::TempFolder wine;
    const auto [today, out] = runOverLedgerOfToday(wine.path());
    const std::u16string text = platform::utf8ToUtf16(out);
    EXPECT_EQ(text.rfind(u"جمع فروش\r\n" + today + u"\r\n", 0), 0u) << out;
    // The day's sales of a generated ledger are never zero, so the figure is written out.
    const std::size_t figure = text.find(u"\r\n", text.find(today)) + 2;
    EXPECT_NE(text.substr(figure, 2), u"\r\n") << out;
    EXPECT_NE(text.find(u"\r\nجمع تخفیف\r\n"), std::u16string::npos) << out;
}

TEST(ReportToolEndToEndTest, FunctionsListsTheFifteenDeclarationsUnderTarnThenTheBuiltins) {
    const std::string out =
        output(std::string("LC_ALL=C.UTF-8 '") + TARN_REPORT_TOOL + "' functions");
    EXPECT_EQ(out.rfind("Tarn\n", 0), 0u) << out;
    std::size_t declarations = 0;
    for (std::size_t at = out.find("\n  function "); at != std::string::npos;
         at = out.find("\n  function ", at + 1)) {
        ++declarations;
    }
    EXPECT_GE(declarations, 15u);
    EXPECT_NE(out.find("  function Date_tarn(dat:Integer): String;\n      "
                       "\xD8\xAA\xD8\xA7\xD8\xB1\xDB\x8C\xD8\xAE\n"),
              std::string::npos);
    // The engine's built-ins follow the host's functions, by category, one line each.
    EXPECT_LT(out.find("\n  function "), out.find("\nBuilt-in: Text\n")) << out;
    EXPECT_NE(out.find("Built-in: Dates\n"), std::string::npos) << out;
    EXPECT_NE(out.find("  StringReplace(S, Old, New, Flags)\n      S with Old replaced"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("  DaysBetween(D1, D2)\n      Whole days between two date-times\n"),
              std::string::npos)
        << out;
}

}  // namespace
}  // namespace tarn::report
