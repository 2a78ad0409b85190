// Sample accounting data: deterministic raz.dat and rbz.dat records for demonstrations, tests
// and benchmarks, with kinds, dates around a given day and the account codes the totals test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "report/JalaliCalendar.h"
#include "report/PackedJalaliDate.h"

namespace tarn::report {

struct LedgerOptions {
    std::uint64_t razRecords = 10000;
    std::uint64_t rbzRecords = 2000;
    std::uint64_t seed = 1;
    PackedJalaliDate today = 0;  // the day most records fall on; dates spread around it
    // Share of records whose kind the reader skips (0, above 69, with or without bit 7), as
    // deleted or foreign records are; 0 writes only used kinds.
    std::uint64_t skippedPercent = 0;
};

class LedgerGenerator {
public:
    LedgerGenerator(std::uint64_t seed, PackedJalaliDate today, std::uint64_t skippedPercent = 0);

    // Fills one 75-byte record of raz.dat: mostly sales (1), discounts (10), 52, 36/37 and
    // 3/4, account codes under 986, 990 and 999140/999141, amounts in whole rial.
    void fillRazRecord(std::byte* record);
    // Fills one 75-byte record of rbz.dat: many kind-52 records, the rest any used kind.
    void fillRbzRecord(std::byte* record);

private:
    std::uint64_t next();
    std::uint64_t below(std::uint64_t bound) { return next() % bound; }
    PackedJalaliDate nextDate();
    std::uint8_t nextRazKindByte();
    std::uint8_t nextRbzKindByte();
    // A skipped kind byte in place of kindByte for skippedPercent of the records.
    std::uint8_t maybeSkipped(std::uint8_t kindByte);
    std::uint32_t nextShsCode();
    std::uint32_t nextKalCode();
    double nextAmount(int kind);

    std::uint64_t m_state;
    DayNumber m_today;
    std::uint64_t m_skippedPercent;
};

// Writes folder/raz.dat and folder/rbz.dat (creating the folder); throws std::runtime_error
// naming the file when one cannot be written.
void writeLedger(const std::filesystem::path& folder, const LedgerOptions& options);

}  // namespace tarn::report
