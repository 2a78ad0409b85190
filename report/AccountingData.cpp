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

// Selects yes when condition is 1 and no when it is 0.
constexpr int select(int condition, int yes, int no) {
    return no ^ ((no ^ yes) & -condition);
}

// One addition to the totals: a cell (period * kWidth + column) and the amount.
struct Addition {
    std::uint32_t cell;
    double amount;
};

// The totals while reading, summed in two steps per batch of records: first the additions of
// every record are listed with arithmetic only (each candidate is written and the count moves
// past it only when it counts), then they are made in file order. On mixed ledgers the tests'
// outcomes are random; as branches they cost several times the rest of the loop (measured).
class Accumulator {
public:
    static constexpr int kWidth = 128;
    static constexpr std::size_t kBatch = 256;       // records
    static constexpr std::size_t kMaxAdditions = 3;  // per record

    static constexpr std::uint32_t cell(int period, int column) {
        return static_cast<std::uint32_t>(period * kWidth + column);
    }
    static void set(Addition& a, std::uint32_t cell, double amount) {
        a.cell = cell;  // field by field: a whole-struct copy stalls on the halves (measured)
        a.amount = amount;
    }

    void add(std::span<const Addition> additions) {
        for (const Addition& a : additions) {
            m_cells[a.cell] += a.amount;
        }
    }
    void copyTo(SumTable& table) const {
        for (int p = 0; p < SumTable::kPeriods; ++p) {
            std::copy_n(m_cells + cell(p, 0), SumTable::kColumns, table.values[p].begin());
        }
    }

private:
    double m_cells[SumTable::kPeriods * kWidth] = {};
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

// codeAtLevel(code, 1) with selections by mask instead of branches (see Accumulator).
std::uint32_t cutToLevel1(std::uint32_t code) {
    const std::uint32_t thousands = code / 1000u;
    const std::uint32_t millions = code / 1000000u;
    const std::uint32_t middle = 0u - static_cast<std::uint32_t>(code <= 9999999u);
    const std::uint32_t small = 0u - static_cast<std::uint32_t>(code <= 99999u);
    const std::uint32_t cut = millions ^ ((millions ^ thousands) & middle);
    return cut ^ ((cut ^ code) & small);
}

int isUsedKind(int kind) {
    return static_cast<int>(static_cast<unsigned>(kind - 1) < kMaxKind);
}

// codeAtLevel(code, 2) is 999140 or 999141: the code itself or followed by three digits.
constexpr int cutsAtLevel2To999140(std::uint32_t code) {
    return static_cast<int>(code - kCode999140 < 2u) |
           static_cast<int>(code - kCode999140 * 1000u < 2000u);
}
static_assert(kCode999141 == kCode999140 + 1);

struct RazScan {
    AccountFilter shs;
    AccountFilter kal;
    DateRange range;
};

// Lists the additions of one raz.dat record into out (room for three): its kind, then the 986
// or 990 column (the two tests exclude each other, being one cut of shs_code), then the 999140
// column. Returns how many count.
inline std::size_t razAdditions(Addition* out, const std::byte* bytes, const RazScan& scan) {
    const AccountingRecord r = decodeRecord(bytes);
    const int counted =
        isUsedKind(r.kind) & scan.kal.passes(r.kal_code) & scan.shs.passes(r.shs_code);
    const int flagged = kFlagTable[static_cast<int>(r.shs_code != 0)][r.kind];
    const std::uint32_t shsCut = cutToLevel1(r.shs_code);
    const int is986 = counted & static_cast<int>(shsCut == kCode986);
    const int is990 = counted & static_cast<int>(shsCut == kCode990);
    const int is999140 = counted & cutsAtLevel2To999140(r.kal_code);
    const int period = scan.range.periodOf(r.date);
    std::size_t n = 0;
    Accumulator::set(out[n], Accumulator::cell(period, r.kind), r.amount);
    n += static_cast<std::size_t>(counted);
    Accumulator::set(
        out[n],
        Accumulator::cell(period, select(is986, kColumnOther986, kColumnOther990) - flagged),
        r.amount);
    n += static_cast<std::size_t>(is986 | is990);
    Accumulator::set(out[n], Accumulator::cell(period, kColumnOther999140 - flagged), r.amount);
    n += static_cast<std::size_t>(is999140);
    return n;
}

// Lists the additions of one rbz.dat record: column 72 for kind 52, then its kind; no codes.
inline std::size_t rbzAdditions(Addition* out, const std::byte* bytes, const DateRange& range) {
    const AccountingRecord r = decodeRecord(bytes);
    const int counted = isUsedKind(r.kind);
    const int period = range.periodOf(r.date);
    std::size_t n = 0;
    Accumulator::set(out[n], Accumulator::cell(period, kColumnFlagged990), r.amount);
    n += static_cast<std::size_t>(counted & static_cast<int>(r.kind == kKind52));
    Accumulator::set(out[n], Accumulator::cell(period, r.kind), r.amount);
    n += static_cast<std::size_t>(counted);
    return n;
}

// Every whole record of the file through additionsOf, in batches. false when it cannot be opened.
template <typename AdditionsOf>
bool sumFile(Accumulator& acc, const std::filesystem::path& file, AdditionsOf additionsOf) {
    RecordFileReader reader(file);
    if (!reader.isOpen()) {
        return false;
    }
    std::array<Addition, Accumulator::kBatch * Accumulator::kMaxAdditions> additions;
    for (auto block = reader.nextBlock(); !block.empty(); block = reader.nextBlock()) {
        const std::size_t records = block.size() / kRecordSize;
        for (std::size_t first = 0; first < records; first += Accumulator::kBatch) {
            const std::size_t end = std::min(records, first + Accumulator::kBatch);
            std::size_t n = 0;
            for (std::size_t i = first; i < end; ++i) {
                n += additionsOf(additions.data() + n, block.data() + i * kRecordSize);
            }
            acc.add(std::span(additions.data(), n));
        }
    }
    return true;
}

std::filesystem::path dataFile(std::u16string_view folder, std::u16string_view name) {
    std::u16string joined(folder);
    joined += name;  // appended unchanged: a trailing backslash in folder gives a doubled one
    return platform::toNativePath(joined);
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
    const bool razRead = sumFile(
        acc, dataFile(path, u"\\raz.dat"),
        [&](Addition* out, const std::byte* bytes) { return razAdditions(out, bytes, scan); });
    if (razRead && shs == 0 && kal == 0) {
        sumFile(acc, dataFile(path, u"\\rbz.dat"), [&](Addition* out, const std::byte* bytes) {
            return rbzAdditions(out, bytes, scan.range);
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
    const FileStamp stamp = stampOf(dataFile(path, u"\\raz.dat"));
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
