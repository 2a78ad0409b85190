// Tests of the sample ledger generator: determinism and the mix the reports rely on.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "fakes/TempFolder.h"
#include "platform/TextCodec.h"
#include "report/AccountingData.h"
#include "report/AccountingRecord.h"
#include "report/LedgerGenerator.h"

namespace tarn::report {
namespace {

using fakes::TempFolder;

// Reads the whole file as raw bytes, so the record files can be compared and measured byte for
// byte.
std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The first day of a year, so the earlier-days row of the totals reaches back into the previous
// year.
constexpr PackedJalaliDate kToday = packDate(103, 1, 1);  // 1403/01/01: a year boundary near

// The record counts here are the ones the size checks multiply by kRecordSize.
LedgerOptions options(std::uint64_t seed) {
    LedgerOptions o;
    o.razRecords = 5000;
    o.rbzRecords = 1000;
    o.seed = seed;
    o.today = kToday;
    return o;
}

// Two runs with seed 7 must match byte for byte and a run with seed 8 must differ. The sizes show
// that each file holds exactly the requested number of whole records, with no extra bytes after
// them.
TEST(LedgerGeneratorTest, SameSeedSameBytesOtherSeedOtherBytes) {
    TempFolder a, b, c;
    writeLedger(a.path(), options(7));
    writeLedger(b.path(), options(7));
    writeLedger(c.path(), options(8));
    EXPECT_EQ(contents(a.path() / "raz.dat").size(), 5000 * kRecordSize);
    EXPECT_EQ(contents(a.path() / "rbz.dat").size(), 1000 * kRecordSize);
    EXPECT_EQ(contents(a.path() / "raz.dat"), contents(b.path() / "raz.dat"));
    EXPECT_EQ(contents(a.path() / "rbz.dat"), contents(b.path() / "rbz.dat"));
    EXPECT_NE(contents(a.path() / "raz.dat"), contents(c.path() / "raz.dat"));
}

// Load_Data runs with both bounds on kToday, so row 1 of the table holds that day and rows 0 and 2
// hold the days before and after it. Load_Data's return value must equal row 1, column 1.
TEST(LedgerGeneratorTest, RecordsReachTheDaysTotalsAndTheDerivedColumns) {
    TempFolder folder;
    writeLedger(folder.path(), options(1));
    SumTable table;
    const double sales =
        Load_Data(table, platform::utf8ToUtf16(folder.path().string()), 0, 0, kToday, kToday);
    EXPECT_GT(sales, 0.0);
    EXPECT_EQ(sales, table.at(1, 1));  // whole rial: rounding down changes nothing
    // Each of these columns must receive something from the generated mix. A generator change that
    // drops a kind shows up here as a zero.
    for (int column : {3, 4, 10, 36, 37, 52, 70, 71, 72, 73}) {
        EXPECT_NE(table.at(1, column), 0.0) << column;
    }
    EXPECT_NE(table.at(0, 1), 0.0);  // earlier days
    EXPECT_NE(table.at(2, 1), 0.0);  // later days
    const std::string raz = contents(folder.path() / "raz.dat");
    int highBit = 0;
    // The first byte of each record holds the kind in its low seven bits, from 1 to 69, plus a
    // high-bit flag. At least one record in raz.dat must carry that flag.
    for (std::size_t at = 0; at < raz.size(); at += kRecordSize) {
        const auto kindByte = static_cast<unsigned char>(raz[at]);
        highBit += kindByte >= 0x80 ? 1 : 0;
        EXPECT_GE(kindByte & 0x7F, 1);
        EXPECT_LE(kindByte & 0x7F, 69);
    }
    EXPECT_GT(highBit, 0);
}

// With skippedPercent at 10, kinds 0 and above 69 should make up roughly a tenth of each file. For
// 5000 raz records that means between 250 and 1000 exclusive; for 1000 rbz records, between 50 and
// 200.
TEST(LedgerGeneratorTest, SkippedShareWritesKindsTheReaderSkipsInBothFiles) {
    TempFolder folder;
    LedgerOptions o = options(3);
    o.skippedPercent = 10;
    writeLedger(folder.path(), o);
    for (const char* name : {"raz.dat", "rbz.dat"}) {
        const std::string file = contents(folder.path() / name);
        int skipped = 0;
        for (std::size_t at = 0; at < file.size(); at += kRecordSize) {
            const int kind = static_cast<unsigned char>(file[at]) & 0x7F;
            skipped += kind == 0 || kind > 69 ? 1 : 0;
        }
        const int records = static_cast<int>(file.size() / kRecordSize);
        EXPECT_GT(skipped, records / 20) << name;  // about one in ten
        EXPECT_LT(skipped, records / 5) << name;
    }
}

// A folder named raz.dat makes opening that file for writing fail. The error text must be "cannot
// write " followed by the full path.
TEST(LedgerGeneratorTest, UnwritableFolderIsReportedByName) {
    TempFolder folder;
    std::filesystem::create_directory(folder.path() / "raz.dat");  // a folder in the file's place
    try {
        writeLedger(folder.path(), options(1));
        // Reached only if writeLedger returns without throwing.
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()),
                  "cannot write " + (folder.path() / "raz.dat").string());
    }
}

}  // namespace
}  // namespace tarn::report
