// The accounting data reader: one sequential pass over raz.dat and, without account filters,
// rbz.dat, adding every record's amount to the sum table in file order.
#include "report/AccountingData.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <system_error>

#include "platform/WindowsPath.h"
#include "report/AccountingRecord.h"
#include "report/RecordFileReader.h"

namespace tarn::report {

namespace {

// kFlaggedKinds: the 22 kind codes whose records go to the "flagged" derived columns.
constexpr std::array<bool, 128> makeFlaggedKinds() {
    std::array<bool, 128> flags{};
    for (int kind :
         {1, 4, 6, 8, 9, 11, 15, 21, 26, 28, 34, 35, 36, 40, 41, 50, 52, 53, 58, 59, 60, 66}) {
        flags[kind] = true;
    }
    return flags;
}
constexpr std::array<bool, 128> kFlaggedKinds = makeFlaggedKinds();

// Whether a kind is flagged, by [shs_code != 0][kind]: the 36/37 exchange worked in once.
constexpr std::array<std::array<std::uint8_t, 128>, 2> makeFlagTable() {
    std::array<std::array<std::uint8_t, 128>, 2> table{};
    for (int kind = 0; kind < 128; ++kind) {
        const int exchanged = kind == 36 ? 37 : kind == 37 ? 36 : kind;
        table[0][kind] = kFlaggedKinds[kind] ? 1 : 0;
        table[1][kind] = kFlaggedKinds[exchanged] ? 1 : 0;
    }
    return table;
}
constexpr auto kFlagTable = makeFlagTable();

constexpr std::uint32_t kCode986 = 986;
constexpr std::uint32_t kCode990 = 990;
constexpr std::uint32_t kCode999140 = 999140;
constexpr std::uint32_t kCode999141 = 999141;
constexpr int kKind52 = 52;

// Selects yes when condition is 1 and no when it is 0, with masks: written as a conditional,
// the compiler makes branches of these, which the random outcomes on a mixed ledger mispredict.
constexpr std::uint32_t select(int condition, std::uint32_t yes, std::uint32_t no) {
    return no ^ ((no ^ yes) & (0u - static_cast<std::uint32_t>(condition)));
}

// The totals while reading. Every record makes the same fixed additions, in file order, so the
// loop has no branches (the tests' outcomes are random on mixed ledgers; as branches they cost
// several times the rest of the loop, measured), and each real cell still gets its amounts in
// file order. An addition that does not count goes to a spare cell, which is never copied out:
// a spare column of the record's row, or a spare row for a record that does not count at all.
// Spare cells are spread over lanes (by kind, by record number), so that their additions do not
// all wait on one another through memory.
class Accumulator {
public:
    static constexpr std::uint32_t kWidth = 128;
    static constexpr std::uint32_t kFirstSpareColumn = 104;  // 3 slots x 8 lanes: 104 to 127
    static constexpr std::uint32_t kSpareLanes = 8;
    static constexpr std::uint32_t kRows = SumTable::kPeriods + kSpareLanes;
    static_assert(kFirstSpareColumn >= SumTable::kColumns);
    static_assert(kFirstSpareColumn + 3 * kSpareLanes <= kWidth);

    // The spare column of one of a record's additions (slot 0 to 2), in the lane of its kind.
    static constexpr std::uint8_t spareColumn(std::uint32_t slot, std::uint32_t kind) {
        return static_cast<std::uint8_t>(kFirstSpareColumn + slot * kSpareLanes +
                                         kind % kSpareLanes);
    }
    static std::uint32_t rowStart(int period) {
        return static_cast<std::uint32_t>(period) * kWidth;
    }
    // The first cell of a period's row, or of a spare row when the record does not count.
    static std::uint32_t rowStart(int counted, int period, std::size_t recordNumber) {
        const auto spareRow =
            static_cast<std::uint32_t>(SumTable::kPeriods + recordNumber % kSpareLanes);
        return select(counted, static_cast<std::uint32_t>(period), spareRow) * kWidth;
    }

    double* row(std::uint32_t start) { return m_cells + start; }
    void copyTo(SumTable& table) const {
        for (int p = 0; p < SumTable::kPeriods; ++p) {
            std::copy_n(m_cells + p * kWidth, SumTable::kColumns, table.values[p].begin());
        }
    }

private:
    double m_cells[kRows * kWidth] = {};
};

// The account filters of one Load_Data, with their levels worked out once.
struct AccountFilter {
    std::int32_t code;
    int level;

