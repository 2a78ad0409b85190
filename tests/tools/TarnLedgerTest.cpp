// tarn_ledger as a user runs it: a real Jalali day writes the ledger, an impossible one is
// refused with a message and exit code 2, and nothing is written then.
#include <gtest/gtest.h>

#include <string>

#include "fakes/CommandOutput.h"
#include "fakes/TempFolder.h"

namespace tarn {
namespace {

// Standard output and error together.
fakes::CommandOutput runLedger(const std::string& arguments) {
    return fakes::runCommand(std::string(TARN_LEDGER_TOOL) + " " + arguments + " 2>&1");
}

TEST(TarnLedgerTest, ImpossibleDatesAreRefused) {
    for (const char* date : {"1405/13/40", "1403/00/10", "1403/07/31", "1403/12/31", "1299/01/01",
                             "1428/01/01", "1403/1/1", "14030101x", "abcd/ef/gh", ""}) {
        fakes::TempFolder folder;
        const fakes::CommandOutput outcome =
            runLedger(folder.path().string() + " --records 3 --today '" + date + "'");
        EXPECT_EQ(outcome.exitCode, 2) << date;
        EXPECT_NE(outcome.output.find("is not a real Jalali date"), std::string::npos)
            << date << ": " << outcome.output;
        EXPECT_FALSE(std::filesystem::exists(folder.path() / "raz.dat")) << date;
    }
}

TEST(TarnLedgerTest, RealDatesWriteTheLedger) {
    // 1403 is a leap year of the calendar: its last month has 30 days.
    for (const char* date : {"1403/12/30", "1300/01/01", "1427/06/31", "1401/09/20"}) {
        fakes::TempFolder folder;
        const fakes::CommandOutput outcome =
            runLedger(folder.path().string() + " --records 3 --rbz-records 2 --today " + date);
        EXPECT_EQ(outcome.exitCode, 0) << date << ": " << outcome.output;
        EXPECT_EQ(std::filesystem::file_size(folder.path() / "raz.dat"), 3u * 75u) << date;
        EXPECT_EQ(std::filesystem::file_size(folder.path() / "rbz.dat"), 2u * 75u) << date;
    }
}

}  // namespace
}  // namespace tarn
