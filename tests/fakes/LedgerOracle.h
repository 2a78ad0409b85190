// The totals of a ledger as the record rules state them, one 75-byte record at a time, for
// comparison with Load_Data. Written from the rules alone: the flagged kinds, the code levels and
// the derived tests are data here, so a fault in the reader's own tables cannot hide in both.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace tarn::fakes {

// [period][column]: 0 before, 1 within, 2 after the date range.
using LedgerTotals = std::array<std::array<double, 100>, 3>;

namespace ledger_rules {

inline constexpr std::size_t kRecordBytes = 75;

// The 22 flagged kinds, as the record rules list them.
inline constexpr int kFlaggedKinds[] = {1,  4,  6,  8,  9,  11, 15, 21, 26, 28, 34,
                                        35, 36, 40, 41, 50, 52, 53, 58, 59, 60, 66};

// A filter code's level: the largest filter each level takes.
struct FilterLevel {
    std::int64_t upTo;
    int level;
};
inline constexpr FilterLevel kFilterLevels[] = {{9999, 1}, {999999, 2}, {INT64_MAX, 3}};

// How a record code is cut at a level: codes from `from` to `to` are divided by `divisor`.
struct Cut {
    int level;
    std::uint64_t from;
    std::uint64_t to;
    std::uint32_t divisor;
};
inline constexpr Cut kCuts[] = {
    {1, 0, 99999, 1},  {1, 100000, 9999999, 1000},     {1, 10000000, UINT32_MAX, 1000000},
    {2, 0, 999999, 1}, {2, 1000000, UINT32_MAX, 1000}, {3, 0, UINT32_MAX, 1},
};

struct Record {
    int kind;  // byte 0 without bit 7
    std::uint16_t date;
    std::uint32_t kal;
    std::uint32_t shs;
    double amount;
};

inline Record recordAt(const char* bytes) {
    Record r{};
    r.kind = static_cast<unsigned char>(bytes[0]) & 0x7F;
    unsigned char b[8];
    std::memcpy(b, bytes + 1, 2);
    r.date = static_cast<std::uint16_t>(b[0] | b[1] << 8);
    auto u32At = [&](int offset) {
        std::memcpy(b, bytes + offset, 4);
        return std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 |
               std::uint32_t{b[3]} << 24;
    };
    r.kal = u32At(11);
    r.shs = u32At(15);
    std::memcpy(b, bytes + 30, 8);
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) {
        bits = bits << 8 | b[i];
    }
    std::memcpy(&r.amount, &bits, sizeof bits);
    return r;
}

inline int filterLevel(std::int32_t filter) {
    for (const FilterLevel& l : kFilterLevels) {
        if (filter <= l.upTo) {
            return l.level;
        }
    }
    return 3;
}

inline std::uint32_t cutToLevel(std::uint32_t code, int level) {
    for (const Cut& c : kCuts) {
        if (c.level == level && code >= c.from && code <= c.to) {
            return code / c.divisor;
        }
    }
    return code;
}

inline bool isFlagged(int kind, std::uint32_t shs) {
    if (shs != 0 && (kind == 36 || kind == 37)) {
        kind = kind == 36 ? 37 : 36;
    }
    for (int flagged : kFlaggedKinds) {
        if (flagged == kind) {
            return true;
        }
    }
    return false;
}

inline bool passes(std::int32_t filter, std::uint32_t code) {
    return filter == 0 || std::int64_t{cutToLevel(code, filterLevel(filter))} == filter;
}

inline int periodOf(std::uint16_t date, std::uint16_t from, std::uint16_t to) {
    int period = 1;
    if (from != 0 && date < from) {
        period = 0;
    }
    if (to != 0 && date > to) {
        period = 2;
    }
    return period;
}

inline bool isUsedKind(int kind) {
    return kind >= 1 && kind <= 69;
}

}  // namespace ledger_rules

// Adds the records of raz.dat's bytes: filters, the kind's column and the derived columns.
inline void addRazRecords(LedgerTotals& totals, std::string_view file, std::int32_t shs,
                          std::int32_t kal, std::uint16_t from, std::uint16_t to) {
    using namespace ledger_rules;
    for (std::size_t at = 0; at + kRecordBytes <= file.size(); at += kRecordBytes) {
        const Record r = recordAt(file.data() + at);
        if (!isUsedKind(r.kind) || !passes(kal, r.kal) || !passes(shs, r.shs)) {
            continue;
        }
        const bool flagged = isFlagged(r.kind, r.shs);
        auto& row = totals[static_cast<std::size_t>(periodOf(r.date, from, to))];
        row[static_cast<std::size_t>(r.kind)] += r.amount;
        const std::uint32_t shsCut = cutToLevel(r.shs, 1);
        const std::uint32_t kalCut = cutToLevel(r.kal, 2);
        if (shsCut == 986) {
            row[flagged ? 3 : 4] += r.amount;
        }
        if (kalCut == 999140 || kalCut == 999141) {
            row[flagged ? 70 : 71] += r.amount;
        }
        if (shsCut == 990) {
            row[flagged ? 72 : 73] += r.amount;
        }
    }
}

// Adds the records of rbz.dat's bytes: no codes, kind 52 also to column 72.
inline void addRbzRecords(LedgerTotals& totals, std::string_view file, std::uint16_t from,
                          std::uint16_t to) {
    using namespace ledger_rules;
    for (std::size_t at = 0; at + kRecordBytes <= file.size(); at += kRecordBytes) {
        const Record r = recordAt(file.data() + at);
        if (!isUsedKind(r.kind)) {
            continue;
        }
        auto& row = totals[static_cast<std::size_t>(periodOf(r.date, from, to))];
        if (r.kind == 52) {
            row[72] += r.amount;
        }
        row[static_cast<std::size_t>(r.kind)] += r.amount;
    }
}

// The whole reading: raz.dat, then rbz.dat only without account filters and only when raz.dat
// exists (razMissing), in file order.
inline LedgerTotals ledgerTotals(std::string_view raz, bool razMissing, std::string_view rbz,
                                 std::int32_t shs, std::int32_t kal, std::uint16_t from,
                                 std::uint16_t to) {
    LedgerTotals totals{};
    if (razMissing) {
        return totals;
    }
    addRazRecords(totals, raz, shs, kal, from, to);
    if (shs == 0 && kal == 0) {
        addRbzRecords(totals, rbz, from, to);
    }
    return totals;
}

}  // namespace tarn::fakes
