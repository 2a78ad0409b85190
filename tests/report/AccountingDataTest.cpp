// Tests of the accounting data reader over real data files in temporary folders.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <bit>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "RecordFiles.h"
#include "fakes/LedgerOracle.h"
#include "fakes/TempFolder.h"
#include "platform/TextCodec.h"
#include "report/AccountingData.h"
#include "report/AccountingRecord.h"
#include "report/LedgerGenerator.h"

namespace tarn::report {
namespace {

using fakes::TempFolder;

constexpr PackedJalaliDate kDay = packDate(101, 9, 20);  // 1401/09/20
constexpr PackedJalaliDate kDayBefore = packDate(101, 9, 19);
constexpr PackedJalaliDate kDayAfter = packDate(101, 9, 21);

struct Rec {
    std::uint8_t kindByte = 1;
    PackedJalaliDate date = kDay;
    std::uint32_t kal = 0;
    std::uint32_t shs = 0;
    double amount = 1.0;
};

// Expected non-zero cells: {period, column} -> total.
using Cells = std::map<std::pair<int, int>, double>;

void writeRecords(const std::filesystem::path& file, const std::vector<Rec>& records,
                  std::size_t extraBytes = 0, std::uint8_t extraFill = 1) {
    writeRecordFile(file, records, extraBytes, extraFill);
}

std::u16string u16(const std::filesystem::path& path) {
    return platform::utf8ToUtf16(path.string());
}

// Compares all 300 cells with the expected non-zero ones.
void expectCells(const SumTable& table, const Cells& expected) {
    for (int p = 0; p < SumTable::kPeriods; ++p) {
        for (int c = 0; c < SumTable::kColumns; ++c) {
            const auto it = expected.find({p, c});
            EXPECT_EQ(table.at(p, c), it == expected.end() ? 0.0 : it->second)
                << "period " << p << " column " << c;
        }
    }
}

std::string fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The record rules read one record at a time (fakes/LedgerOracle.h), over the folder's files.
fakes::LedgerTotals referenceLoad(const std::filesystem::path& folder, std::int32_t shs,
                                  std::int32_t kal, PackedJalaliDate from, PackedJalaliDate to) {
    const bool razMissing = !std::filesystem::is_regular_file(folder / "raz.dat");
    return fakes::ledgerTotals(fileBytes(folder / "raz.dat"), razMissing,
                               fileBytes(folder / "rbz.dat"), shs, kal, from, to);
}

class AccountingDataTest : public ::testing::Test {
protected:
    std::filesystem::path raz() const { return m_folder.path() / "raz.dat"; }
    std::filesystem::path rbz() const { return m_folder.path() / "rbz.dat"; }
    double load(std::int32_t shs = 0, std::int32_t kal = 0, PackedJalaliDate from = 0,
                PackedJalaliDate to = 0) {
        return Load_Data(m_table, u16(m_folder.path()), shs, kal, from, to);
    }

