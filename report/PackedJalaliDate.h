// The 16-bit packed date of the accounting data files and its Gregorian twin: day in bits 0-4,
// month in bits 5-8, year offset in bits 9-15, so that comparing the numbers orders the dates.
#pragma once

#include <cstdint>

namespace tarn::report {

// Jalali date, year field = year - 1300 (modulo 128); 0 stands for an open end of a range.
using PackedJalaliDate = std::uint16_t;
// Gregorian date in the same layout, year field = year - 2000 (modulo 128).
using PackedGregorianDate = std::uint16_t;

inline constexpr int kJalaliYearBase = 1300;
inline constexpr int kGregorianYearBase = 2000;

// Packs the fields, each masked to its width (two's complement makes the year field modulo 128).
constexpr std::uint16_t packDate(int yearField, int month, int day) {
    return static_cast<std::uint16_t>(((yearField & 127) << 9) | ((month & 15) << 5) | (day & 31));
}

constexpr int packedYearField(std::uint16_t packed) {
    return packed >> 9;
}
constexpr int packedMonth(std::uint16_t packed) {
    return (packed >> 5) & 15;
}
constexpr int packedDay(std::uint16_t packed) {
    return packed & 31;
}

}  // namespace tarn::report