    explicit AccountFilter(std::int32_t filter) : code(filter), level(codeLevel(filter)) {}
    // 1 when the record passes: always for a zero filter, never for a negative one (as the
    // signed comparison of the cut code with the filter gives).
    int passes(std::uint32_t recordCode) const {
        if (code == 0) {
            return 1;  // the same for every record of a call, so well predicted
        }
        return static_cast<int>(std::int64_t{codeAtLevel(recordCode, level)} == code);
    }
};

// The period of every packed date, filled once per Load_Data (a lookup per record is cheaper
// than two comparisons and a selection, measured): 0 before from, 2 after to, else 1. The
// "after" part is written last, so with from later than to it wins, as the second test does.
class DateRange {
public:
    static constexpr std::size_t kDates = 65536;

    DateRange(PackedJalaliDate from, PackedJalaliDate to)
        : m_periods(std::make_unique_for_overwrite<std::uint8_t[]>(kDates)) {
        std::uint8_t* periods = m_periods.get();
        std::fill(periods, periods + kDates, std::uint8_t{1});
        if (from != 0) {
            std::fill(periods, periods + from, std::uint8_t{0});
        }
        if (to != 0) {
            std::fill(periods + to + 1, periods + kDates, std::uint8_t{2});
        }
    }
    int periodOf(PackedJalaliDate date) const { return m_periods[date]; }

private:
    std::unique_ptr<std::uint8_t[]> m_periods;
};

constexpr int isUsedKind(int kind) {
    return static_cast<int>(static_cast<unsigned>(kind - 1) < kMaxKind);
}

// codeAtLevel(code, 1) less 986 is 0 for the 986 columns and 4 for the 990 ones. The cut is the
// code itself, or the code less three or six digits; each of those less 986 can be 0 or 4 only
// within the band where the cut is taken that way (986 or 990 itself, 986000 to 990999, 986e6 to
// 990999999), and then the other two are far above 4. So the least of the three differences,
// clamped to 5, tells 986 (0), 990 (4) and neither (anything else) without finding the band.
constexpr std::uint32_t kNotCut986Or990 = 5;
static_assert(kCode990 - kCode986 == 4);
inline std::uint32_t cutLess986(std::uint32_t code) {
    const std::uint32_t whole = code - kCode986;
    const std::uint32_t thousands = code / 1000u - kCode986;
    const std::uint32_t millions = code / 1000000u - kCode986;
    return std::min({whole, thousands, millions, kNotCut986Or990});
}

// codeAtLevel(code, 2) is 999140 or 999141: the code itself or followed by three digits.
constexpr int cutsAtLevel2To999140(std::uint32_t code) {
    return static_cast<int>(code - kCode999140 < 2u) |
           static_cast<int>(code - kCode999140 * 1000u < 2000u);
}
static_assert(kCode999141 == kCode999140 + 1);

// The three columns of a raz.dat record's additions, worked out once for every combination of
// what decides them: the kind (bits 0-6), shs_code != 0 (bit 7, which exchanges 36 and 37 in
// the flagged kinds), cutLess986 of shs_code (bits 8-10) and the 999140 test of kal_code (bit
// 11). Columns not added to are spare ones; a kind the reader skips adds to spare ones only, in
// all three, since a skipped record makes no addition at all.
struct alignas(4) RazColumns {  // four bytes: the index scales in the load itself
    std::uint8_t kind;
    std::uint8_t code986Or990;
    std::uint8_t code999140;
};
constexpr std::size_t razColumnsIndex(std::uint32_t kind, int shsNotZero, std::uint32_t less986,
                                      int is999140) {
    return kind | static_cast<std::uint32_t>(shsNotZero) << 7 | less986 << 8 |
           static_cast<std::uint32_t>(is999140) << 11;
}
constexpr std::array<RazColumns, 4096> makeRazColumns() {
    std::array<RazColumns, 4096> table{};
    for (std::uint32_t kind = 0; kind < 128; ++kind) {
        for (int shsNotZero = 0; shsNotZero < 2; ++shsNotZero) {
            const int flagged = kFlagTable[shsNotZero][kind];
            const bool used = isUsedKind(static_cast<int>(kind)) != 0;
            for (std::uint32_t less986 = 0; less986 < 8; ++less986) {
                for (int is999140 = 0; is999140 < 2; ++is999140) {
                    RazColumns& c = table[razColumnsIndex(kind, shsNotZero, less986, is999140)];
                    c.kind =
                        used ? static_cast<std::uint8_t>(kind) : Accumulator::spareColumn(0, kind);
                    c.code986Or990 =
                        !used          ? Accumulator::spareColumn(1, kind)
                        : less986 == 0 ? static_cast<std::uint8_t>(kColumnOther986 - flagged)
                        : less986 == 4 ? static_cast<std::uint8_t>(kColumnOther990 - flagged)
                                       : Accumulator::spareColumn(1, kind);
                    c.code999140 = used && is999140 != 0
                                       ? static_cast<std::uint8_t>(kColumnOther999140 - flagged)
                                       : Accumulator::spareColumn(2, kind);
                }
            }
        }
    }
    return table;
}
constexpr auto kRazColumns = makeRazColumns();
// A skipped kind reaches no real cell, whatever its codes: checked over the whole table here.
constexpr bool skippedKindsReachOnlySpareColumns() {
    for (std::size_t index = 0; index < kRazColumns.size(); ++index) {
        const RazColumns& c = kRazColumns[index];
        if (isUsedKind(static_cast<int>(index & 0x7F)) == 0 &&
            (c.kind < SumTable::kColumns || c.code986Or990 < SumTable::kColumns ||
             c.code999140 < SumTable::kColumns)) {
            return false;
        }
    }
    return true;
}
static_assert(skippedKindsReachOnlySpareColumns());

// The two columns of an rbz.dat record's additions by kind: its kind, and column 72 for kind 52.
struct RbzColumns {
    std::uint8_t kind;
    std::uint8_t kind52;
};
constexpr std::array<RbzColumns, 128> makeRbzColumns() {
    std::array<RbzColumns, 128> table{};
    for (std::uint32_t kind = 0; kind < 128; ++kind) {
        table[kind].kind = isUsedKind(static_cast<int>(kind)) != 0
                               ? static_cast<std::uint8_t>(kind)
                               : Accumulator::spareColumn(0, kind);
        table[kind].kind52 = kind == kKind52 ? static_cast<std::uint8_t>(kColumnFlagged990)
                                             : Accumulator::spareColumn(1, kind);
    }
    return table;
}
constexpr auto kRbzColumns = makeRbzColumns();

struct RazScan {
    AccountFilter shs;
    AccountFilter kal;
    DateRange range;
};

// The three additions of one raz.dat record: its kind, then the 986 or 990 column (the two
// tests exclude each other, being one cut of shs_code), then the 999140 column. Calls without
// account filters, the usual ones, leave the filter tests out of the loop.
template <bool kFiltered>
inline void addRaz(Accumulator& acc, const std::byte* bytes,
                   [[maybe_unused]] std::size_t recordNumber, const RazScan& scan) {
    const AccountingRecord r = decodeRecord(bytes);
    const RazColumns& columns =
        kRazColumns[razColumnsIndex(r.kind, static_cast<int>(r.shs_code != 0),
                                    cutLess986(r.shs_code), cutsAtLevel2To999140(r.kal_code))];
    const int period = scan.range.periodOf(r.date);
    std::uint32_t rowStart = Accumulator::rowStart(period);
    if constexpr (kFiltered) {
        // A record the filters drop goes wholly to a spare row; without filters the table's
        // spare columns already take the kinds not in use.
        const int counted =
            isUsedKind(r.kind) & scan.kal.passes(r.kal_code) & scan.shs.passes(r.shs_code);
        rowStart = Accumulator::rowStart(counted, period, recordNumber);
    }
    double* row = acc.row(rowStart);
    row[columns.kind] += r.amount;
    row[columns.code986Or990] += r.amount;
    row[columns.code999140] += r.amount;
}

// The two additions of one rbz.dat record: column 72 for kind 52, then its kind; no codes.
inline void addRbz(Accumulator& acc, const std::byte* bytes, std::size_t /*recordNumber*/,
                   const DateRange& range) {
    const AccountingRecord r = decodeRecord(bytes);
    const RbzColumns& columns = kRbzColumns[r.kind];
    double* row = acc.row(Accumulator::rowStart(range.periodOf(r.date)));
    row[columns.kind52] += r.amount;
    row[columns.kind] += r.amount;
}

// Every whole record of the file through addRecord, in file order. false when it cannot be
// opened.
template <typename AddRecord>
bool sumFile(Accumulator& acc, const std::filesystem::path& file, AddRecord addRecord) {
    RecordFileReader reader(file);
    if (!reader.isOpen()) {
        return false;
    }
    for (auto block = reader.nextBlock(); !block.empty(); block = reader.nextBlock()) {
        const std::size_t records = block.size() / kRecordSize;
        for (std::size_t i = 0; i < records; ++i) {
            addRecord(acc, block.data() + i * kRecordSize, i);
        }
    }
    return true;
}

// The remembered stamp of Is_Update: one for the whole process, "start" until the first check.
struct FileStamp {
    enum class State { Start, Missing, Written };
    State state = State::Start;
    std::filesystem::file_time_type written{};

