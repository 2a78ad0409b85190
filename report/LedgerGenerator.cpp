// Deterministic sample ledgers: a SplitMix64 sequence drives every choice, so one seed always
// gives the same bytes on every platform.
#include "report/LedgerGenerator.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "report/AccountingRecord.h"

namespace tarn::report {

namespace {

// Records filled in the buffer before each write; the last batch may be shorter.
constexpr std::size_t kRecordsPerWrite = 4096;
constexpr int kDaysBefore = 45;  // dates spread from 45 days before to 15 days after today
constexpr int kDaysAfter = 15;
// Share of dates that are today itself, on top of the spread below, which can also land on today.
constexpr std::uint64_t kPercentToday = 35;

struct KindShare {
    int kind;
    int percent;
};
// Kind mix of raz.dat; the rest (19 %) is any used kind.
constexpr std::array<KindShare, 7> kRazKinds{
    {{1, 45}, {10, 10}, {52, 6}, {36, 4}, {37, 4}, {3, 6}, {4, 6}}};

}  // namespace

// Today is turned into a day number once, so every date is drawn as an offset from it.
LedgerGenerator::LedgerGenerator(std::uint64_t seed, PackedJalaliDate today,
                                 std::uint64_t skippedPercent)
    : m_state(seed),
      m_today(dayNumberOfDate(static_cast<std::int16_t>(packedYearField(today) + kJalaliYearBase),
                              static_cast<std::int16_t>(packedMonth(today)),
                              static_cast<std::int16_t>(packedDay(today)), false)),
      m_skippedPercent(skippedPercent) {}

// Each call advances the state by a fixed increment and mixes the result, so the order and number
// of draws alone fix the output: one extra draw shifts every later value.
std::uint64_t LedgerGenerator::next() {
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

PackedJalaliDate LedgerGenerator::nextDate() {
    if (below(100) < kPercentToday) {
        return dateOfDayNumber(m_today, false);
    }
    // The offset runs from -45 to +15 inclusive, 61 values, and the sum is cast back to a 16-bit
    // day number.
    const int offset = static_cast<int>(below(kDaysBefore + kDaysAfter + 1)) - kDaysBefore;
    return dateOfDayNumber(static_cast<DayNumber>(m_today + offset), false);
}

std::uint8_t LedgerGenerator::nextRazKindByte() {
    int kind = 0;
    // The roll walks the cumulative shares: 57 passes kind 1 (45) and kind 10 (10) with 2 left,
    // which is below 6, so kind 52; a roll of 81 or more passes all seven shares and leaves kind
    // 0.
    int roll = static_cast<int>(below(100));
    for (const KindShare& share : kRazKinds) {
        if (roll < share.percent) {
            kind = share.kind;
            break;
        }
        roll -= share.percent;
    }
    if (kind == 0) {
        kind = 1 + static_cast<int>(below(kMaxKind));
    }
    // A few records carry bit 7, which is not part of the kind.
    return maybeSkipped(static_cast<std::uint8_t>(below(100) < 3 ? kind | 0x80 : kind));
}

std::uint8_t LedgerGenerator::nextRbzKindByte() {
    // rbz.dat kinds never get bit 7 here; 40 % are kind 52.
    const int kind = below(100) < 40 ? 52 : 1 + static_cast<int>(below(kMaxKind));
    return maybeSkipped(static_cast<std::uint8_t>(kind));
}

std::uint8_t LedgerGenerator::maybeSkipped(std::uint8_t kindByte) {
    // No draw at 0 %, so the default ledgers stay byte for byte what they were.
    if (m_skippedPercent == 0 || below(100) >= m_skippedPercent) {
        return kindByte;
    }
    // The record's own kind is dropped; the second draw below sets bit 7 on half of the
    // replacements.
    const auto unused = static_cast<std::uint8_t>(
        below(2) == 0 ? 0 : kMaxKind + 1 + below(kKindMask - kMaxKind));  // 0, or 70 to 127
    return static_cast<std::uint8_t>(below(2) == 0 ? unused : unused | 0x80);
}

std::uint32_t LedgerGenerator::nextShsCode() {
    // 20 % fall in 986000..986999, 10 % in 990000..990999, 30 % are zero and 40 % fall in
    // 1000..900999.
    const auto roll = below(100);
    if (roll < 20) {
        return static_cast<std::uint32_t>(986000 + below(1000));
    }
    if (roll < 30) {
        return static_cast<std::uint32_t>(990000 + below(1000));
    }
    if (roll < 60) {
        return 0;
    }
    return static_cast<std::uint32_t>(1000 + below(900000));
}

std::uint32_t LedgerGenerator::nextKalCode() {
    // 15 % fall in 999140000..999141999, the rest in 1000000..9999999.
    if (below(100) < 15) {
        return static_cast<std::uint32_t>((below(2) == 0 ? 999140000 : 999141000) + below(1000));
    }
    return static_cast<std::uint32_t>(1000000 + below(9000000));
}

double LedgerGenerator::nextAmount(int kind) {
    // Whole rial in steps of 1000; discounts are smaller, a few amounts are returns (negative).
    const std::uint64_t steps = kind == 10 ? 1 + below(200) : 1 + below(5000);
    const double amount = static_cast<double>(steps * 1000);
    return below(100) < 3 ? -amount : amount;
}

void LedgerGenerator::fillRazRecord(std::byte* record) {
    // Zeroing first keeps every byte not set below the same for one seed.
    std::memset(record, 0, kRecordSize);
    // The kind is drawn before date, codes and amount; changing this order changes every record
    // for the same seed.
    const std::uint8_t kindByte = nextRazKindByte();
    AccountingRecord r;
    r.date = nextDate();
    r.shs_code = nextShsCode();
    r.kal_code = nextKalCode();
    r.amount = nextAmount(kindByte & kKindMask);
    encodeRecord(record, kindByte, r);
}

void LedgerGenerator::fillRbzRecord(std::byte* record) {
    std::memset(record, 0, kRecordSize);
    // Only the kind, date and amount are drawn for rbz.dat records.
    const std::uint8_t kindByte = nextRbzKindByte();
    AccountingRecord r;
    r.date = nextDate();
    r.amount = nextAmount(kindByte & kKindMask);
    encodeRecord(record, kindByte, r);
}

namespace {

template <typename Fill>
void writeRecords(const std::filesystem::path& file, std::uint64_t count, Fill fill) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    std::vector<std::byte> buffer(kRecordsPerWrite * kRecordSize);
    // Stops at the first failed write; closing and testing the stream afterwards reports a failed
    // open, write or close alike. 10000 records go out as 4096, 4096 and 1808; zero records leave
    // an empty, truncated file.
    for (std::uint64_t done = 0; out && done < count;) {
        const std::uint64_t n = std::min<std::uint64_t>(kRecordsPerWrite, count - done);
        for (std::uint64_t i = 0; i < n; ++i) {
            fill(buffer.data() + i * kRecordSize);
        }
        out.write(reinterpret_cast<const char*>(buffer.data()),
                  static_cast<std::streamsize>(n * kRecordSize));
        done += n;
    }
    out.close();
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

}  // namespace

void writeLedger(const std::filesystem::path& folder, const LedgerOptions& options) {
    std::filesystem::create_directories(folder);
    // One generator serves both files, so the bytes of rbz.dat depend on how many raz.dat records
    // were drawn before it.
    LedgerGenerator generator(options.seed, options.today, options.skippedPercent);
    writeRecords(folder / "raz.dat", options.razRecords,
                 [&](std::byte* record) { generator.fillRazRecord(record); });
    writeRecords(folder / "rbz.dat", options.rbzRecords,
                 [&](std::byte* record) { generator.fillRbzRecord(record); });
}

}  // namespace tarn::report