    TempFolder m_folder;
    SumTable m_table;
};

// --- record kinds and bit 7 ---

struct KindCase {
    std::uint8_t kindByte;
    int column;  // -1: skipped
};

// Bit 7 of byte 0 is masked off before the kind is judged. So 0x81 counts as kind 1 and 0x8A as
// kind 10, while 0x80 (kind 0), 0xC6 and 0x46 (kind 70) and 0xFF (kind 127) are skipped. Kind 69
// (0x45) is the last kind that counts, and it lands in column 69.
TEST_F(AccountingDataTest, KindIsByteZeroWithoutBitSevenAndOnlyOneToSixtyNineCount) {
    const KindCase cases[] = {{0x01, 1},  {0x81, 1},  {0x80, -1}, {0xC6, -1}, {0x00, -1},
                              {0x45, 69}, {0x46, -1}, {0xFF, -1}, {0x8A, 10}, {0x02, 2}};
    for (const KindCase& c : cases) {
        writeRecords(raz(), {{c.kindByte, kDay, 0, 0, 5.0}});
        load();
        Cells expected;
        // load() passes no date range, so a counted record lands in period 1 whatever its date.
        if (c.column >= 0) {
            expected[{1, c.column}] = 5.0;
        }
        SCOPED_TRACE(testing::Message() << "byte 0 = " << int{c.kindByte});
        expectCells(m_table, expected);
    }
}

// Records the reader skips (deleted or foreign ones: kind 0 or above 69, bit 7 aside) make no
// addition at all, also when their codes pass the derived tests, with and without filters.
TEST_F(AccountingDataTest, SkippedKindsAddNothingInAnyColumnOfEitherFile) {
    struct Codes {
        const char* name;
        std::uint32_t kal;
        std::uint32_t shs;
    };
    // Each pair carries codes that would pass a derived test (shs starting 986 or 990, kal
    // starting 999140 or 999141), at different digit counts, so a skipped record is tried where it
    // would otherwise add to columns 3, 70 or 72.
    const Codes codes[] = {{"986 and 999140", 999140250, 986001},
                           {"990 and 999141", 999141, 990},
                           {"986 alone", 0, 986},
                           {"990 alone", 0, 990123},
                           {"999141 alone", 999141000, 0}};
    // The filters include ones that these codes match, so a skipped record is also tried where the
    // filter lets it through.
    const std::pair<std::int32_t, std::int32_t> filters[] = {
        {0, 0}, {986, 0}, {0, 999140}, {990, 999141}};
    // Every byte here is kind 0, 70 or 127, with and without bit 7.
    for (std::uint8_t kindByte : {0x00, 0x80, 0x46, 0xC6, 0x7F, 0xFF}) {
        for (const Codes& c : codes) {
            for (auto [shs, kal] : filters) {
                SCOPED_TRACE(testing::Message() << "byte 0 = " << int{kindByte} << ", codes "
                                                << c.name << ", filters " << shs << "/" << kal);
                // Records sit in both files and in all three periods, so no file and no period can
                // leak a value.
                writeRecords(raz(), {{kindByte, kDay, c.kal, c.shs, 5.0},
                                     {kindByte, kDayAfter, c.kal, c.shs, 7.0}});
                writeRecords(rbz(), {{kindByte, kDay, c.kal, c.shs, 11.0},
                                     {kindByte, kDayBefore, 0, 0, 13.0}});
                // The result stays 0 because no kind-1 record counts.
                EXPECT_EQ(load(shs, kal, kDay, kDay), 0.0);
                expectCells(m_table, {});
            }
        }
    }
}

// Every kind byte from 0 to 127, alone and with codes that pass each derived test, against the
// record rules as written out in fakes/LedgerOracle.h.
TEST_F(AccountingDataTest, EveryKindByteWithAndWithoutDerivedCodesFollowsTheRecordRules) {
    struct Codes {
        std::uint32_t kal;
        std::uint32_t shs;
    };
    // The second and third pairs pass the 986/999140 and 990/999141 tests; the last passes none.
    const Codes codes[] = {{0, 0}, {999140250, 986001}, {999141, 990}, {1234567, 4321}};
    // Only bytes below 128 are tried here, since the first test already shows that bit 7 is
    // masked.
    for (int kind = 0; kind < 128; ++kind) {
        for (const Codes& c : codes) {
            SCOPED_TRACE(testing::Message()
                         << "byte 0 = " << kind << ", kal " << c.kal << ", shs " << c.shs);
            const auto kindByte = static_cast<std::uint8_t>(kind);
            writeRecords(raz(), {{kindByte, kDay, c.kal, c.shs, 3.0}});
            // The rbz.dat record falls after the range, so it goes to period 2 and the whole table
            // tests both files at once.
            writeRecords(rbz(), {{kindByte, kDayAfter, c.kal, c.shs, 0.5}});
            load(0, 0, kDay, kDay);
            EXPECT_EQ(m_table.values, referenceLoad(m_folder.path(), 0, 0, kDay, kDay));
        }
    }
}

// --- code levels and filters ---

TEST(CodeAtLevelTest, FilterLevelsAndCuts) {
    // The filter's size picks the level: below 10000 (zero and negatives included) is level 1,
    // below 1000000 is level 2, anything larger is level 3.
    const std::pair<std::int32_t, int> levels[] = {
        {-7, 1}, {0, 1}, {12, 1}, {9999, 1}, {10000, 2}, {999999, 2}, {1000000, 3}, {INT32_MAX, 3}};
    for (auto [filter, level] : levels) {
        EXPECT_EQ(codeLevel(filter), level) << filter;
    }
    struct Cut {
        std::uint32_t code;
        int level;
        std::uint32_t result;
    };
    // Worked cuts: at level 1, codes below 100000 stay whole, 100000 becomes 100 and 9999999
    // becomes 9999, but 10000000 becomes 10. At level 2, 999141250 becomes 999141. Level 3 keeps
    // every code whole.
    const Cut cuts[] = {{0, 1, 0},
                        {99999, 1, 99999},
                        {100000, 1, 100},
                        {9999999, 1, 9999},
                        {10000000, 1, 10},
                        {4294967295u, 1, 4294},
                        {999999, 2, 999999},
                        {1000000, 2, 1000},
                        {999141250, 2, 999141},
                        {4294967295u, 3, 4294967295u}};
    for (const Cut& c : cuts) {
        EXPECT_EQ(codeAtLevel(c.code, c.level), c.result) << c.code << " at " << c.level;
    }
}

struct FilterCase {
    bool onKal;  // else on shs
    std::int32_t filter;
    std::uint32_t code;
    bool matches;
};

TEST_F(AccountingDataTest, FiltersCompareTheCodeCutToTheFilterLevel) {
    // Filter 12 is level 1. It matches 12 and 12345678 (cut to 12), but not 12345 (kept whole) or
    // 120000 (cut to 120). Negative filters match nothing, not even the code with the same 32-bit
    // pattern.
    const FilterCase cases[] = {{true, 12, 12, true},
                                {true, 12, 12345678, true},
                                {true, 12, 12345, false},
                                {true, 12, 120000, false},
                                {false, 5000, 5000, true},
                                {false, 5000, 5000123, true},
                                {false, 5000, 5000999, true},
                                {false, 5000, 50001234, false},
                                {true, 999140, 999140250, true},
                                {true, 999140, 999140, true},
                                {true, 1234567, 1234567, true},
                                {true, 1234567, 1234568, false},
                                {true, -5, 4294967291u, false},
                                {false, -1, 0, false}};
    for (const FilterCase& c : cases) {
        // Kind 2 is neither flagged nor near a derived code; the other code stays 0.
        writeRecords(raz(), {{2, kDay, c.onKal ? c.code : 0, c.onKal ? 0 : c.code, 7.0}});
        // Only the filter on the varied code is set; the other stays 0, which means no filter.
        c.onKal ? load(0, c.filter) : load(c.filter, 0);
        SCOPED_TRACE(testing::Message()
                     << (c.onKal ? "kal " : "shs ") << c.filter << " code " << c.code);
        // With no date range the kind-2 record can only reach period 1, column 2.
        EXPECT_EQ(m_table.at(1, 2), c.matches ? 7.0 : 0.0);
    }
}

// --- flag and derived totals ---

struct DerivedCase {
    const char* name;
    Rec record;
    Cells expected;
};

// Derived columns come in pairs, flagged then unflagged: a shs starting 986 adds to 3 or 4, a kal
// starting 999140 or 999141 adds to 70 or 71, and a shs starting 990 adds to 72 or 73. For kinds
// 36 and 37 the flag also depends on whether shs is 0. Kind 3 unflagged therefore fills column 3
// as its kind and column 4 as derived.
TEST_F(AccountingDataTest, FlaggedKindsAndDerivedColumns) {
    const DerivedCase cases[] = {
        {"36 with shs 986456 counts as 37: not flagged",
         {36, kDay, 0, 986456, 3.0},
         {{{1, 36}, 3.0}, {{1, 4}, 3.0}}},
        {"37 with shs 986456 counts as 36: flagged",
         {37, kDay, 0, 986456, 3.0},
         {{{1, 37}, 3.0}, {{1, 3}, 3.0}}},
        {"36 with shs 0 is flagged",
         {36, kDay, 999140250, 0, 2.0},
         {{{1, 36}, 2.0}, {{1, 70}, 2.0}}},
        {"37 with shs 0 is not flagged",
         {37, kDay, 999140250, 0, 2.0},
         {{{1, 37}, 2.0}, {{1, 71}, 2.0}}},
        {"kal 999141250 flagged", {1, kDay, 999141250, 0, 4.0}, {{{1, 1}, 4.0}, {{1, 70}, 4.0}}},
        {"kal 999142000 is no derived code", {1, kDay, 999142000, 0, 4.0}, {{{1, 1}, 4.0}}},
        {"shs 990123 flagged", {52, kDay, 0, 990123, 6.0}, {{{1, 52}, 6.0}, {{1, 72}, 6.0}}},
        {"shs 990 unflagged", {2, kDay, 0, 990, 6.0}, {{{1, 2}, 6.0}, {{1, 73}, 6.0}}},
        {"kind 3 with shs 986 adds to column 3 twice",
         {3, kDay, 0, 986, 1.5},
         {{{1, 3}, 1.5}, {{1, 4}, 1.5}}},
        {"every passing test adds once more",
         {1, kDay, 999140001, 986001, 2.5},
         {{{1, 1}, 2.5}, {{1, 3}, 2.5}, {{1, 70}, 2.5}}},
        {"derived totals follow the period",
         {10, kDayAfter, 999140001, 990500, 1.0},
         {{{2, 10}, 1.0}, {{2, 71}, 1.0}, {{2, 73}, 1.0}}},
    };
    for (const DerivedCase& c : cases) {
        writeRecords(raz(), {c.record});
        // With the range kDay..kDay every case lands in period 1, except the last, which is dated
        // kDayAfter and goes to period 2.
        load(0, 0, kDay, kDay);
        SCOPED_TRACE(c.name);
        expectCells(m_table, c.expected);
    }
}

// --- periods ---

struct PeriodCase {
    PackedJalaliDate from;
    PackedJalaliDate to;
    PackedJalaliDate date;
    int period;
};

// A bound of 0 is no bound. A date before from gives period 0 and after to gives period 2. When
// from is later than to, the after-to test wins: d15 is before d20 yet lands in 2. The last case
// spans a year end and shows that packed dates order across years.
TEST_F(AccountingDataTest, PeriodsBeforeWithinAfterWithTheUpperBoundTestedLast) {
    const PackedJalaliDate d10 = packDate(101, 9, 10);
    const PackedJalaliDate d15 = packDate(101, 9, 15);
    const PackedJalaliDate d20 = packDate(101, 9, 20);
    const PackedJalaliDate d25 = packDate(101, 9, 25);
    const PackedJalaliDate d5 = packDate(101, 9, 5);
    const PeriodCase cases[] = {
        {kDay, kDay, kDayBefore, 0},
        {kDay, kDay, kDay, 1},
        {kDay, kDay, kDayAfter, 2},
        {0, 0, 0, 1},
        {0, 0, 0xFFFF, 1},
        {kDay, 0, kDayBefore, 0},
        {kDay, 0, 0xFFFF, 1},
        {0, kDay, kDayAfter, 2},
        {0, kDay, 0, 1},
        {d20, d10, d15, 2},
        {d20, d10, d5, 0},
        {d20, d10, d25, 2},
        {packDate(100, 12, 29), packDate(101, 1, 1), packDate(101, 1, 1), 1},
    };
    for (const PeriodCase& c : cases) {
        writeRecords(raz(), {{1, c.date, 0, 0, 1.0}});
        load(0, 0, c.from, c.to);
        SCOPED_TRACE(testing::Message()
                     << "from " << c.from << " to " << c.to << " date " << c.date);
        expectCells(m_table, {{{c.period, 1}, 1.0}});
    }
}

// --- rbz.dat ---

TEST_F(AccountingDataTest, RbzAddsKind52AlsoToColumn72AndIgnoresCodes) {
    // raz.dat's kind-52 record carries no codes, so column 72 can only be reached through rbz.dat.
    writeRecords(raz(), {{52, kDay, 0, 0, 1.0}});
    // In rbz.dat the codes add nothing. Kind 52 adds to column 52 and also to 72 in its own
    // period: 10 in period 0, 100 in period 1. The kind-1 record adds only to column 1 of period
    // 2, and kinds 70 and 0 add nothing.
    writeRecords(rbz(), {{52, kDayBefore, 999140000, 990000, 10.0},
                         {0xB4, kDay, 0, 0, 100.0},  // kind 52 with bit 7
                         {1, kDayAfter, 999140000, 986456, 1000.0},
                         {0x46, kDay, 0, 0, 5.0},
                         {0, kDay, 0, 0, 5.0}});
    load(0, 0, kDay, kDay);
    expectCells(
        m_table,
        {{{1, 52}, 101.0}, {{0, 52}, 10.0}, {{0, 72}, 10.0}, {{1, 72}, 100.0}, {{2, 1}, 1000.0}});
}

// Every filter here, matching raz.dat's record or not, leaves rbz.dat unread. Without a filter its
// 9 reaches column 2.
TEST_F(AccountingDataTest, AnyAccountFilterKeepsRbzUnreadEvenWithoutMatches) {
    writeRecords(raz(), {{1, kDay, 12, 5000, 1.0}});
    writeRecords(rbz(), {{2, kDay, 0, 0, 9.0}});
    const std::pair<std::int32_t, std::int32_t> filters[] = {{5000, 0}, {0, 12}, {77, 0}, {0, 77}};
    for (auto [shs, kal] : filters) {
        load(shs, kal);
        EXPECT_EQ(m_table.at(1, 2), 0.0) << shs << "/" << kal;
    }
    load();
    EXPECT_EQ(m_table.at(1, 2), 9.0);
}

// --- file shapes ---

TEST_F(AccountingDataTest, TrailingFragmentIsIgnoredInBothFiles) {
    // The bytes after the whole records add nothing: raz.dat's two records give 3 in column 1 and
    // rbz.dat's one gives 4 in column 2.
    writeRecords(raz(), {{1, kDay, 0, 0, 1.0}, {1, kDay, 0, 0, 2.0}}, 10);
    writeRecords(rbz(), {{2, kDay, 0, 0, 4.0}}, 74);
    load();
    expectCells(m_table, {{{1, 1}, 3.0}, {{1, 2}, 4.0}});
    // A raz.dat holding only a fragment counts as empty rather than missing, so rbz.dat is still
    // read.
    writeRecords(raz(), {}, 10);
    load();
    expectCells(m_table, {{{1, 2}, 4.0}});
}

TEST_F(AccountingDataTest, MissingAndEmptyFiles) {
    writeRecords(rbz(), {{2, kDay, 0, 0, 4.0}});
    EXPECT_EQ(load(), 0.0);  // raz.dat missing: rbz.dat is not read either
    expectCells(m_table, {});

    writeRecords(raz(), {});
    load();  // an empty raz.dat still lets rbz.dat be read
    expectCells(m_table, {{{1, 2}, 4.0}});

    // A missing rbz.dat alone does not stop raz.dat from being read.
    std::filesystem::remove(rbz());
    writeRecords(raz(), {{1, kDay, 0, 0, 8.0}});
    EXPECT_EQ(load(), 8.0);
    expectCells(m_table, {{{1, 1}, 8.0}});

    // A later load starts from a cleared table.
    std::filesystem::remove(raz());
    load();
    expectCells(m_table, {});

    // A folder named raz.dat is no data file: nothing is read, rbz.dat neither.
    writeRecords(rbz(), {{2, kDay, 0, 0, 4.0}});
    std::filesystem::create_directory(raz());
    load();
    expectCells(m_table, {});
}

// The folder string is taken with a trailing backslash and still reaches raz.dat.
TEST_F(AccountingDataTest, TrailingBackslashInTheFolderIsAccepted) {
    writeRecords(raz(), {{1, kDay, 0, 0, 8.0}});
    EXPECT_EQ(Load_Data(m_table, u16(m_folder.path()) + u"\\", 0, 0, 0, 0), 8.0);
}

TEST_F(AccountingDataTest, ResultIsTheWithinRangeKindOneTotalRoundedDown) {
    // The result is the floor of period 1, column 1: -0.5 gives -1 and 2.75 gives 2. The 100 dated
    // kDayAfter falls in period 2 and never reaches it.
    const std::pair<double, double> cases[] = {{-0.5, -1.0}, {2.75, 2.0}, {-3.0, -3.0}, {0.0, 0.0}};
    for (auto [amount, result] : cases) {
        writeRecords(raz(), {{1, kDay, 0, 0, amount}, {1, kDayAfter, 0, 0, 100.0}});
        EXPECT_EQ(load(0, 0, 0, kDay), result) << amount;
    }
}

// --- Get_Data ---

TEST_F(AccountingDataTest, GetDataInsideAndOutsideTheTable) {
    // Inside periods 0 to 2 and columns 0 to 99 the cell is returned, even if it was never loaded.
    // Any other pair gives nullopt.
    EXPECT_EQ(Get_Data(m_table, 1, 1), std::optional<double>(0.0));  // before any load
    writeRecords(raz(), {{1, kDay, 0, 0, 8.0}, {69, kDay, 0, 0, 2.0}});
    load();
    EXPECT_EQ(Get_Data(m_table, 1, 1), std::optional<double>(8.0));
    EXPECT_EQ(Get_Data(m_table, 1, 69), std::optional<double>(2.0));
    EXPECT_EQ(Get_Data(m_table, 1, 74), std::optional<double>(0.0));
    EXPECT_EQ(Get_Data(m_table, 2, 99), std::optional<double>(0.0));
    EXPECT_EQ(Get_Data(m_table, 0, 0), std::optional<double>(0.0));
    const std::pair<std::int32_t, std::int32_t> outside[] = {
        {3, 0}, {0, 100}, {-1, 5}, {1, -1}, {INT32_MIN, INT32_MAX}};
    for (auto [d, id] : outside) {
        EXPECT_EQ(Get_Data(m_table, d, id), std::nullopt) << d << "," << id;
    }
}

// --- Is_Update ---

class IsUpdateTest : public ::testing::Test {
protected:
    // Is_Update remembers one stamp across calls and across tests, so each test starts and leaves
    // it at its start value.
    void SetUp() override { resetIsUpdateStampForTesting(); }
    void TearDown() override { resetIsUpdateStampForTesting(); }

