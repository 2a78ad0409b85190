// tarn_report over the programs' report module: the stored default report over a generated
// ledger at C:\Tarn6\A1 of a temporary Wine prefix, and the list of the module's functions
// and the engine's built-ins.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "fakes/TempFolder.h"
#include "platform/DateText.h"
#include "platform/LocaleFormats.h"
#include "platform/TextCodec.h"
#include "report/JalaliCalendar.h"
#include "report/LedgerGenerator.h"

namespace tarn::report {
namespace {

std::string output(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return out;
    }
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        out.append(buffer, n);
    }
    pclose(pipe);
    return out;
}

TEST(ReportToolEndToEndTest, DefaultReportPrintsTheDaysMessageFromTheLedger) {
    const fakes::TempFolder wine;
    const auto& prefix = wine.path();
    const auto ledger = prefix / "dosdevices" / "c:" / "Tarn6" / "A1";
    std::filesystem::create_directories(ledger);
    platform::setLocaleFormatsForTesting(platform::LocaleFormats{});
    const std::u16string today =
        Dat_m_sh(platform::formatShortDate(platform::systemClock().now().date));
    platform::resetLocaleFormats();
    LedgerOptions options;
    options.today = parseJalaliDateText(today);
    writeLedger(ledger, options);

    const std::string out = output("LANG=C.UTF-8 WINEPREFIX='" + prefix.string() + "' '" +
                                   TARN_REPORT_TOOL + "' run -");
    const std::u16string text = platform::utf8ToUtf16(out);
    EXPECT_EQ(text.rfind(u"جمع فروش\r\n" + today + u"\r\n", 0), 0u) << out;
    // The day's sales of a generated ledger are never zero, so the figure is written out.
    const std::size_t figure = text.find(u"\r\n", text.find(today)) + 2;
    EXPECT_NE(text.substr(figure, 2), u"\r\n") << out;
    EXPECT_NE(text.find(u"\r\nجمع تخفیف\r\n"), std::u16string::npos) << out;
}

TEST(ReportToolEndToEndTest, FunctionsListsTheFifteenDeclarationsUnderTarnThenTheBuiltins) {
    const std::string out = output(std::string("'") + TARN_REPORT_TOOL + "' functions");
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