    bool operator==(const FileStamp&) const = default;
};
FileStamp g_rememberedStamp;

// Only a file counts: a folder named raz.dat is missing here as it is for Load_Data.
FileStamp stampOf(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return {FileStamp::State::Missing, {}};
    }
    const auto written = std::filesystem::last_write_time(file, error);
    if (error) {
        return {FileStamp::State::Missing, {}};
    }
    return {FileStamp::State::Written, written};
}

}  // namespace

std::filesystem::path dataFilePath(std::u16string_view folder, std::u16string_view name) {
    std::u16string joined(folder);
    joined += name;  // appended unchanged: a trailing backslash in folder gives a doubled one
    return platform::toNativePath(joined);
}

int codeLevel(std::int32_t filter) {
    if (filter <= 9999) {
        return 1;
    }
    return filter <= 999999 ? 2 : 3;
}

std::uint32_t codeAtLevel(std::uint32_t code, int level) {
    // Both quotients are computed and one is chosen, which compiles to conditional moves.
    const std::uint32_t thousands = code / 1000;
    const std::uint32_t millions = code / 1000000;
    switch (level) {
        case 1: {
            const std::uint32_t cut = code <= 9999999 ? thousands : millions;
            return code <= 99999 ? code : cut;
        }
        case 2:
            return code <= 999999 ? code : thousands;
        default:
            return code;
    }
}

