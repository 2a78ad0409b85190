// The accounting data reader: one sequential pass over raz.dat and, without account filters,
// rbz.dat, adding every record's amount to the sum table in file order.
#include "report/AccountingData.h"

#include <cmath>
#include <filesystem>
#include <span>
#include <string>
#include <system_error>

#include "platform/WindowsPath.h"
#include "report/AccountingRecord.h"
#include "report/RecordFileReader.h"

namespace tarn::report {

namespace {

// FlaggedKinds: the 22 kind codes whose records go to the "flagged" derived columns.
constexpr std::array<bool, 128> makeFlaggedKinds() {
    std::array<bool, 128> flags{};
    for (int kind :
         {1, 4, 6, 8, 9, 11, 15, 21, 26, 28, 34, 35, 36, 40, 41, 50, 52, 53, 58, 59, 60, 66}) {
        flags[kind] = true;
    }
    return flags;
}
constexpr std::array<bool, 128> FlaggedKinds = makeFlaggedKinds();

constexpr std::uint32_t kCode986 = 986;
constexpr std::uint32_t kCode990 = 990;
constexpr std::uint32_t kCode999140 = 999140;
constexpr std::uint32_t kCode999141 = 999141;
constexpr int kKind52 = 52;

// The account filters of one Load_Data, with their levels worked out once.
struct AccountFilter {
    std::int32_t code;
    int level;

    explicit AccountFilter(std::int32_t filter) : code(filter), level(codeLevel(filter)) {}
    // A zero filter passes every record; a negative one no record (as signed comparison does).
    bool passes(std::uint32_t recordCode) const {
        return code == 0 ||
               static_cast<std::int64_t>(code_at_level(recordCode, level)) == std::int64_t{code};
    }
};

struct DateRange {
    PackedJalaliDate from;
    PackedJalaliDate to;

    // The second test is applied last, so with from later than to "after" wins over "before".
    int periodOf(PackedJalaliDate date) const {
        int period = 1;
        if (from != 0 && date < from) {
            period = 0;
        }
        if (to != 0 && date > to) {
            period = 2;
        }
        return period;
    }
};

bool isUsedKind(int kind) {
    return kind != 0 && kind <= kMaxKind;
}

std::filesystem::path dataFile(std::u16string_view folder, std::u16string_view name) {
    std::u16string joined(folder);
    joined += name;  // appended unchanged: a trailing backslash in folder gives a doubled one
    return platform::toNativePath(joined);
}

void addRazRecord(SumTable& table, const AccountingRecord& r, int period) {
    auto& row = table.values[period];
    const bool flagged = isFlagged(r.kind, r.shs_code);
    row[r.kind] += r.amount;
    const std::uint32_t shsLevel1 = code_at_level(r.shs_code, 1);
    if (shsLevel1 == kCode986) {
        row[flagged ? kColumnFlagged986 : kColumnOther986] += r.amount;
    }
    const std::uint32_t kalLevel2 = code_at_level(r.kal_code, 2);
    if (kalLevel2 == kCode999140 || kalLevel2 == kCode999141) {
        row[flagged ? kColumnFlagged999140 : kColumnOther999140] += r.amount;
    }
    if (shsLevel1 == kCode990) {
        row[flagged ? kColumnFlagged990 : kColumnOther990] += r.amount;
    }
}

// raz.dat: filters, flag and derived totals. Returns false when the file cannot be opened.
bool readRaz(SumTable& table, const std::filesystem::path& file, const AccountFilter& shs,
             const AccountFilter& kal, const DateRange& range) {
    RecordFileReader reader(file);
    if (!reader.isOpen()) {
        return false;
    }
    for (auto block = reader.nextBlock(); !block.empty(); block = reader.nextBlock()) {
        for (std::size_t at = 0; at < block.size(); at += kRecordSize) {
            const std::byte* bytes = block.data() + at;
            if (!isUsedKind(recordKind(bytes))) {
                continue;
            }
            const AccountingRecord r = decodeRecord(bytes);
            if (!kal.passes(r.kal_code) || !shs.passes(r.shs_code)) {
                continue;
            }
            addRazRecord(table, r, range.periodOf(r.date));
        }
    }
    return true;
}

// rbz.dat: no filters and no codes; kind 52 also counts in column 72.
void readRbz(SumTable& table, const std::filesystem::path& file, const DateRange& range) {
    RecordFileReader reader(file);
    for (auto block = reader.nextBlock(); !block.empty(); block = reader.nextBlock()) {
        for (std::size_t at = 0; at < block.size(); at += kRecordSize) {
            const std::byte* bytes = block.data() + at;
            const int kind = recordKind(bytes);
            if (!isUsedKind(kind)) {
                continue;
            }
            const AccountingRecord r = decodeRecord(bytes);
            auto& row = table.values[range.periodOf(r.date)];
            if (kind == kKind52) {
                row[kColumnFlagged990] += r.amount;
            }
            row[kind] += r.amount;
        }
    }
}

// The remembered stamp of Is_Update: one for the whole process, "start" until the first check.
struct FileStamp {
    enum class State { Start, Missing, Written };
    State state = State::Start;
    std::filesystem::file_time_type written{};

    bool operator==(const FileStamp&) const = default;
};
FileStamp g_rememberedStamp;

FileStamp stampOf(const std::filesystem::path& file) {
    std::error_code error;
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

std::uint32_t code_at_level(std::uint32_t code, int level) {
    switch (level) {
        case 1:
            if (code <= 99999) {
                return code;
            }
            return code <= 9999999 ? code / 1000 : code / 1000000;
        case 2:
            return code <= 999999 ? code : code / 1000;
        default:
            return code;
    }
}

bool isFlagged(int kind, std::uint32_t shsCode) {
    if (shsCode != 0 && (kind == 36 || kind == 37)) {
        kind = kind == 36 ? 37 : 36;
    }
    return kind >= 0 && kind < static_cast<int>(FlaggedKinds.size()) && FlaggedKinds[kind];
}

double Load_Data(SumTable& table, std::u16string_view path, std::int32_t shs, std::int32_t kal,
                 PackedJalaliDate from, PackedJalaliDate to) {
    table.clear();
    const DateRange range{from, to};
    const AccountFilter shsFilter(shs);
    const AccountFilter kalFilter(kal);
    const bool razRead = readRaz(table, dataFile(path, u"\\raz.dat"), shsFilter, kalFilter, range);
    if (razRead && shs == 0 && kal == 0) {
        readRbz(table, dataFile(path, u"\\rbz.dat"), range);
    }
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