    // Sets the file's write time that many seconds back, so two files get different stamps.
    static void stamp(const std::filesystem::path& file, int secondsAgo) {
        std::filesystem::last_write_time(
            file, std::filesystem::file_time_type::clock::now() - std::chrono::seconds(secondsAgo));
    }

    TempFolder m_a;
    TempFolder m_b;
};

// Only one stamp is remembered. So switching between two folders whose raz.dat stamps differ
// reports a change on every call, while asking for b twice in a row gives 0.
TEST_F(IsUpdateTest, AlternatingFoldersReportAChangeEveryTime) {
    writeRecords(m_a.path() / "raz.dat", {});
    writeRecords(m_b.path() / "raz.dat", {});
    stamp(m_a.path() / "raz.dat", 3600);
    stamp(m_b.path() / "raz.dat", 7200);
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(Is_Update(u16(m_a.path())), 1) << round;
        EXPECT_EQ(Is_Update(u16(m_b.path())), 1) << round;
    }
    EXPECT_EQ(Is_Update(u16(m_b.path())), 0);
}

// Adding a trailing backslash or asking again gives 0 until the write time moves; then one call
// gives 1.
TEST_F(IsUpdateTest, FirstCheckReportsAChangeThenOnlyWritesDo) {
    const auto file = m_a.path() / "raz.dat";
    writeRecords(file, {});
    stamp(file, 3600);
    EXPECT_EQ(Is_Update(u16(m_a.path())), 1);
    EXPECT_EQ(Is_Update(u16(m_a.path())), 0);
    EXPECT_EQ(Is_Update(u16(m_a.path()) + u"\\"), 0);  // same file through a doubled backslash
    stamp(file, 1800);
    EXPECT_EQ(Is_Update(u16(m_a.path())), 1);
    EXPECT_EQ(Is_Update(u16(m_a.path())), 0);
}

// A folder named raz.dat is no data file: Load_Data reads nothing from it, and Is_Update gives
// it the stamp of a missing file.
TEST_F(IsUpdateTest, FolderNamedRazDatCountsAsMissing) {
    std::filesystem::create_directory(m_a.path() / "raz.dat");
    // m_b has no raz.dat, and its stamp differs from the start value.
    EXPECT_EQ(Is_Update(u16(m_b.path())), 1);  // the missing file's stamp
    EXPECT_EQ(Is_Update(u16(m_a.path())), 0);  // the folder: the same stamp
    SumTable table;
    EXPECT_EQ(Load_Data(table, u16(m_a.path()), 0, 0, 0, 0), 0.0);
}

TEST_F(IsUpdateTest, MissingFileHasItsOwnStamp) {
    EXPECT_EQ(Is_Update(u16(m_a.path())), 1);  // missing differs from the start value
    EXPECT_EQ(Is_Update(u16(m_a.path())), 0);
    EXPECT_EQ(Is_Update(u16(m_b.path())), 0);  // another folder without the file: same stamp
    // Creating the file gives a real stamp, unlike the missing one; removing it returns to the
    // missing stamp, which again counts as a change.
    writeRecords(m_a.path() / "raz.dat", {});
    EXPECT_EQ(Is_Update(u16(m_a.path())), 1);
    std::filesystem::remove(m_a.path() / "raz.dat");
    EXPECT_EQ(Is_Update(u16(m_a.path())), 1);
    EXPECT_EQ(Is_Update(u16(m_a.path())), 0);
}

// --- Windows-form folder through a Wine prefix ---

class WinePrefixTest : public ::testing::Test {
protected:
    // Saves any earlier WINEPREFIX and points it at a temporary folder. TearDown restores or
    // unsets it, and resets the stamp because these tests call Is_Update.
    void SetUp() override {
        if (const char* old = std::getenv("WINEPREFIX")) {
            m_old = old;
        }
        setenv("WINEPREFIX", m_prefix.path().c_str(), 1);
    }
    void TearDown() override {
        if (m_old) {
            setenv("WINEPREFIX", m_old->c_str(), 1);
        } else {
            unsetenv("WINEPREFIX");
        }
        resetIsUpdateStampForTesting();
    }

