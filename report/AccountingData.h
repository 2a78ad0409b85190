// The accounting data reader: totals of raz.dat and rbz.dat by record kind in three date
// periods, the derived totals for particular account codes, and the change check of raz.dat.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "report/PackedJalaliDate.h"

namespace tarn::report {

// 3 periods (0 before, 1 within, 2 after the date range) by 100 columns (kind or derived total).
struct SumTable {
    static constexpr int kPeriods = 3;
    static constexpr int kColumns = 100;

    std::array<std::array<double, kColumns>, kPeriods> values{};

    void clear() { values = {}; }
    double at(int period, int column) const { return values[period][column]; }
};

// Columns of the derived totals; keep in step with the tests in Load_Data.
inline constexpr int kColumnFlagged986 = 3;
inline constexpr int kColumnOther986 = 4;
inline constexpr int kColumnFlagged999140 = 70;  // "avarez forosh"
inline constexpr int kColumnOther999140 = 71;    // "avarez kared"
inline constexpr int kColumnFlagged990 = 72;     // "hazine pardakte"
inline constexpr int kColumnOther990 = 73;       // "hazine daryafte"

// The level of a filter code: 1 up to 9 999, 2 up to 999 999, 3 from 1 000 000.
int codeLevel(std::int32_t filter);
// A record's account code cut to a level (unsigned division dropping the remainder).
std::uint32_t codeAtLevel(std::uint32_t code, int level);
// Whether a raz.dat record counts as flagged: its kind is one of kFlaggedKinds, with kinds
// 36 and 37 exchanged when the record's shs_code is not 0.
bool isFlagged(int kind, std::uint32_t shsCode);

// folder + name ("\raz.dat") as Load_Data and Is_Update open it: name appended unchanged, then
// mapped to the native file system.
std::filesystem::path dataFilePath(std::u16string_view folder, std::u16string_view name);

// Reads path + "\raz.dat" (filtered by shs and kal, 0 = no filter) and, without filters,
// path + "\rbz.dat" into the table, cleared first. from and to bound the date range (0 = open).
// Returns SumTable[1][1] rounded toward minus infinity. Missing files leave zero totals.
double Load_Data(SumTable& table, std::u16string_view path, std::int32_t shs, std::int32_t kal,
                 PackedJalaliDate from, PackedJalaliDate to);

// SumTable[d][id], or nullopt (the script's integer 0) when d or id lies outside the table.
std::optional<double> Get_Data(const SumTable& table, std::int32_t d, std::int32_t id);

// 1 when the stamp of path + "\raz.dat" differs from the one remembered for the whole process
// (and remembers it), else 0. A missing file has its own stamp, distinct from the start value.
int Is_Update(std::u16string_view path);
// Returns the remembered stamp to its start value, as in a fresh process.
void resetIsUpdateStampForTesting();

}  // namespace tarn::report