bool isFlagged(int kind, std::uint32_t shsCode) {
    return kind >= 0 && kind < 128 && kFlagTable[shsCode != 0 ? 1 : 0][kind] != 0;
}

double Load_Data(SumTable& table, std::u16string_view path, std::int32_t shs, std::int32_t kal,
                 PackedJalaliDate from, PackedJalaliDate to) {
    table.clear();
    const RazScan scan{AccountFilter(shs), AccountFilter(kal), DateRange(from, to)};
    Accumulator acc;
    const bool filtered = shs != 0 || kal != 0;
    const bool razRead = filtered
                             ? sumFile(acc, dataFilePath(path, u"\\raz.dat"),
                                       [&](Accumulator& a, const std::byte* bytes, std::size_t n) {
                                           addRaz<true>(a, bytes, n, scan);
                                       })
                             : sumFile(acc, dataFilePath(path, u"\\raz.dat"),
                                       [&](Accumulator& a, const std::byte* bytes, std::size_t n) {
                                           addRaz<false>(a, bytes, n, scan);
                                       });
    if (razRead && !filtered) {
        sumFile(acc, dataFilePath(path, u"\\rbz.dat"),
                [&](Accumulator& a, const std::byte* bytes, std::size_t n) {
                    addRbz(a, bytes, n, scan.range);
                });
    }
    acc.copyTo(table);
    return std::floor(table.values[1][1]);
}

std::optional<double> Get_Data(const SumTable& table, std::int32_t d, std::int32_t id) {
    if (d < 0 || d >= SumTable::kPeriods || id < 0 || id >= SumTable::kColumns) {
        return std::nullopt;
    }
    return table.values[d][id];
}

int Is_Update(std::u16string_view path) {
    const FileStamp stamp = stampOf(dataFilePath(path, u"\\raz.dat"));
    if (stamp == g_rememberedStamp) {
        return 0;
    }
    g_rememberedStamp = stamp;
    return 1;
}

void resetIsUpdateStampForTesting() {
    g_rememberedStamp = FileStamp{};
}

}  // namespace tarn::report