    TempFolder m_prefix;
    std::optional<std::string> m_old;
};

TEST_F(WinePrefixTest, DriveLetterFolderIsReadThroughThePrefix) {
    // A drive-letter folder such as C:\Tarn6\A1 is looked up under the prefix's dosdevices/c:
    // folder.
    const auto folder = m_prefix.path() / "dosdevices" / "c:" / "Tarn6" / "A1";
    std::filesystem::create_directories(folder);
    writeRecords(folder / "raz.dat", {{1, kDay, 0, 0, 1200.0}, {10, kDay, 0, 0, 30.0}});
    writeRecords(folder / "rbz.dat", {{52, kDay, 0, 0, 5.0}});
    SumTable table;
    // 1200 is the kind-1 total. Kind 10 goes to column 10, and rbz.dat's kind 52 also reaches
    // column 72.
    EXPECT_EQ(Load_Data(table, u"C:\\Tarn6\\A1", 0, 0, kDay, kDay), 1200.0);
    EXPECT_EQ(table.at(1, 10), 30.0);
    EXPECT_EQ(table.at(1, 72), 5.0);
    resetIsUpdateStampForTesting();
    EXPECT_EQ(Is_Update(u"C:\\Tarn6\\A1"), 1);
    // A lowercase drive letter and a trailing backslash name the same file, so there is no change.
    EXPECT_EQ(Is_Update(u"c:\\Tarn6\\A1\\"), 0);
}

// A ledger written under Wine in capitals is the same ledger, whatever case the script writes.
TEST_F(WinePrefixTest, FolderAndFilesAreFoundWithoutRegardToCase) {
    // The folder and both files are written in capitals or mixed case, while Load_Data is given
    // all lowercase.
    const auto folder = m_prefix.path() / "dosdevices" / "c:" / "TARN6" / "A1";
    std::filesystem::create_directories(folder);
    writeRecords(folder / "RAZ.DAT", {{1, kDay, 0, 0, 1200.0}});
    writeRecords(folder / "Rbz.Dat", {{52, kDay, 0, 0, 5.0}});
    SumTable table;
    EXPECT_EQ(Load_Data(table, u"c:\\tarn6\\a1", 0, 0, kDay, kDay), 1200.0);
    EXPECT_EQ(table.at(1, 72), 5.0);
    resetIsUpdateStampForTesting();
    EXPECT_EQ(Is_Update(u"C:\\Tarn6\\A1"), 1);
    EXPECT_EQ(Is_Update(u"c:\\tarn6\\a1"), 0);  // the same file, not a missing one
    std::filesystem::remove(folder / "RAZ.DAT");
    // Once the file is removed, the stamp is that of a missing file and differs from the last one.
    EXPECT_EQ(Is_Update(u"C:\\Tarn6\\A1"), 1);
}

// --- whole generated ledgers against a record-by-record reading ---

TEST(AccountingDataLedgerTest, CodesAtTheEdgesOfTheDerivedTestsMatchRecordByRecordReading) {
    // The shs codes sit just below, at and above the 986 and 990 prefixes at every digit count the
    // cut can leave. The kal codes do the same around 999140 and 999141.
    const std::uint32_t shsCodes[] = {
        0,         985,       986,       987,       990,       9860,      98600,
        99999,     100000,    985999,    986000,    986999,    987000,    989999,
        990000,    990999,    991000,    9999999,   10000000,  98600000,  985999999,
        986000000, 986999999, 987000000, 990000000, 990999999, 991000000, 4294967295u};
    const std::uint32_t kalCodes[] = {0,         999139,    999140,     999141,    999142,
                                      999999,    1000000,   9991400,    999139999, 999140000,
                                      999141999, 999142000, 4294967295u};
    std::vector<Rec> records;
    double amount = 1.0;
    // Kinds 0, 0x80 (0 with bit 7), 70 and 127 are skipped whatever their codes.
    for (std::uint8_t kind : {1, 2, 36, 37, 0, 0x80, 70, 127}) {
        for (std::uint32_t shs : shsCodes) {
            for (std::uint32_t kal : kalCodes) {
                records.push_back({kind, kDay, kal, shs, amount});
                amount *= 1.0001;  // distinct amounts, so every misplaced one shows
            }
        }
    }
    TempFolder folder;
    writeRecords(folder.path() / "raz.dat", records);
    SumTable table;
    Load_Data(table, u16(folder.path()), 0, 0, 0, 0);
    // The whole table must equal the record-by-record reading of the same file.
    EXPECT_EQ(table.values, referenceLoad(folder.path(), 0, 0, 0, 0));
    // Columns 3, 70 and 73 must be reached, so the comparison is not one of two empty tables.
    EXPECT_NE(table.at(1, 3), 0.0);
    EXPECT_NE(table.at(1, 70), 0.0);
    EXPECT_NE(table.at(1, 73), 0.0);
}

TEST(AccountingDataLedgerTest, GeneratedLedgerAcrossManyBlocksMatchesRecordByRecordReading) {
    TempFolder folder;
    LedgerOptions options;
    // The 20000 records span several 4096-record blocks and end in a partial one.
    options.razRecords = 20000;  // several 4096-record blocks and a partial one
    options.rbzRecords = 9000;
    options.seed = 42;
    options.skippedPercent = 5;  // deleted and foreign records among the others
    options.today = kDay;
    writeLedger(folder.path(), options);
    // Extends raz.dat by 10 bytes past its 20000 whole records, so a trailing fragment is present.
    std::filesystem::resize_file(folder.path() / "raz.dat", 20000 * kRecordSize + 10);
    struct Args {
        std::int32_t shs, kal;
        PackedJalaliDate from, to;
    };
    // The runs are: no filter; a single day; a shs filter with a three-day range; a kal filter
    // with only an upper bound; and a range whose from lies after its to.
    const Args runs[] = {{0, 0, 0, 0},
                         {0, 0, kDay, kDay},
                         {986, 0, kDayBefore, kDayAfter},
                         {0, 999140, 0, kDay},
                         {0, 0, kDayAfter, kDayBefore}};
    for (const Args& a : runs) {
        SumTable table;
        const double result = Load_Data(table, u16(folder.path()), a.shs, a.kal, a.from, a.to);
        const fakes::LedgerTotals expected =
            referenceLoad(folder.path(), a.shs, a.kal, a.from, a.to);
        EXPECT_EQ(table.values, expected) << a.shs << " " << a.kal;
        // The result must be the floor of the reference's period 1, column 1.
        EXPECT_EQ(result, std::floor(expected[1][1]));
        // Counts the non-zero cells of the reference, so a ledger that reaches few totals fails.
        double all = 0.0;
        for (const auto& row : expected) {
            for (double v : row) {
                all += v != 0.0 ? 1.0 : 0.0;
            }
        }
        EXPECT_GT(all, 10.0);  // the ledger does reach the totals
    }
}

// Gives every record of a generated file an amount with a fraction, so that adding a cell's
// amounts in another order than the file's would change its last bits.
void giveAmountsFractions(const std::filesystem::path& file) {
    // Reads the whole file, rewrites the amount of each whole record and writes every byte back,
    // so any trailing fragment is kept.
    std::vector<std::byte> bytes(std::filesystem::file_size(file));
    {
        std::ifstream in(file, std::ios::binary);
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    for (std::size_t at = 0; at + kRecordSize <= bytes.size(); at += kRecordSize) {
        const auto amount = detail::loadLittleEndian<double>(bytes.data() + at + kAmountOffset);
        // The fraction cycles through 977 steps by record index; record 978, for example, gets
        // 1/977.
        const double fraction = static_cast<double>(at / kRecordSize % 977) / 977.0;
        detail::storeLittleEndian(bytes.data() + at + kAmountOffset, amount / 7.0 + fraction);
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Flattens the cells into raw bit patterns, so the comparison also tells -0.0 from 0.0 and
// compares NaNs as bits.
std::vector<std::uint64_t> bitsOf(const SumTable& table) {
    std::vector<std::uint64_t> bits;
    for (const auto& row : table.values) {
        for (double v : row) {
            bits.push_back(std::bit_cast<std::uint64_t>(v));
        }
    }
    return bits;
}

TEST(AccountingDataLedgerTest, TotalsAreAddedInFileOrderToTheLastBit) {
    TempFolder folder;
    LedgerOptions options;
    options.razRecords = 30000;  // many blocks
    options.rbzRecords = 12000;
    options.seed = 7;
    options.skippedPercent = 5;
    options.today = kDay;
    writeLedger(folder.path(), options);
    giveAmountsFractions(folder.path() / "raz.dat");
    giveAmountsFractions(folder.path() / "rbz.dat");
    struct Args {
        std::int32_t shs, kal;
        PackedJalaliDate from, to;
    };
    // The runs are: no filter; a three-day range; and a shs filter with only an upper bound.
    const Args runs[] = {{0, 0, 0, 0}, {0, 0, kDayBefore, kDayAfter}, {986, 0, 0, kDay}};
    for (const Args& a : runs) {
        SumTable table;
        Load_Data(table, u16(folder.path()), a.shs, a.kal, a.from, a.to);
        SumTable expected;
        expected.values = referenceLoad(folder.path(), a.shs, a.kal, a.from, a.to);
        EXPECT_EQ(bitsOf(table), bitsOf(expected)) << a.shs << " " << a.from << " " << a.to;
    }
    // The check has teeth: the kind 1 amounts of both files added in file order give the cell
    // exactly, added in reverse order they do not.
    SumTable table;
    // With no filter or range, every kind-1 amount of both files lands in period 1, column 1.
    Load_Data(table, u16(folder.path()), 0, 0, 0, 0);
    std::vector<double> kindOne;
    // raz.dat's records are gathered before rbz.dat's, the order in which the reader adds them.
    for (const char* name : {"raz.dat", "rbz.dat"}) {
        std::ifstream in(folder.path() / name, std::ios::binary);
        std::array<std::byte, kRecordSize> record;
        while (in.read(reinterpret_cast<char*>(record.data()), kRecordSize)) {
            const AccountingRecord r = decodeRecord(record.data());
            if (r.kind == 1) {
                kindOne.push_back(r.amount);
            }
        }
    }
    double forward = 0.0;
    for (double amount : kindOne) {
        forward += amount;
    }
    double reversed = 0.0;
    for (auto it = kindOne.rbegin(); it != kindOne.rend(); ++it) {
        reversed += *it;
    }
    // The file-order sum must match the cell bit for bit, and the reversed sum must differ from
    // it, proving the order shows.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(forward), std::bit_cast<std::uint64_t>(table.at(1, 1)));
    EXPECT_NE(std::bit_cast<std::uint64_t>(reversed), std::bit_cast<std::uint64_t>(table.at(1, 1)));
}

}  // namespace
}  // namespace tarn::report
